#include "workstation/exambook/outside_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/sys/paths.h"

namespace exambook {

namespace {

constexpr long kFirstTagByte = 128;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::int64_t SizeOf(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// x.5 values go to the even neighbour, as the original arithmetic did.
std::size_t HalfToEven(double v) { return std::size_t(std::max(0.0, std::nearbyint(v))); }

}  // namespace

std::int32_t FindTagsValue(std::FILE* file, const std::array<std::uint8_t, 4>& tag) {
    const std::int64_t size = SizeOf(file);
    if (size < kFirstTagByte + 10) return -1;
    const std::int64_t last = size - 10;  // the last position a tag may start at
    constexpr std::size_t kBlock = 1 << 16;
    std::vector<std::uint8_t> block(kBlock + 10);
    for (std::int64_t from = kFirstTagByte; from <= last; from += kBlock) {
        // Each block carries the value bytes of a tag at its end.
        const std::size_t want = std::size_t(std::min<std::int64_t>(kBlock + 10, size - from));
        if (std::fseek(file, long(from), SEEK_SET) != 0 || std::fread(block.data(), 1, want, file) != want) return -1;
        const std::size_t starts = std::size_t(std::min<std::int64_t>(kBlock, last - from + 1));
        for (std::size_t p = 0; p < starts; ++p) {
            if (block[p] == tag[0] && std::memcmp(&block[p], tag.data(), 4) == 0)
                return std::int32_t(block[p + 8]) + 256 * std::int32_t(block[p + 9]);
        }
    }
    return -1;
}

std::string OutsideImageHeader() {
    std::string h(kOutsideHeaderSize, '\0');
    h.replace(0, 3, "IXO");
    Put32(h, 4, 32);
    Put32(h, 8, kOutsideHeaderSize);
    Put32(h, 12, 0);
    Put32(h, 16, kOutsideSide);
    Put32(h, 20, kOutsideSide);
    Put32(h, 24, 16);
    Put32(h, 28, kOutsideSide * 2);
    return h;
}

std::size_t OutsideLeftByte(std::size_t width) { return HalfToEven((4095.0 - 2.0 * double(width)) / 2.0); }

std::size_t OutsideTopRow(std::size_t height) { return HalfToEven((2047.0 - double(height)) / 2.0); }

std::uint16_t AcrValue(std::uint16_t v) { return std::uint16_t(std::nearbyint((65535.0 - double(v)) / 2.0)); }

OutsideRead ReadOutsideImage(const std::string& path, bool acr, std::string& image) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(platform::ResolvePath(path).c_str(), "rb"));
    if (!f) return OutsideRead::NotFound;
    const std::int32_t width = FindTagsValue(f.get(), kColumnsTag);
    if (width < 0) return OutsideRead::Bad;
    const std::int32_t height = FindTagsValue(f.get(), kRowsTag);
    if (height < 0) return OutsideRead::Bad;
    if (width > std::int32_t(kOutsideSide) || height > std::int32_t(kOutsideSide)) return OutsideRead::TooLarge;
    const std::int64_t size = SizeOf(f.get());
    const std::int64_t bytes = std::int64_t(width) * height * 2;
    if (width == 0 || height == 0 || bytes > size - kFirstTagByte) return OutsideRead::Bad;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bytes));
    if (std::fseek(f.get(), long(size - bytes), SEEK_SET) != 0 ||
        std::fread(pixels.data(), 1, pixels.size(), f.get()) != pixels.size())
        return OutsideRead::Bad;

    image = OutsideImageHeader();
    image.resize(kOutsideFileSize, '\0');
    const std::size_t rowBytes = std::size_t(width) * 2, left = OutsideLeftByte(std::size_t(width)),
                      top = OutsideTopRow(std::size_t(height));
    char* area = image.data() + kOutsideHeaderSize;
    for (std::size_t r = 0; r < std::size_t(height); ++r)
        std::memcpy(area + (r + top) * kOutsideSide * 2 + left, pixels.data() + r * rowBytes, rowBytes);
    if (acr) {
        for (std::size_t i = 0; i < kOutsideSide * kOutsideSide; ++i) {
            auto* p = reinterpret_cast<std::uint8_t*>(area + 2 * i);
            const std::uint16_t v = AcrValue(std::uint16_t(p[0] | (p[1] << 8)));
            p[0] = std::uint8_t(v & 0xFF);
            p[1] = std::uint8_t(v >> 8);
        }
    }
    return OutsideRead::Ok;
}

}  // namespace exambook
