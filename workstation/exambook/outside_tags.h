#pragma once
// The attribute scan of outside images: the first place at byte 128 or later where a 4-byte
// tag begins, and the unsigned 16-bit value 8 bytes after it. The file is outside input of
// any size; the scan reads it once, front to back, in blocks that stay in the cache while
// they are searched.
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace exambook {

// A tag's group and element numbers, each 16-bit little endian.
using AttributeTag = std::array<std::uint8_t, 4>;
inline constexpr AttributeTag kColumnsTag = {0x28, 0x00, 0x11, 0x00};
inline constexpr AttributeTag kRowsTag = {0x28, 0x00, 0x10, 0x00};
// Tags are looked for from this byte on: a DICOM file's preamble is never taken for one.
inline constexpr std::int64_t kFirstTagByte = 128;

// The file is read in blocks of this size from its first byte on; a tag may straddle two.
inline constexpr std::size_t kTagScanBlock = std::size_t(256) << 10;

// The value 8 bytes after the first occurrence of `tag` at byte 128 or later (a tag must
// start no later than size − 10), or −1; −1 as well when the file cannot be read to there.
// The file's position moves.
std::int32_t FindTagsValue(std::FILE* file, const AttributeTag& tag);

// The same for several tags in one read of the file: values[i] is the answer for tags[i].
void FindTagsValues(std::FILE* file, std::span<const AttributeTag> tags, std::span<std::int32_t> values);

// The size of an open file, or −1; its position moves to the end.
std::int64_t SizeOfFile(std::FILE* file);

// The instruction sets the block search is written for; every one gives the same answer.
enum class TagScanIsa { kPlain, kSse2, kAvx2 };
std::vector<TagScanIsa> TagScanIsas();  // on this processor, kPlain first

// The first of the `starts` positions of `data` where `tag` begins, or nullptr. The 3 bytes
// after the last position must be readable.
const std::uint8_t* FindTagIn(const std::uint8_t* data, std::size_t starts, const AttributeTag& tag, TagScanIsa isa);

}  // namespace exambook
