/*
 * Shrinks a picture to 32 × 32 greys by averaging square blocks and writes it as an icon or a
 * bitmap. The three public functions differ in their source and block size; each hands MakeIcon a
 * function that yields one pixel, and MakeIcon deletes the old file, checks the name, collects the
 * pixels and writes. An icon is put together from two template files in the program folder with
 * the pixels between them. Nothing is kept between calls.
 */
#include "workstation/imagetools/drag_icons.h"

#include <array>
#include <functional>
#include <vector>

#include "core/file_helpers.h"
#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/save_image.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

constexpr int kIcon = 32;

enum class Target { Bitmap, Icon, Refused };

// The last three characters decide, without a look at the dot, and case counts: a path ending in
// "ICO" is refused.
Target TargetOf(const std::string& path) {
    if (path.size() < 3) return Target::Refused;
    const std::string tail = path.substr(path.size() - 3);
    if (tail == "bmp") return Target::Bitmap;
    if (tail == "ico") return Target::Icon;
    return Target::Refused;
}

std::uint8_t ClampRound(double mean) {
    if (mean < 0) mean = 0;
    if (mean > 255) mean = 255;
    return std::uint8_t(platform::RoundHalfEven(mean));
}

// Reads exactly `count` bytes of the file from `offset`; false when it cannot.
bool ReadExactly(const std::string& path, std::int64_t offset, void* buffer, std::int32_t count) {
    int h = core::OpenFileRead(path);
    if (h <= 0) return false;
    const bool ok =
        (offset == 0 || platform::FfSeekSet(h, offset) == 1) && platform::FfRead(h, buffer, count) == count;
    platform::FfClose(h);
    return ok;
}

bool WriteIcon(const std::string& appPath, const std::string& path,
               const std::array<std::uint8_t, 1024>& pixels) {
    std::array<std::uint8_t, kIconHeadBytes> head{};
    // The head is read before the output is created, so a missing template leaves no new file
    // behind.
    if (!ReadExactly(appPath + "\\ico32.beg", 0, head.data(), std::int32_t(head.size()))) return false;
    int out = core::CreateFileWrite(path);
    if (out <= 0) return false;
    bool ok = platform::FfWrite(out, head.data(), std::int32_t(head.size())) == std::int32_t(head.size());
    std::array<std::uint8_t, kIconMaskBytes> mask{};
    ok = ok && ReadExactly(appPath + "\\ico32.end", 0, mask.data(), std::int32_t(mask.size()));
    // The order of the writes is the icon's layout: 1086 bytes of head, 1024 pixels, 128 of mask,
    // 2238 in all. After a failure the remaining steps are skipped.
    ok = ok &&
         platform::FfWrite(out, pixels.data(), std::int32_t(pixels.size())) == std::int32_t(pixels.size());
    ok = ok && platform::FfWrite(out, mask.data(), std::int32_t(mask.size())) == std::int32_t(mask.size());
    // The output is closed even when a step before it failed, and a failing close makes the result
    // false too.
    ok = platform::FfClose(out) != 0 && ok;
    return ok;
}

// The common steps: delete, check the name, make each pixel from its block, write.
std::int32_t MakeIcon(const std::string& appPath, const std::string& path,
                      const std::function<std::uint8_t(int X, int Y)>& pixel) {
    core::DeleteFileForce(path);
    // The check comes after the deletion, so a refused name still loses its old file.
    const Target target = TargetOf(path);
    if (target == Target::Refused) return 0;
    std::array<std::uint8_t, kIcon * kIcon> pixels{};
    for (int Y = 0; Y < kIcon; ++Y)
        for (int X = 0; X < kIcon; ++X) {
            const std::uint8_t grey = pixel(X, Y);
            pixels[std::size_t(Y) * kIcon + std::size_t(X)] =
                target == Target::Icon ? IconGreyLevel(grey) : grey;
        }
    if (target == Target::Bitmap) return platform::SaveImage(path, kIcon, kIcon, pixels, 0) >= 1 ? 1 : 0;
    return WriteIcon(appPath, path, pixels) ? 1 : 0;
}

// The mean of a block of a view, clamped, rounded and mapped through the lookup table.
std::uint8_t BlockGrey(const PictureViews& v, std::span<const std::uint8_t> view, int side, std::int64_t x0,
                       std::int64_t y0, int block) {
    std::int64_t sum = 0;
    for (int b = 0; b < block; ++b)
        for (int a = 0; a < block; ++a) sum += PictureViews::At(view, side, x0 + a, y0 + b);
    // The table is applied to the mean, not to each sample, so a block costs one lookup.
    return v.DisplayLut[ClampRound(double(sum) / double(block * block))];
}

}  // namespace

std::uint8_t IconGreyLevel(std::uint8_t grey) {
    static constexpr std::array<std::uint8_t, 8> kLevels = {0, 36, 73, 109, 146, 182, 219, 255};
    // Below 36 the level is 0; from there each step is 32 greys wide. 67 gives index 1 (36), 68
    // gives index 2 (73), and 255 gives 219 / 32 + 1 = 7, the last entry.
    return grey < 36 ? 0 : kLevels[std::size_t((grey - 36) / 32 + 1)];
}

std::int32_t СоздатьИконку(const PictureViews& v, const std::string& appPath, const std::string& path) {
    return MakeIcon(appPath, path, [&v](int X, int Y) {
        // 32 blocks of 32 cover 1024 pixels: the whole view, or the panned window of the 2048-wide
        // one.
        if (v.FullResolutionUsable())
            return BlockGrey(v, v.ViewBuffer2048, 2048, std::int64_t(v.PanColumn()) + 32 * X,
                             std::int64_t(v.PanRow()) + 32 * Y, 32);
        return BlockGrey(v, v.ViewBuffer1024, 1024, 32 * X, 32 * Y, 32);
    });
}

std::int32_t СоздатьИконкуДляМаленькойКартинки(const PictureViews& v, const std::string& appPath,
                                               const std::string& path) {
    return MakeIcon(appPath, path,
                    [&v](int X, int Y) { return BlockGrey(v, v.ViewBuffer512, 512, 16 * X, 16 * Y, 16); });
}

std::int32_t СоздатьИконкуЛупы(const std::string& appPath, const std::string& path) {
    std::vector<std::uint8_t> loupe(256 * 256);
    if (!ReadExactly(appPath + "\\Temp\\sm.bmp", std::int64_t(platform::bitmap::kGreyPixelsAt), loupe.data(),
                     std::int32_t(loupe.size()))) {
        // MakeIcon is not reached on this path, so the old file has to be deleted here.
        core::DeleteFileForce(path);
        return 0;
    }
    return MakeIcon(appPath, path, [&loupe](int X, int Y) {
        int sum = 0;
        for (int b = 0; b < 8; ++b)
            for (int a = 0; a < 8; ++a) sum += loupe[std::size_t(8 * Y + b) * 256 + std::size_t(8 * X + a)];
        // No lookup table here: the loupe's pixels have been through it already.
        return ClampRound(double(sum) / 64.0);
    });
}

}  // namespace imagetools
