// The examination catalogue of the work folder (organ.ini): captions, offered flags and
// icon names, loaded as the main window loads them. An icon name from the file becomes
// a file name only inside the icon folder.
#include <cstdint>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/exposure/exam_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace exposure;
    fuzz::FuzzStation& st = fuzz::Station();
    fuzz::FuzzStation::Write(st.Work() / "Exams" / "organ.ini", fuzz::AsText(data, size));
    ExamCatalogue c;
    LoadExamProjectionIcons(st.ctx, c);
    LoadExamCatalogue(st.ctx, c);
    LoadProjectionCatalogue(st.ctx, c);
    for (std::int32_t n : {-1, 0, 1, 50, 99, 100, 1000}) {
        НайтиЗонуДляЛюбогоЯзыка(c, n);
        НайтиПроекциюДляЛюбогоЯзыка(c, n);
    }
    core::CaptionCatalogue view = CaptionView(c);
    core::FindExamNumberByText(view, c.ExamCaptions[1]);
    return 0;
}
