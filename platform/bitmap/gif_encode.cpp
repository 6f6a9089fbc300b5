#include "platform/bitmap/gif_encode.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace platform::bitmap {

namespace {

int AppendOutput(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(n));
    return n;
}

// `indexes` holds the rows bottom-up; GIF stores them top-down.
std::optional<std::string> Encode(int width, int height, const std::vector<GifByteType>& indexes,
                                  const std::vector<GifColorType>& colours) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendOutput, &error);
    if (!gif) return std::nullopt;
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    bool ok = map != nullptr;
    if (ok) {
        for (std::size_t i = 0; i < 256; ++i)
            map->Colors[i] = i < colours.size() ? colours[i] : GifColorType{0, 0, 0};
        ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    }
    std::vector<GifByteType> line(static_cast<std::size_t>(width));
    for (int y = height - 1; ok && y >= 0; --y) {
        std::copy_n(indexes.begin() + std::ptrdiff_t(y) * width, width, line.begin());
        ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (map) GifFreeMapObject(map);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> EncodeGreyGif(int width, int height, std::span<const std::uint8_t> pixels) {
    std::vector<GifColorType> grey(256);
    for (int i = 0; i < 256; ++i)
        grey[std::size_t(i)] = GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
    std::vector<GifByteType> indexes(pixels.begin(), pixels.begin() + std::ptrdiff_t(width) * height);
    return Encode(width, height, indexes, grey);
}

std::optional<std::string> EncodeBgrGif(int width, int height, std::span<const std::uint8_t> pixels) {
    const std::size_t n = std::size_t(width) * std::size_t(height);
    std::vector<GifByteType> indexes(n);
    std::vector<GifColorType> colours;
    std::unordered_map<std::uint32_t, GifByteType> seen;
    bool exact = true;
    for (std::size_t i = 0; i < n && exact; ++i) {
        const std::uint8_t* p = pixels.data() + 3 * i;
        const std::uint32_t key = p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        auto it = seen.find(key);
        if (it == seen.end()) {
            if (colours.size() == 256) {
                exact = false;
                break;
            }
            it = seen.emplace(key, GifByteType(colours.size())).first;
            colours.push_back(GifColorType{p[2], p[1], p[0]});
        }
        indexes[i] = it->second;
    }
    if (!exact) {
        colours.clear();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back(
                        GifColorType{GifByteType(r * 51), GifByteType(g * 255 / 6), GifByteType(b * 51)});
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* p = pixels.data() + 3 * i;
            const int r = (p[2] + 25) / 51, g = (p[1] * 6 + 127) / 255, b = (p[0] + 25) / 51;
            indexes[i] = GifByteType((r * 7 + g) * 6 + b);
        }
    }
    return Encode(width, height, indexes, colours);
}

}  // namespace platform::bitmap
