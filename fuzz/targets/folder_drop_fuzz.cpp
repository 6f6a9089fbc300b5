// A hospital system's drop file of any content under a name of the year: a whole record
// lists one request whose rows and slot agree, and right after the rebuild the change test
// sees nothing changed; a short file lists nothing; a refresh into the last one's room
// reads the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/links/folder_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    core::StationSettings s = st.settings;
    s.UseRegistrarRequest = 1;
    s.RequestType = 0;
    s.RequestPath = (st.base / "drop").string();
    const fuzz::fs::path folder = st.base / "drop" / "Export";
    std::error_code ec;
    fuzz::fs::remove_all(st.base / "drop", ec);
    fuzz::fs::create_directories(folder);
    // The clock stands in 2025: characters 11-12 of the name are "25".
    const std::string name = "ABCDEFGHIJ250304102030";
    fuzz::FuzzStation::Write(folder / name, fuzz::AsText(data, size));

    std::vector<links::FolderRequestFile> reused;  // the other code page's texts in its room
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        st.ctx.codePage = cp;
        const auto files = links::ReadFolderRequests(st.ctx, s, st.clock.Now());
        if (files.size() != (size >= links::kFolderRecordBytes ? 1u : 0u)) std::abort();
        links::ReadFolderRequests(st.ctx, s, st.clock.Now(), reused);
        if (reused.size() != files.size()) std::abort();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const links::FolderRequestRecord &a = files[i].record, &b = reused[i].record;
            if (files[i].name != reused[i].name || a.PatientId != b.PatientId || a.Surname != b.Surname ||
                a.FirstName != b.FirstName || a.BirthDate != b.BirthDate || a.RequestText != b.RequestText)
                std::abort();
        }
        links::RequestTable table;
        table.RequestCount = std::int32_t(files.size());
        const auto rows = links::FolderRequestRows(files, table);
        if (rows.size() != files.size()) std::abort();
        if (links::FolderRequestsChanged(files, table)) std::abort();
        for (const links::RequestRow& r : rows) {
            if (links::SlotOfRowKey(r.key) != 0 || r.texts[7] != name) std::abort();
            if (r.texts[0] != "25.03.04 10:20:30") std::abort();
        }
    }
    st.ctx.codePage = platform::CodePage::Cp1251;
    return 0;
}
