#pragma once
// The image-saving library's call. Pictures come with the bottom row first and rows of
// exactly `width` pixels (no padding).
//   mode 0: 8-bit grey, one byte a pixel; mode 1: three bytes a pixel, blue, green, red.
// A name ending in ".gif" (any case) gets a GIF89a file, every other name a BMP: mode 0
// with a 54-byte header, a 256-entry grey palette and the rows at byte 1078; mode 1
// 24-bit with the rows at byte 54. BMP rows are padded to 4 bytes. The file is written
// safely (temporary file, then renamed over the old one), flushed unless Cached.
// Returns 1 when written, 0 on bad arguments or a failed write.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/sys/files.h"

namespace platform {

std::int32_t SaveImage(std::string_view path, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> pixels, std::int32_t mode,
                       Durability durability = Durability::Flushed);

// The bytes SaveImage writes for a grey picture (mode 0) put into `file`, the staged
// temporary beside `path`, synced unless Cached; the caller installs it. 0 when not
// written: the temporary goes with `file`.
std::int32_t WriteGreyImage(StagedFile& file, std::string_view path, std::int32_t width, std::int32_t height,
                            std::span<const std::uint8_t> pixels, Durability durability = Durability::Flushed);

}  // namespace platform
