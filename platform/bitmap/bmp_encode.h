#pragma once
// BMP file bytes of a bottom-up picture (rows exactly width pixels in the input).
#include <cstdint>
#include <span>
#include <string>

namespace platform::bitmap {

inline constexpr std::size_t kGreyPixelsAt = 1078;  // 14 + 40 + 256 × 4: program code reads here

std::string EncodeGreyBmp(int width, int height, std::span<const std::uint8_t> pixels);
std::string EncodeBgrBmp(int width, int height, std::span<const std::uint8_t> pixels);

// The first kGreyPixelsAt bytes of EncodeGreyBmp: where rows need no padding (a width that
// is a multiple of 4), the pixels follow them as they are, so a writer can send them from
// where they lie.
std::string GreyBmpHead(int width, int height);

}  // namespace platform::bitmap
