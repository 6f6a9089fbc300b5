#pragma once
// BMP file bytes of a bottom-up picture (rows exactly width pixels in the input).
#include <cstdint>
#include <span>
#include <string>

namespace platform::bitmap {

inline constexpr std::size_t kGreyPixelsAt = 1078;  // 14 + 40 + 256 × 4: program code reads here

std::string EncodeGreyBmp(int width, int height, std::span<const std::uint8_t> pixels);
std::string EncodeBgrBmp(int width, int height, std::span<const std::uint8_t> pixels);

}  // namespace platform::bitmap
