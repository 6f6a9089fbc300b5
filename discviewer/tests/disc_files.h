#pragma once
// Discs for the viewer's tests, written byte by byte from the list format's offsets (never
// by the code under test), and the medical disc's index as the disc's own writer leaves it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/ini_batch.h"
#include "testkit/temp_dir.h"
#include "workstation/dicom/med_disc_index.h"
#include "workstation/examstore/tests/list_bytes.h"

namespace discviewer_test {

namespace fs = std::filesystem;

// The fields the viewer shows; texts UTF-8, written in code page 1251.
struct Fields {
    std::string n = "0001";
    std::string surname = "ИВАНОВ";
    std::string id = "0012025030410203040";
    std::string date = "04032025";
    std::string end = "endp";
    std::int32_t kon = 0, org = 0, pr = 0, lab = 0, ref = 0, adia = 0, dir = 0, fdia = 0, phys = 0;
    std::uint8_t sex = 0, rs = 0, ad = 0;
};

inline std::string DiscRecord(const Fields& f) {
    using examstore_test::PutI32;
    using examstore_test::PutText;
    std::string b(1116, '\0');
    PutText(b, 0, 19, f.id);
    PutText(b, 19, 4, f.n);
    PutI32(b, 24, f.org);
    PutI32(b, 28, f.pr);
    PutText(b, 63, 8, f.date);
    PutI32(b, 100, f.lab);
    PutText(b, 105, 30, platform::ToAnsi(f.surname, platform::CodePage::Cp1251));
    b[207] = char(f.sex);
    b[208] = char(f.ad);
    PutI32(b, 368, f.kon);
    PutI32(b, 584, f.ref);
    PutI32(b, 1056, f.adia);
    b[1060] = char(f.rs);
    PutI32(b, 1064, f.dir);
    PutI32(b, 1068, f.fdia);
    PutI32(b, 1084, f.phys);
    PutText(b, 1112, 4, f.end);
    return b;
}

// A header of `count` followed by the records as given.
inline std::string ListFile(std::int32_t count, const std::vector<std::string>& records) {
    std::string bytes(284, '\0');
    examstore_test::PutI32(bytes, 0, count);
    for (const std::string& r : records) bytes += r;
    return bytes;
}

// `n` records numbered 1 … n, surnames Cyrillic.
inline std::vector<std::string> NumberedRecords(int n) {
    static const char* names[] = {"ИВАНОВ", "Петрова", "Сидоренко", "Кузнецова", "Смирнов"};
    std::vector<std::string> records;
    for (int i = 1; i <= n; ++i) {
        Fields f;
        std::string num = std::to_string(i);
        f.n = std::string(4 - std::min<std::size_t>(4, num.size()), '0') + num;
        f.surname = names[i % 5];
        f.id = "00120250304" + std::string(8 - std::min<std::size_t>(8, num.size()), '0') + num;
        f.sex = std::uint8_t(1 + i % 2);
        f.org = i % 40;
        records.push_back(DiscRecord(f));
    }
    return records;
}

// Every file's bytes and time below a folder, to show a disc kept as it was.
inline std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        files[e.path().string()] = {e.is_regular_file() ? testkit::ReadBytes(e.path()) : "", e.last_write_time()};
    return files;
}

// A section of a medical disc's in.dat as the workstation's adding writes it.
inline void WriteMedDiskSection(const fs::path& index, int n, const dicom::MedDiskItem& m) {
    std::vector<platform::ProfileKeyValue> entries;
    const auto keys = dicom::MedDiskItemKeys(m);
    for (const auto& [key, value] : keys) entries.push_back({key, value});
    platform::WriteProfileStrings(index.string(), dicom::MedDiskSectionName(n), entries, platform::CodePage::Cp1251);
}

}  // namespace discviewer_test
