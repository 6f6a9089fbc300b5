/*
 * Takes image files apart byte by byte: one bounds-checked walk turns the header into entries, and
 * the readers of the examination block and the blinds pick theirs out by kind, section and key.
 * Trouble is reported as an empty result, not as an exception of its own. The pixels are found
 * from the end of the file, so they can be compared even when the header cannot be read.
 */
#include "clinicday/tests/image_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "clinicday/single_byte_text.h"
#include "testkit/temp_dir.h"

namespace clinicday {

namespace {

// 8,388,608 bytes; both the header's upper bound and the start of the pixels are measured back
// from the file's end by this.
constexpr std::size_t kPixelBytes = std::size_t(2048) * 2048 * 2;

// Positions count from 1 and include both ends: 6 to 9 is substr(5, 4). A block that stops inside
// the field gives the part it has. Trailing blanks and zero bytes go, leading ones stay.
std::string Field(const std::string& block, std::size_t first, std::size_t last) {
    if (block.size() < first) return "";
    std::string f = block.substr(first - 1, last - first + 1);
    // The length is given because the zero byte would otherwise end the literal after the space.
    const auto end = f.find_last_not_of(std::string(" \0", 2));
    return f.substr(0, end == std::string::npos ? 0 : end + 1);
}

struct HeaderEntry {
    int kind = 0;
    std::string section, key, value;
};

// Every entry of the header in file order; none when the header or an entry runs past the
// bytes before the frame.
std::vector<HeaderEntry> HeaderEntries(const fs::path& image) {
    if (!fs::exists(image)) return {};
    const std::string bytes = testkit::ReadBytes(image);
    if (bytes.size() < 40 + kPixelBytes || bytes.compare(32, 4, "ITAG") != 0) return {};
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length is stored low byte first: 2C 01 00 00 is 300, so the entries end at byte 340.
    const std::size_t end = 40 + (u[36] | u[37] << 8 | u[38] << 16 | std::size_t(u[39]) << 24);
    // Cannot wrap below zero, as the size was checked above to hold 40 bytes and a frame.
    if (end > bytes.size() - kPixelBytes) return {};
    std::vector<HeaderEntry> entries;
    for (std::size_t at = 40; at + 6 <= end;) {
        const std::size_t section = u[at + 1], key = u[at + 2], value = u[at + 4] | std::size_t(u[at + 5]) << 8;
        // One overlong entry discards those already read, so callers see a whole header or none.
        if (at + 6 + section + key + value > end) return {};
        entries.push_back({u[at], bytes.substr(at + 6, section), bytes.substr(at + 6 + section, key),
                           bytes.substr(at + 6 + section + key, value)});
        at += 6 + section + key + value;
    }
    return entries;
}

}  // namespace

std::optional<ImageExamBlock> ReadImageExamBlock(const fs::path& image, const std::string& lang) {
    for (const HeaderEntry& e : HeaderEntries(image)) {
        if (e.kind != 2 || e.section != "Other" || e.key != "PatExam") continue;
        ImageExamBlock b;
        b.block = e.value;
        b.kv = std::atol(Field(b.block, 6, 9).c_str());
        const long mas = std::atol(Field(b.block, 10, 13).c_str());
        // With "1" at position 14 a stored 125 means 12.5; otherwise it means 125.
        b.mas = Field(b.block, 14, 14) == "1" ? double(mas) / 10 : double(mas);
        // Fields are cut before conversion because the positions count single bytes, and a
        // Cyrillic letter takes two in UTF-8.
        b.surname = SingleByteToUtf8(Field(b.block, 19, 48), lang);
        b.name = SingleByteToUtf8(Field(b.block, 49, 78), lang);
        b.additionalData = SingleByteToUtf8(Field(b.block, 152, 161), lang);
        return b;
    }
    return std::nullopt;
}

std::optional<Blinds> ImageBlinds(const fs::path& image) {
    std::map<std::string, std::int32_t> blinds;  // key in lower case: its number
    for (const HeaderEntry& e : HeaderEntries(image)) {
        std::string section = e.section, key = e.key;
        for (std::string* t : {&section, &key}) std::transform(t->begin(), t->end(), t->begin(), ::tolower);
        if (e.kind != 1 || e.value.size() != 4 || section != "blinds") continue;
        const auto* v = reinterpret_cast<const unsigned char*>(e.value.data());
        // The top byte is shifted unsigned so that a negative number survives: FF FF FF FF becomes
        // -1. A key that occurs twice keeps its later value.
        blinds[key] = std::int32_t(v[0] | v[1] << 8 | v[2] << 16 | std::uint32_t(v[3]) << 24);
    }
    // Also ensures that the lookups below find real values instead of inserting zeros.
    for (const char* k : {"blind1", "blind2", "blind3", "blind4"})
        if (!blinds.count(k)) return std::nullopt;
    return Blinds{blinds["blind1"], blinds["blind2"], blinds["blind3"], blinds["blind4"]};
}

// For left 100 and right 1030 the doubled width is 1860, but only 1848 columns remain from column
// 200, so 1848 is returned.
std::pair<int, int> CutOutSize(const Blinds& b) {
    const int x = 2 * b.left, y = 2 * b.top;
    return {std::min(2 * (b.right - b.left), 2048 - x), std::min(2 * (b.bottom - b.top), 2048 - y)};
}

// Works on a copy and keeps its length, so the positions after the blanked ones still line up.
std::string WithoutPositions(std::string block, std::size_t first, std::size_t last) {
    for (std::size_t i = first - 1; i < last && i < block.size(); ++i) block[i] = ' ';
    return block;
}

// A missing or too short file gives an empty string, so two such files compare equal; check for
// emptiness before relying on equality.
std::string ImagePixels(const fs::path& image) {
    const std::string bytes = fs::exists(image) ? testkit::ReadBytes(image) : "";
    return bytes.size() < kPixelBytes ? "" : bytes.substr(bytes.size() - kPixelBytes);
}

}  // namespace clinicday
