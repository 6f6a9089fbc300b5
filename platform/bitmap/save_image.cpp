/*
 * Checks a picture's arguments, picks GIF or BMP by the end of the name and writes the encoded
 * bytes. Grey pictures go through WriteGreyImage into a staged file, which SaveImage then
 * installs; colour pictures are encoded whole and handed to WriteFileAtomic. Every failure, from a
 * bad argument to a failed write, comes back as 0.
 */
#include "platform/bitmap/save_image.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/gif_encode.h"
#include "platform/sys/files.h"

namespace platform {

namespace {

// The name ends at the first zero byte, as in the library's C string.
std::string_view FileOf(std::string_view path) { return path.substr(0, std::min(path.find('\0'), path.size())); }

// Looks at the name up to its first zero byte, the same name the file is written under. Only A to
// Z are folded, so the locale plays no part.
bool EndsWithGif(std::string_view path) {
    path = FileOf(path);
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return ext[0] == '.' && lower(ext[1]) == 'g' && lower(ext[2]) == 'i' && lower(ext[3]) == 'f';
}

// Refuses sides below 1 before they are converted to an unsigned type, where they would become
// huge. More bytes than needed are accepted.
bool ArgumentsFit(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels, std::int32_t mode) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || (mode != 0 && mode != 1)) return false;
    const std::size_t bytesPerPixel = mode == 1 ? 3 : 1;
    return pixels.size() >= std::size_t(width) * std::size_t(height) * bytesPerPixel;
}

// A grey BMP whose rows need no padding is written from where its pixels lie.
bool WriteGreyBmp(StagedFile& file, std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels,
                  Durability durability) {
    // Width 30 needs 2 padding bytes a row, so the file is built whole; width 512 needs none, and
    // the header and pixels go out as two parts without a copy.
    if (width % 4 != 0) return file.Write(bitmap::EncodeGreyBmp(width, height, pixels), durability);
    const std::string head = bitmap::GreyBmpHead(width, height);
    // The second part is cut to width × height, as `pixels` may be longer.
    const std::string_view parts[] = {
        head, {reinterpret_cast<const char*>(pixels.data()), std::size_t(width) * std::size_t(height)}};
    return file.Write(parts, durability);
}

}  // namespace

std::int32_t SaveImage(std::string_view path, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> pixels, std::int32_t mode, Durability durability) {
    if (!ArgumentsFit(width, height, pixels, mode)) return 0;
    if (mode == 0) {
        StagedFile file(FileOf(path));
        // Install is reached only after a complete write.
        return WriteGreyImage(file, path, width, height, pixels, durability) == 1 && file.Install(durability) ? 1 : 0;
    }
    if (!EndsWithGif(path))
        return WriteFileAtomic(FileOf(path), bitmap::EncodeBgrBmp(width, height, pixels), durability) ? 1 : 0;
    const std::optional<std::string> gif = bitmap::EncodeBgrGif(width, height, pixels);
    return gif && WriteFileAtomic(FileOf(path), *gif, durability) ? 1 : 0;
}

// Here `path` only chooses the format; the bytes go into `file`. The arguments are checked again
// because this can be called without SaveImage.
std::int32_t WriteGreyImage(StagedFile& file, std::string_view path, std::int32_t width, std::int32_t height,
                            std::span<const std::uint8_t> pixels, Durability durability) {
    if (!ArgumentsFit(width, height, pixels, 0)) return 0;
    if (!EndsWithGif(path)) return WriteGreyBmp(file, width, height, pixels, durability) ? 1 : 0;
    const std::optional<std::string> gif = bitmap::EncodeGreyGif(width, height, pixels);
    return gif && file.Write(*gif, durability) ? 1 : 0;
}

}  // namespace platform
