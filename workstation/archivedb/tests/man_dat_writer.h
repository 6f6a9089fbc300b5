#pragma once
// A writer of the legacy store's man.dat of its own, byte by byte at the record's offsets,
// with cp1251 texts given as their bytes: the reader is never checked against itself.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace archivedb_test {

struct ManRecord {
    std::string surname, firstName, secondName, day, month, year, number;
    std::uint8_t sex = 0;
    std::string address, archiveLabel, occupation, telephone;
    std::uint8_t archived = 0;
    std::string addData;
    std::string addFields[6];
    bool deleted = false;  // first byte 0
};

// A patient with names, birth date and number; the rest empty.
inline ManRecord Patient(std::string surname, std::string firstName, std::string secondName, std::string day,
                         std::string month, std::string year, std::string number) {
    ManRecord m;
    m.surname = std::move(surname);
    m.firstName = std::move(firstName);
    m.secondName = std::move(secondName);
    m.day = std::move(day);
    m.month = std::move(month);
    m.year = std::move(year);
    m.number = std::move(number);
    return m;
}

inline void Put(std::string& r, std::size_t offset, std::size_t width, std::string_view text) {
    std::memcpy(r.data() + offset, text.data(), std::min(width, text.size()));
}

inline std::string RecordBytes(const ManRecord& m) {
    std::string r(605, '\0');
    Put(r, 0, 30, m.surname);
    if (m.deleted) r[0] = '\0';
    Put(r, 30, 20, m.firstName);
    Put(r, 50, 20, m.secondName);
    Put(r, 70, 3, m.day);
    Put(r, 73, 3, m.month);
    Put(r, 76, 5, m.year);
    Put(r, 81, 8, m.number);
    r[89] = char(m.sex);
    Put(r, 90, 167, m.address);
    Put(r, 257, 13, m.archiveLabel);
    Put(r, 270, 128, m.occupation);
    Put(r, 398, 12, m.telephone);
    r[410] = char(m.archived);
    Put(r, 411, 128, m.addData);
    for (int i = 0; i < 6; ++i) Put(r, 539 + std::size_t(i) * 11, 11, m.addFields[i]);
    return r;
}

// "Иванов", "Пётр", "Сергеевич", "Москва, ул. Ленина" in cp1251.
inline constexpr const char* kIvanov = "\xC8\xE2\xE0\xED\xEE\xE2";
inline constexpr const char* kPyotr = "\xCF\xB8\xF2\xF0";
inline constexpr const char* kSergeevich = "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7";
inline constexpr const char* kMoscow = "\xCC\xEE\xF1\xEA\xE2\xE0, \xF3\xEB. \xCB\xE5\xED\xE8\xED\xE0";

}  // namespace archivedb_test
