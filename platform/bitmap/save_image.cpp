#include "platform/bitmap/save_image.h"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/gif_encode.h"
#include "platform/sys/files.h"

namespace platform {

namespace {

// The name ends at the first zero byte, as in the library's C string.
std::string_view FileOf(std::string_view path) { return path.substr(0, std::min(path.find('\0'), path.size())); }

bool EndsWithGif(std::string_view path) {
    path = FileOf(path);
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return ext[0] == '.' && lower(ext[1]) == 'g' && lower(ext[2]) == 'i' && lower(ext[3]) == 'f';
}

bool ArgumentsFit(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels, std::int32_t mode) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || (mode != 0 && mode != 1)) return false;
    const std::size_t bytesPerPixel = mode == 1 ? 3 : 1;
    return pixels.size() >= std::size_t(width) * std::size_t(height) * bytesPerPixel;
}

// One buffer a thread for every GIF: a full-resolution one is several megabytes.
std::string& GifBuffer() {
    thread_local std::string gif;
    gif.clear();
    return gif;
}

std::int32_t SaveBmp(std::string_view path, std::int32_t width, std::int32_t height,
                     std::span<const std::uint8_t> pixels, std::int32_t mode, Durability durability) {
    const std::optional<std::string> bytes = mode == 1 ? bitmap::EncodeBgrBmp(width, height, pixels)
                                                       : bitmap::EncodeGreyBmp(width, height, pixels);
    return bytes && platform::WriteFileAtomic(FileOf(path), *bytes, durability) ? 1 : 0;
}

}  // namespace

std::int32_t SaveImage(std::string_view path, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> pixels, std::int32_t mode, Durability durability) {
    if (!ArgumentsFit(width, height, pixels, mode)) return 0;
    if (!EndsWithGif(path)) return SaveBmp(path, width, height, pixels, mode, durability);
    std::string& gif = GifBuffer();
    const bool made = mode == 1 ? bitmap::AppendBgrGif(gif, width, height, pixels)
                                : bitmap::AppendGreyGif(gif, width, height, pixels);
    return made && platform::WriteFileAtomic(FileOf(path), gif, durability) ? 1 : 0;
}

std::int32_t SaveGreyImageAsMade(std::string_view path, std::int32_t width, std::int32_t height,
                                 std::span<const std::uint8_t> pixels, const std::function<bool(int)>& made,
                                 Durability durability) {
    if (!ArgumentsFit(width, height, pixels, 0)) return 0;
    const bool gif = EndsWithGif(path);
    std::string& bytes = GifBuffer();
    // The temporary is made on the side while the rows come in.
    std::optional<StagedFile> file;
    {
        std::jthread stage([&] { file.emplace(FileOf(path)); });
        if (gif) {
            if (!bitmap::AppendGreyGifAsMade(bytes, width, height, pixels, made)) return 0;
        } else {
            if (!made(height)) return 0;
            bytes = bitmap::EncodeGreyBmp(width, height, pixels);
        }
    }
    return file->Publish(bytes, durability) ? 1 : 0;
}

}  // namespace platform
