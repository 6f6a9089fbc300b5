// The attribute scan of outside images against a plain reading of its rule: every position
// from byte 128 on compared byte by byte, on files full of near misses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "testkit/temp_dir.h"
#include "workstation/exambook/outside_tags.h"

namespace exambook_test {
namespace {

using exambook::AttributeTag;
using exambook::kColumnsTag;
using exambook::kRowsTag;
constexpr std::size_t kBlock = exambook::kTagScanBlock;

// The value after the first tag at byte 128 or later that starts no later than 10 bytes
// before the end, or −1.
std::int32_t ReferenceValue(const std::string& bytes, const AttributeTag& tag) {
    for (std::size_t p = 128; p + 10 <= bytes.size(); ++p)
        if (std::memcmp(bytes.data() + p, tag.data(), 4) == 0)
            return std::uint8_t(bytes[p + 8]) | std::uint8_t(bytes[p + 9]) << 8;
    return -1;
}

// Bytes of tags that differ from Columns and Rows in one byte, first and last bytes of
// theirs, and zeros; neither of the two tags occurs.
std::string NearMisses(std::size_t size, unsigned seed) {
    static const char alphabet[] = {0x28, 0x00, 0x11, 0x10, 0x12, 0x01};
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = alphabet[random() % sizeof alphabet];
    for (std::size_t p = 0; p + 4 <= size; ++p)
        if (bytes.compare(p, 4, "\x28\x00\x11\x00", 4) == 0 || bytes.compare(p, 4, "\x28\x00\x10\x00", 4) == 0)
            bytes[p + 2] = 0x12;
    return bytes;
}

void Plant(std::string& bytes, std::size_t at, const AttributeTag& tag, std::uint16_t value) {
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = char(tag[i]);
    if (at + 8 < bytes.size()) bytes[at + 8] = char(value & 0xFF);
    if (at + 9 < bytes.size()) bytes[at + 9] = char(value >> 8);
}

struct ScanFile {
    std::int32_t Value(const std::string& bytes, const AttributeTag& tag) {
        testkit::WriteBytes(file, bytes);
        std::FILE* f = std::fopen(file.c_str(), "rb");
        EXPECT_NE(f, nullptr);
        const std::int32_t v = f ? exambook::FindTagsValue(f, tag) : -2;
        if (f) std::fclose(f);
        return v;
    }
    testkit::TempDir dir;
    std::filesystem::path file = dir.path() / "outside.dcm";
};

TEST(OutsideTags, TheBlockSearchOfEveryInstructionSetFindsTheFirstTag) {
    // Every tag position against every search length, across all vector widths and tails.
    std::string bytes = NearMisses(400, 1);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (const exambook::TagScanIsa isa : exambook::TagScanIsas()) {
        for (std::size_t at = 0; at < 200; ++at) {
            std::string planted = bytes;
            Plant(planted, at, kColumnsTag, 0);
            Plant(planted, at + 4 + at % 70, kColumnsTag, 0);  // a later one does not count
            const auto* p = reinterpret_cast<const std::uint8_t*>(planted.data());
            for (std::size_t starts = 0; starts <= 210; ++starts)
                ASSERT_EQ(exambook::FindTagIn(p, starts, kColumnsTag, isa), at < starts ? p + at : nullptr)
                    << int(isa) << " at " << at << " starts " << starts;
        }
        EXPECT_EQ(exambook::FindTagIn(data, 397, kRowsTag, isa), nullptr) << int(isa);
    }
}

TEST(OutsideTags, TagsAreFoundAtTheEdgesOfTheReadBlocks) {
    ScanFile s;
    const std::size_t sizes[] = {137, 138, 139, 1000, kBlock - 1, kBlock, kBlock + 9, kBlock + 10, 2 * kBlock + 5,
                                 3 * kBlock + 1000};
    unsigned seed = 2;
    for (const std::size_t size : sizes) {
        const std::string background = NearMisses(size, ++seed);
        // Around byte 128, every block edge (the tag or its value straddling it) and the end.
        std::vector<std::size_t> places = {120, 124, 125, 127, 128, 129, 131};
        for (std::size_t edge = kBlock; edge < size + 10; edge += kBlock)
            for (std::size_t d = 0; d <= 13; ++d) places.push_back(edge - 10 + d);
        for (std::size_t fromEnd = 8; fromEnd <= 12 && fromEnd <= size; ++fromEnd) places.push_back(size - fromEnd);
        for (const std::size_t at : places) {
            if (at >= size) continue;
            std::string bytes = background;
            Plant(bytes, at, kColumnsTag, std::uint16_t(0x8000 + at % 0x7FFF));
            const std::int32_t expected = ReferenceValue(bytes, kColumnsTag);
            ASSERT_EQ(s.Value(bytes, kColumnsTag), expected) << "size " << size << " at " << at;
            if (at >= 128 && at + 10 <= size) {
                EXPECT_EQ(expected, std::int32_t(0x8000 + at % 0x7FFF)) << "size " << size << " at " << at;
            }
        }
        EXPECT_EQ(s.Value(background, kColumnsTag), -1) << size;
    }
}

TEST(OutsideTags, SeveralTagsInOneReadGiveEachItsFirstOccurrence) {
    testkit::TempDir dir;
    const std::filesystem::path file = dir.path() / "outside.dcm";
    // Rows before Columns, in another block; Columns twice, Rows twice in the same block.
    std::string bytes = NearMisses(3 * kBlock, 7);
    Plant(bytes, kBlock - 3, kRowsTag, 7);
    Plant(bytes, kBlock + 100, kRowsTag, 8);
    Plant(bytes, 2 * kBlock + 20, kColumnsTag, 0x8234);  // read unsigned
    Plant(bytes, 2 * kBlock + 24, kColumnsTag, 6);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"both", bytes},
        {"no Rows", [&] {
             std::string b = bytes;
             b[kBlock - 1] = b[kBlock + 102] = 0x12;
             return b;
         }()},
        {"no Columns", [&] {
             std::string b = bytes;
             b[2 * kBlock + 22] = b[2 * kBlock + 26] = 0x12;
             return b;
         }()},
    };
    const AttributeTag tags[] = {kColumnsTag, kRowsTag};
    for (const auto& c : cases) {
        testkit::WriteBytes(file, c.bytes);
        std::FILE* f = std::fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::int32_t values[2] = {-5, -5};
        exambook::FindTagsValues(f, tags, values);
        EXPECT_EQ(values[0], ReferenceValue(c.bytes, kColumnsTag)) << c.what;
        EXPECT_EQ(values[1], ReferenceValue(c.bytes, kRowsTag)) << c.what;
        // The same as one scan a tag, on the same handle.
        EXPECT_EQ(exambook::FindTagsValue(f, kColumnsTag), values[0]) << c.what;
        EXPECT_EQ(exambook::FindTagsValue(f, kRowsTag), values[1]) << c.what;
        std::fclose(f);
    }
    EXPECT_EQ(ReferenceValue(bytes, kColumnsTag), 0x8234);
    EXPECT_EQ(ReferenceValue(bytes, kRowsTag), 7);
}

}  // namespace
}  // namespace exambook_test
