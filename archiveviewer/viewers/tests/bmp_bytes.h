#pragma once
// Bitmap files as tests lay them down: a header the test chooses field by field.
#include <cstdint>
#include <string>

namespace viewers::test {

struct BmpFields {
    std::int32_t width = 4, height = 4;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t pixelsAt = 1078;
    std::uint32_t infoSize = 40;
};

inline void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xff);
}

// The header and palette, then each stored row filled with its row number + 1.
inline std::string BmpBytes(const BmpFields& f, bool pixels = true) {
    std::string b(1078, '\0');
    b[0] = 'B', b[1] = 'M';
    Put32(b, 10, f.pixelsAt);
    Put32(b, 14, f.infoSize);
    Put32(b, 18, std::uint32_t(f.width));
    Put32(b, 22, std::uint32_t(f.height));
    b[26] = 1;
    b[28] = char(f.bits);
    Put32(b, 30, f.compression);
    if (!pixels) return b;
    const std::size_t row = (std::size_t(f.width > 0 ? f.width : 0) + 3) / 4 * 4;
    const int rows = f.height < 0 ? -f.height : f.height;
    for (int i = 0; i < rows; ++i) b.append(row, char(i + 1));
    Put32(b, 2, std::uint32_t(b.size()));
    return b;
}

}  // namespace viewers::test
