#pragma once
// The grey pictures of a legacy store: 8-bit uncompressed bitmaps of 1 … 1024 pixels each
// way (bottom-up, or top-down with a negative height), their pixels at byte 1078. The
// palette is ignored: a pixel's value is its grey level. Anything else is refused before
// the view is touched.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace viewers {

inline constexpr int kViewSide = 1024;
inline constexpr std::size_t kViewBytes = std::size_t(kViewSide) * kViewSide;

enum class GreyBitmapRead { Placed, CannotOpen, WrongType, TooBig };

// Places the picture centred into the 1024 × 1024 view (row 0 the lowest line); the rest of
// the view becomes 0. The view is unchanged unless the result is Placed.
GreyBitmapRead PlaceGreyBitmap(std::string_view fileBytes, std::span<std::uint8_t> view);

// The same from a file, read through the helper library's handles.
GreyBitmapRead ReadGreyBitmapFile(const std::string& path, std::span<std::uint8_t> view);

// The message a refusal shows.
std::string_view GreyBitmapMessage(GreyBitmapRead r);

}  // namespace viewers
