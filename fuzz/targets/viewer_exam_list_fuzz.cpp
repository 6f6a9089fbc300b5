// A location's examination list as the archive viewer lists it: whatever the bytes, only
// whole records that lie in the file are read, never more than the header names, and every
// record becomes a row in both forms; an identifier that could lead a path elsewhere is
// never taken for a plain one.
#include <cstdint>
#include <cstdlib>

#include "archiveviewer/shell/exam_list_file.h"
#include "archiveviewer/shell/exam_list_rows.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const fuzz::fs::path list = st.Work() / "Exams" / "exams.dat";
    fuzz::FuzzStation::Write(list, fuzz::AsText(data, size));
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        const archiveviewer::ViewerExamList l = archiveviewer::ReadViewerExamList(list.string(), cp);
        const std::size_t whole = size < 284 ? 0 : (size - 284) / 1116;
        if (l.records.size() > whole) std::abort();
        if (l.headerCount >= 0 && l.records.size() > std::size_t(l.headerCount)) std::abort();
        if ((l.status == archiveviewer::ViewerExamList::Status::Read) == l.records.empty()) std::abort();
        archiveviewer::Viewer v;
        archiveviewer::CatalogueTables tables;
        archiveviewer::LocationDictionaries dictionaries;
        const archiveviewer::FoundRowTexts texts;
        for (const examstore::ExamRecord& r : l.records) {
            const selection::ArchiveIndexRecord x = archiveviewer::BuildIndexRow(r, tables, dictionaries, cp == platform::CodePage::Cp1251);
            const archiveviewer::ListRow normal = archiveviewer::NormalRow(v, x, false);
            const archiveviewer::ListRow found = archiveviewer::FoundRow(texts, x);
            if (normal.text[20] != found.text[20]) std::abort();
            const std::string& id = normal.text[20];
            if (archiveviewer::IsSafeExamId(id) &&
                (id.find('\\') != std::string::npos || id.find('/') != std::string::npos || id.find('.') != std::string::npos))
                std::abort();
        }
    }
    return 0;
}
