/*
 * Reads a grey bitmap file into memory, checks its header and copies its pixels centred into the
 * square view. ReadGreyBitmapFile only fetches the bytes, and PlaceGreyBitmap makes every format
 * decision before its first write to the view. GreyBitmapMessage turns the result into text for
 * the user.
 */
#include "archiveviewer/viewers/legacy_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"

namespace viewers {

namespace {

constexpr std::size_t kPixelsAt = 1078;  // 14 + 40 + 256 palette entries
constexpr std::size_t kLargestFile = kPixelsAt + kViewBytes;

// Reads little-endian. Each byte passes through uint8_t first, since a negative char would
// otherwise spread its sign into the higher bits. The caller must have checked the length.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

}  // namespace

GreyBitmapRead PlaceGreyBitmap(std::string_view b, std::span<std::uint8_t> view) {
    // 54 bytes cover every header field read below. A view that is too small is also answered with
    // WrongType.
    if (view.size() < kViewBytes || b.size() < 54) return GreyBitmapRead::WrongType;
    if (U16(b, 0) != 19778 || U32(b, 10) != kPixelsAt) return GreyBitmapRead::WrongType;
    const std::int32_t width = std::int32_t(U32(b, 18)), height = std::int32_t(U32(b, 22));
    // Size is judged before format, so an oversized colour picture reports TooBig. The lower bound
    // on height also keeps std::abs below within range.
    if (width > kViewSide || height > kViewSide || height < -kViewSide) return GreyBitmapRead::TooBig;
    // An 8-bit picture without compression, with the 40-byte header the offset implies.
    if (U32(b, 14) != 40 || U16(b, 28) != 8 || U32(b, 30) != 0) return GreyBitmapRead::WrongType;
    if (width <= 0 || height == 0) return GreyBitmapRead::WrongType;
    const int rows = std::abs(height);
    // Stored rows are padded to a multiple of four bytes: width 5 takes 8 bytes, of which only 5
    // are copied.
    const std::size_t rowLength = (std::size_t(width) + 3) / 4 * 4;
    if (b.size() < kPixelsAt + rowLength * std::size_t(rows)) return GreyBitmapRead::WrongType;
    std::fill(view.begin(), view.begin() + kViewBytes, 0);
    // Width 1000 leaves 12 columns on each side. With 601 rows the integer division puts 211 empty
    // lines below and 212 above.
    const int left = (kViewSide - width) / 2, bottom = (kViewSide - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        // A top-down picture stores its highest line first.
        const int line = height > 0 ? i : rows - 1 - i;
        const char* from = b.data() + kPixelsAt + rowLength * std::size_t(i);
        std::copy(from, from + width, view.begin() + std::size_t(line + bottom) * kViewSide + std::size_t(left));
    }
    return GreyBitmapRead::Placed;
}

GreyBitmapRead ReadGreyBitmapFile(const std::string& path, std::span<std::uint8_t> view) {
    int handle = core::OpenFileRead(path);
    if (handle <= 0) return GreyBitmapRead::CannotOpen;
    // One more byte than the largest picture can need, so a short read is the file's end.
    std::string bytes(kLargestFile + 1, '\0');
    std::int32_t got = 0;
    // A failed seek leaves got at 0, so the empty text is later refused as WrongType and not as
    // CannotOpen.
    if (platform::FfSeekSet(handle, 0) == 1) got = platform::FfRead(handle, bytes.data(), std::int32_t(bytes.size()));
    platform::FfClose(handle);
    // A negative read result counts as no bytes; without the clamp it would become a huge size.
    bytes.resize(std::size_t(std::max(got, 0)));
    return PlaceGreyBitmap(bytes, view);
}

std::string_view GreyBitmapMessage(GreyBitmapRead r) {
    switch (r) {
    case GreyBitmapRead::CannotOpen:
        return "Image is corrupted";
    case GreyBitmapRead::WrongType:
        return "File type is not correct";
    case GreyBitmapRead::TooBig:
        return "Image is too big!";
    case GreyBitmapRead::Placed:
        break;
    }
    return {};
}

}  // namespace viewers
