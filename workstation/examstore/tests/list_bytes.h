#pragma once
// An independent byte-level writer for the test fixtures: records, list files and
// dictionaries built from offsets and widths written out here, never by the code under test.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace examstore_test {

inline void PutText(std::string& buf, std::size_t offset, std::size_t width, std::string_view ansi) {
    for (std::size_t i = 0; i < width; ++i) buf[offset + i] = i < ansi.size() ? ansi[i] : ' ';
}

inline void PutI32(std::string& buf, std::size_t offset, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) buf[offset + std::size_t(i)] = char((u >> (8 * i)) & 0xFF);
}

inline void PutI16(std::string& buf, std::size_t offset, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    buf[offset] = char(u & 0xFF);
    buf[offset + 1] = char(u >> 8);
}

inline std::int32_t GetI32(std::string_view buf, std::size_t offset) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<unsigned char>(buf[offset + std::size_t(i)])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Texts of a record as code page 1251 bytes.
inline constexpr std::string_view kPetrov = "\xCF\xE5\xF2\xF0\xEE\xE2";  // Петров
inline constexpr std::string_view kIvan = "\xC8\xE2\xE0\xED";            // Иван

// A plain record: identifier, image number, surname, first name, kV and the end marker;
// every other text blank and every other number 0, gap bytes 0.
inline std::string RecordBytes(std::string_view id, std::string_view number, std::string_view surname,
                               std::string_view firstName, std::int32_t kv) {
    std::string r(1116, '\0');
    static constexpr std::size_t kTexts[][2] = {
        {0, 19},   {19, 4},   {52, 4},   {56, 6},   {63, 8},   {71, 8},   {79, 1},   {80, 12},   {92, 4},
        {96, 3},   {105, 30}, {135, 30}, {165, 30}, {195, 2},  {197, 2},  {199, 4},  {203, 4},   {209, 30},
        {239, 10}, {249, 10}, {264, 15}, {279, 30}, {309, 30}, {356, 8},  {372, 10}, {382, 2},   {384, 2},
        {386, 4},  {390, 64}, {454, 16}, {470, 16}, {486, 80}, {566, 15}, {588, 10}, {598, 10},  {608, 64},
        {672, 64}, {736, 64}, {800, 32}, {832, 16}, {848, 8},  {856, 4},  {860, 1},  {861, 1},   {862, 1},
        {863, 1},  {864, 64}, {928, 32}, {960, 32}, {992, 64}, {1072, 8}, {1080, 4}, {1088, 10}, {1098, 4},
        {1102, 3}, {1105, 3}, {1108, 4}, {1112, 4}};
    for (const auto& t : kTexts) PutText(r, t[0], t[1], "");
    PutText(r, 0, 19, id);
    PutText(r, 19, 4, number);
    PutText(r, 105, 30, surname);
    PutText(r, 135, 30, firstName);
    PutI32(r, 36, kv);
    PutText(r, 1112, 4, "endp");
    return r;
}

// A header with the given count; reserved texts blank, numbers 0.
inline std::string HeaderBytes(std::int32_t count) {
    std::string h(284, '\0');
    PutI32(h, 0, count);
    PutText(h, 9, 256, "");
    PutText(h, 266, 10, "");
    return h;
}

inline std::string ListBytes(std::int32_t count, const std::vector<std::string>& records) {
    std::string out = HeaderBytes(count);
    for (const auto& r : records) out += r;
    return out;
}

// The n-th record of a fixture book: identifiers 0012024031509300000 + n, numbers 0001 + n.
inline std::string BookRecord(int n) {
    char id[32], number[16];
    std::snprintf(id, sizeof id, "00120240315093000%02d", n % 100);
    std::snprintf(number, sizeof number, "%04d", (n + 1) % 10000);
    return RecordBytes(id, number, kPetrov, kIvan, 60 + n);
}

inline std::string BookBytes(int n) {
    std::vector<std::string> records;
    for (int i = 0; i < n; ++i) records.push_back(BookRecord(i));
    return ListBytes(n, records);
}

// A dictionary file: count, then (flag, 19 characters) entries.
inline std::string DictionaryBytes(std::int32_t count,
                                   const std::vector<std::pair<int, std::string>>& entries) {
    std::string out(4, '\0');
    PutI32(out, 0, count);
    for (const auto& [flag, text] : entries) {
        std::string e(20, ' ');
        e[0] = char(flag);
        PutText(e, 1, 19, text);
        out += e;
    }
    return out;
}

}  // namespace examstore_test
