// An examination row file from the capture station, and its name: read without harm; a row
// read writes back to the same bytes, and a name read names a usable examination.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "workstation/links/exam_row_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (auto cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        const auto row = links::DecodeExamListRow(bytes, cp);
        if (!row) continue;
        if (links::EncodeExamListRow(*row, cp) != links::EncodeExamListRow(*links::DecodeExamListRow(
                                                      links::EncodeExamListRow(*row, cp), cp), cp))
            std::abort();
    }
    const auto id = links::ExamIdOfRowFileName(bytes.substr(0, 64), 2);
    if (id && (!links::ExamIdUsable(*id) || links::ExamRowFileName(2, *id).size() != links::kExamRowFileNameLength))
        std::abort();
    return 0;
}
