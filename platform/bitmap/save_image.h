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
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/sys/files.h"

namespace platform {

std::int32_t SaveImage(std::string_view path, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> pixels, std::int32_t mode,
                       Durability durability = Durability::Flushed);

// The bytes SaveImage writes for a grey picture (mode 0) put into `file`, the temporary
// beside `path` that the caller made ahead while it rendered (a new file's inode can cost
// more than its bytes), synced unless Cached; the caller installs it, alone or together
// with others (StagedFile). 0 when not written: the temporary goes with `file`.
std::int32_t WriteGreyImage(StagedFile& file, std::string_view path, std::int32_t width, std::int32_t height,
                            std::span<const std::uint8_t> pixels, Durability durability = Durability::Flushed);
// The same for a temporary that another thread is still making while this one compresses:
// `file` is asked for once the bytes are ready (it may wait), and not at all when they
// cannot be made; a null temporary gives 0.
std::int32_t WriteGreyImage(const std::function<StagedFile*()>& file, std::string_view path, std::int32_t width,
                            std::int32_t height, std::span<const std::uint8_t> pixels,
                            Durability durability = Durability::Flushed);

// SaveImage of a grey picture (mode 0) that another thread is still making, top row first;
// `made` as for bitmap::AppendGreyGifAsMade. A GIF is compressed while the rows come in,
// a BMP once they are all in place. Nothing is written when the maker gives up (0).
std::int32_t SaveGreyImageAsMade(std::string_view path, std::int32_t width, std::int32_t height,
                                 std::span<const std::uint8_t> pixels,
                                 const std::function<bool(int topRows)>& made,
                                 Durability durability = Durability::Flushed);
// The same into a temporary beside `path` that the caller makes meanwhile: `file` is asked
// for (and may wait) before the first bytes go out; a null temporary gives 0. The caller
// keeps it and drops it when nothing was written.
std::int32_t SaveGreyImageAsMade(const std::function<StagedFile*()>& file, std::string_view path,
                                 std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels,
                                 const std::function<bool(int topRows)>& made,
                                 Durability durability = Durability::Flushed);

// A staged file whose temporary is made on a kept thread while the caller goes on: a new
// file's inode can cost this volume more than the picture it will hold. File() waits for it.
class StagedAside {
  public:
    explicit StagedAside(std::string path);
    ~StagedAside();
    StagedAside(const StagedAside&) = delete;
    StagedAside& operator=(const StagedAside&) = delete;
    StagedFile* File();

  private:
    struct Making;
    std::unique_ptr<Making> making_;
};

}  // namespace platform
