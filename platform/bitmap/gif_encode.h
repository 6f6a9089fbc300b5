#pragma once
// GIF89a file bytes of a bottom-up picture, compressed by giflib. Grey pictures get the
// 256-level grey palette (index = level). Colour pictures get their own colours when there
// are at most 256 of them, else the nearest of a 6 × 7 × 6 colour cube.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::bitmap {

// Nothing for a picture that cannot be a GIF (no pixels, a side beyond 65535, too few bytes).
std::optional<std::string> EncodeGreyGif(int width, int height, std::span<const std::uint8_t> pixels);
std::optional<std::string> EncodeBgrGif(int width, int height, std::span<const std::uint8_t> pixels);

}  // namespace platform::bitmap
