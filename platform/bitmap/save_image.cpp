#include "platform/bitmap/save_image.h"

#include <optional>
#include <string>

#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/gif_encode.h"
#include "platform/sys/files.h"

namespace platform {

namespace {

bool EndsWithGif(std::string_view path) {
    path = path.substr(0, std::min(path.find('\0'), path.size()));
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return ext[0] == '.' && lower(ext[1]) == 'g' && lower(ext[2]) == 'i' && lower(ext[3]) == 'f';
}

}  // namespace

std::int32_t SaveImage(std::string_view path, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> pixels, std::int32_t mode, Durability durability) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || (mode != 0 && mode != 1)) return 0;
    const std::size_t bytesPerPixel = mode == 1 ? 3 : 1;
    if (pixels.size() < std::size_t(width) * std::size_t(height) * bytesPerPixel) return 0;

    const std::string_view file = path.substr(0, std::min(path.find('\0'), path.size()));
    if (EndsWithGif(path)) {
        // One buffer a thread for every GIF: a full-resolution one is several megabytes.
        thread_local std::string gif;
        gif.clear();
        const bool made = mode == 1 ? bitmap::AppendBgrGif(gif, width, height, pixels)
                                    : bitmap::AppendGreyGif(gif, width, height, pixels);
        return made && platform::WriteFileAtomic(file, gif, durability) ? 1 : 0;
    }
    const std::optional<std::string> bytes = mode == 1 ? bitmap::EncodeBgrBmp(width, height, pixels)
                                                       : bitmap::EncodeGreyBmp(width, height, pixels);
    return bytes && platform::WriteFileAtomic(file, *bytes, durability) ? 1 : 0;
}

}  // namespace platform
