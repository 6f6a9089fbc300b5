#pragma once
// The Ixo image file as our programs write it:
//
//   bytes 0-2    "IXO"
//   4..7         32 (little-endian 32-bit, as every field): where the named values begin
//   8..11        header length in bytes (1024 for a new file; byte 9 is the "version" 4)
//   16, 20       width and height: 2048 × 2048, or 1024 × 1024 for a reduced file
//   24, 28       16 bits a sample, bytes a row (4096, or 2048 reduced)
//   32..         the named values (ixo_tags.h); all zero in a header without values
//   then the pixels as the last bytes of the file: rows from the top edge, each pixel
//   two bytes, low byte first.
//
// Program code of the stations rewrites these files itself and copies the header bytes
// verbatim, and some old headers carry a wrong length field, so a reader takes the header
// length as file size − pixel bytes and never trusts bytes 8..11. The header grows in
// 512-byte steps when its values need more room.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/file_stamp.h"
#include "platform/sys/files.h"

namespace platform::ixo {

inline constexpr int kSide = 2048;
inline constexpr int kPixelCount = kSide * kSide;
inline constexpr std::size_t kPixelBytes = std::size_t(kPixelCount) * 2;  // 8,388,608
inline constexpr int kReducedSide = 1024;
inline constexpr std::size_t kReducedPixelBytes = std::size_t(kReducedSide) * kReducedSide * 2;
inline constexpr std::size_t kFixedFields = 32;
inline constexpr std::size_t kMinHeader = 512;
inline constexpr std::size_t kNewHeader = 1024;
inline constexpr std::size_t kHeaderStep = 512;
inline constexpr std::size_t kMaxHeader = 1 << 20;  // a longer "header" is not one of ours

// Library error codes handed out by IxoGetLastErr.
enum ErrorCode : std::int32_t {
    kErrNone = 0,
    kErrOpen = 1,       // missing or unreadable file
    kErrNotIxo = 2,     // no "IXO" magic
    kErrTruncated = 3,  // shorter than header and pixels, or a short read
    kErrFormat = 4,     // dimensions or sample width we do not handle
    kErrNotFound = 5,   // no such named value
    kErrTags = 6,       // header values in a layout we do not know: left untouched
    kErrWrite = 7,      // the file could not be written; the old one is intact
    kErrArgument = 8,   // a size, code or buffer that does not fit the call
    kErrNoImage = 9,    // no current image or context loaded
    kErrLog = 10,       // update log cannot be opened
};

struct Error {
    std::int32_t code = kErrNone;
    std::string text;
};

std::uint32_t GetU32(std::string_view bytes, std::size_t at);
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value);

// A fresh header of 1024 bytes: the fixed fields and no values.
std::string NewHeader();
// Sets the length and layout fields of a header for a full (or reduced) image.
void SetLayoutFields(std::string& header, bool reduced);

// An image as read from a file. Pixels are always the full 2048 × 2048: a reduced file
// is enlarged by repeating each pixel over its 2 × 2 block, so every caller sees one size.
struct IxoImage {
    std::string header;
    std::vector<std::uint16_t> pixels;
    bool reduced = false;
};

// Reads and checks an Ixo file; `withPixels` false reads only the header. Never reads past
// the end of the file; every failure is reported through `err`. The pixels are read into
// out.pixels, reusing its storage; after a failure its content is undefined.
bool ReadIxoFile(const std::filesystem::path& file, bool withPixels, IxoImage& out, Error& err);

// Reads and checks an Ixo file as ReadIxoFile does, but hands its full-size pixels to
// `visit` a band of `bandRows` rows (an even divisor of 2048) at a time, from the top row,
// in a buffer of the reader's that the next band overwrites: a pass over the image that
// never holds all of it. A reduced image is enlarged band by band.
using BandVisit = std::function<void(int firstRow, const std::uint16_t* rows)>;
bool ReadIxoBands(const std::filesystem::path& file, int bandRows, const BandVisit& visit, Error& err);

// ReadIxoFile with its pixels, read into out.pixels a band of `bandRows` rows at a time:
// `inPlace` sees each band as soon as it lies in its place, while it is still in the cache.
// The bands are read by several threads (ixo_team.h), so `inPlace` is called in no fixed
// order and for several bands at once; after a failure some bands may not be read at all.
bool ReadIxoFile(const std::filesystem::path& file, int bandRows, const BandVisit& inPlace, IxoImage& out,
                 Error& err);

// Writes header + pixels (full 2048², or reduced 1024² when `reduced`) safely: a temporary
// file beside the target, its size checked, then renamed over the old file, which survives
// any failure. A file or folder without write permission counts as read-only and is refused.
bool WriteIxoFile(const std::filesystem::path& file, std::string_view header,
                  std::span<const std::uint16_t> pixels, bool reduced, Error& err,
                  platform::Durability durability = platform::Durability::Flushed);

// Pixels to and from the file's byte order (low byte first).
void PixelsToBytes(std::span<const std::uint16_t> pixels, std::uint8_t* bytes);
void BytesToPixels(const std::uint8_t* bytes, std::span<std::uint16_t> pixels);

}  // namespace platform::ixo
