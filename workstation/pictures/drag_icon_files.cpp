#include "workstation/pictures/drag_icon_files.h"

#include <cstdint>

namespace pictures {

namespace {

void Put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

constexpr std::uint32_t kPixelBytes = 32 * 32, kMaskBytes = 32 * 4, kColours = 256;

}  // namespace

std::string IconHeadBytes() {
    std::string s;
    // Icon directory with one entry.
    Put16(s, 0);
    Put16(s, 1);
    Put16(s, 1);
    // The entry: 32 × 32, 256 colours, 1 plane, 8 bits, the image right after the entry.
    s.push_back(char(32));
    s.push_back(char(32));
    s.push_back(0);
    s.push_back(0);
    Put16(s, 1);
    Put16(s, 8);
    Put32(s, 40 + kColours * 4 + kPixelBytes + kMaskBytes);
    Put32(s, 6 + 16);
    // Bitmap header: the height counts the pixels and the mask.
    Put32(s, 40);
    Put32(s, 32);
    Put32(s, 64);
    Put16(s, 1);
    Put16(s, 8);
    Put32(s, 0);
    Put32(s, kPixelBytes + kMaskBytes);
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, kColours);
    Put32(s, 0);
    // Colour table: index i is grey i, so the eight levels show as themselves.
    for (std::uint32_t i = 0; i < kColours; ++i) {
        s.push_back(char(i));
        s.push_back(char(i));
        s.push_back(char(i));
        s.push_back(0);
    }
    return s;
}

std::string IconMaskBytes() { return std::string(kMaskBytes, char(0)); }

}  // namespace pictures
