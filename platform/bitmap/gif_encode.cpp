/*
 * Turns bottom-up pictures into GIF bytes held in a string. The two public functions check the
 * sides and the byte count, then reduce the picture to one palette index a pixel. Encode hands
 * palette and rows to giflib, which passes its output piece by piece to Collect. Any giflib
 * failure gives an empty result, never a partial file.
 */
#include "platform/bitmap/gif_encode.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::bitmap {

namespace {

// giflib takes a count other than `size` as a failed write. UserData is the string given to
// EGifOpen.
int Collect(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), std::size_t(size));
    return size;
}

// The sides are checked first, so the conversions never see a negative number; the product is
// taken in size_t because 65535 × 65535 × 3 overflows an int.
bool Fits(int width, int height, std::size_t have, std::size_t bytesPerPixel) {
    return width > 0 && height > 0 && width <= 65535 && height <= 65535 &&
           have >= std::size_t(width) * std::size_t(height) * bytesPerPixel;
}

// `indexes` holds the rows bottom-up; GIF stores them top-down.
std::optional<std::string> Encode(int width, int height, const std::uint8_t* indexes,
                                  const std::vector<GifColorType>& colours) {
    // The colour map always has 256 entries; unused ones stay black. `colours` must not hold more
    // than 256.
    std::array<GifColorType, 256> table{};
    std::copy(colours.begin(), colours.end(), table.begin());
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, Collect, &error);
    if (!gif) return std::nullopt;
    // Closes the encoder on every early return. It is declared after `out`, so it runs while the
    // string that the close still writes to exists.
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            int ignored = 0;
            if (gif) EGifCloseFile(gif, &ignored);
        }
    } closer{gif};
    // Must come before the screen descriptor, which writes the signature.
    EGifSetGifVersion(gif, true);
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(256, table.data()),
                                                                          GifFreeMapObject);
    if (!map || EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return std::nullopt;
    for (int y = height - 1; y >= 0; --y) {
        auto* row = const_cast<GifPixelType*>(indexes + std::size_t(y) * std::size_t(width));
        if (EGifPutLine(gif, row, width) == GIF_ERROR) return std::nullopt;
    }
    // Closed by hand because the close writes the end of the file: only then is `out` complete,
    // and a failure there must count.
    const int closed = EGifCloseFile(gif, &error);
    closer.gif = nullptr;  // freed by the close, whatever it returned
    if (closed == GIF_ERROR) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> EncodeGreyGif(int width, int height, std::span<const std::uint8_t> pixels) {
    if (!Fits(width, height, pixels.size(), 1)) return std::nullopt;
    std::vector<GifColorType> grey(256);
    // Entry i is grey level i, so the pixels serve as indexes unchanged.
    for (int i = 0; i < 256; ++i) grey[std::size_t(i)] = {GifByteType(i), GifByteType(i), GifByteType(i)};
    return Encode(width, height, pixels.data(), grey);
}

std::optional<std::string> EncodeBgrGif(int width, int height, std::span<const std::uint8_t> pixels) {
    if (!Fits(width, height, pixels.size(), 3)) return std::nullopt;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> indexes(n);
    std::vector<GifColorType> colours;
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    bool exact = true;
    for (std::size_t i = 0; i < n && exact; ++i) {
        const std::uint8_t* p = pixels.data() + 3 * i;
        const std::uint32_t key = p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        auto it = seen.find(key);
        if (it == seen.end()) {
            // Exactly 256 colours still fit; the 257th gives up the exact palette, and the indexes
            // filled so far are all overwritten below.
            if (colours.size() == 256) {
                exact = false;
                break;
            }
            it = seen.emplace(key, std::uint8_t(colours.size())).first;
            // Pixels are blue, green, red; giflib's entries are red, green, blue.
            colours.push_back({p[2], p[1], p[0]});
        }
        indexes[i] = it->second;
    }
    if (!exact) {
        colours.clear();
        // Blue runs fastest, then green, then red; the index formula below depends on this order.
        // The 252 entries fit the palette.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back({GifByteType(r * 51), GifByteType(g * 255 / 6), GifByteType(b * 51)});
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* p = pixels.data() + 3 * i;
            // Rounds each channel to its nearest step. Blue 100, green 128, red 200 give b = 2, g
            // = 3, r = 4, so index (4 × 7 + 3) × 6 + 2 = 188, the colour red 204, green 127, blue
            // 102.
            const int r = (p[2] + 25) / 51, g = (p[1] * 6 + 127) / 255, b = (p[0] + 25) / 51;
            indexes[i] = std::uint8_t((r * 7 + g) * 6 + b);
        }
    }
    return Encode(width, height, indexes.data(), colours);
}

}  // namespace platform::bitmap
