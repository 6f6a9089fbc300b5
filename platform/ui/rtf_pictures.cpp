/*
 * Reads the size of a PNG, writes RGB pixels as a PNG, and converts an uncompressed DIB by
 * unpacking it to RGB and passing it to that same writer. DIB fields are little-endian and PNG
 * fields big-endian, hence the two sets of readers. Sizes and offsets taken from a DIB header are
 * checked against the bytes present before a pixel is read, and the pixel loop relies on those
 * checks.
 */
#include "platform/ui/rtf_pictures.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace platform::rtf {
namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1A\n";
// Larger pictures are not what a report holds; refusing them bounds the memory a damaged
// header can ask for.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

// Each byte goes through uint8_t first: a plain char may be signed, and 0xFF would otherwise
// spread ones over the higher bits. The caller must have checked that four bytes are there.
std::uint32_t ReadLe32(std::string_view s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}
std::uint16_t ReadLe16(std::string_view s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8);
}
std::uint32_t ReadBe32(std::string_view s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

void AppendBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

// A chunk is length, type, data, CRC. The length counts the data alone, while the CRC covers type
// and data, so `start` is taken after the length is written.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBe32(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
    AppendBe32(out, std::uint32_t(crc));
}

}  // namespace

std::optional<PixelSize> PngSize(std::string_view png) {
    // 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4).
    if (png.size() < 24 || png.substr(0, 8) != std::string_view(kPngSignature, 8) || png.substr(12, 4) != "IHDR")
        return std::nullopt;
    // The mask clears the top bit, so a damaged header cannot give a negative size.
    return PixelSize{int(ReadBe32(png, 16) & 0x7FFFFFFF), int(ReadBe32(png, 20) & 0x7FFFFFFF)};
}

std::string EncodePngRgb(const std::string& rgb, int width, int height) {
    std::string raw;
    std::size_t stride = std::size_t(width) * 3;
    raw.reserve((stride + 1) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        // PNG puts a filter byte before each row, which is why `raw` reserves stride + 1 per row.
        raw.push_back('\0');  // no filter
        raw.append(rgb, std::size_t(y) * stride, stride);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              uLong(raw.size()), 6);
    // compress2 has replaced the upper bound in packedSize with the length really written.
    packed.resize(packedSize);

    std::string header;
    AppendBe32(header, std::uint32_t(width));
    AppendBe32(header, std::uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    std::string out(kPngSignature, 8);
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", packed);
    AppendChunk(out, "IEND", "");
    return out;
}

std::optional<std::string> DibToPng(std::string_view dib, PixelSize& size) {
    if (dib.size() < 40) return std::nullopt;
    std::uint32_t headerSize = ReadLe32(dib, 0);
    if (headerSize < 40 || headerSize > dib.size()) return std::nullopt;
    std::int32_t width = std::int32_t(ReadLe32(dib, 4));
    std::int32_t height = std::int32_t(ReadLe32(dib, 8));
    int bits = ReadLe16(dib, 14);
    std::uint32_t compression = ReadLe32(dib, 16);
    std::uint32_t colorsUsed = ReadLe32(dib, 32);
    bool topDown = height < 0;
    // -INT32_MIN does not fit in 32 bits, so it is refused before the sign is turned.
    if (height == INT32_MIN) return std::nullopt;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxPixels) return std::nullopt;
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) return std::nullopt;

    // A colour count of 0 stands for the full palette of the depth, such as 16 entries for 4 bits.
    std::size_t paletteEntries = bits <= 8 ? (colorsUsed ? colorsUsed : 1u << bits) : 0;
    if (paletteEntries > 256) return std::nullopt;
    std::size_t paletteAt = headerSize;
    std::size_t pixelsAt = paletteAt + paletteEntries * 4;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
    // bytes.
    std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
    // Dividing the bytes left by the stride avoids a product of stride and height; the stride is
    // not 0 because width is at least 1.
    if (pixelsAt > dib.size() || (dib.size() - pixelsAt) / stride < std::size_t(height)) return std::nullopt;

    std::string rgb(std::size_t(width) * height * 3, '\0');
    for (int y = 0; y < height; ++y) {
        // A DIB with positive height stores its bottom row first, so y = 0 reads the last stored
        // row.
        std::size_t row = pixelsAt + stride * std::size_t(topDown ? y : height - 1 - y);
        char* out = rgb.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            std::size_t at;  // the pixel's blue, green, red
            if (bits <= 8) {
                std::size_t bitPos = std::size_t(x) * bits;
                unsigned byte = std::uint8_t(dib[row + bitPos / 8]);
                // The leftmost pixel sits in the high bits. With 4 bits and x = 1, bitPos is 4 and
                // the shift 8 - 4 - 4 = 0, giving the low half of the byte.
                unsigned index = (byte >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                // A short palette can leave an index without an entry; the first colour stands in
                // for it.
                if (index >= paletteEntries) index = 0;
                at = paletteAt + index * 4;
            } else {
                at = row + std::size_t(x) * (bits / 8);
            }
            out[x * 3] = dib[at + 2];
            out[x * 3 + 1] = dib[at + 1];
            out[x * 3 + 2] = dib[at];
        }
    }
    size = {width, height};
    return EncodePngRgb(rgb, width, height);
}

}  // namespace platform::rtf
