/*
 * Turns a 512 × 512 8-bit bitmap by quarter turns and can cut out its central quarter. The checks
 * on the source run from the cheapest to the full pixel read, each with its own return code, and
 * the target is written only after all pixels are in memory. Requests that change nothing end in a
 * plain file copy.
 */
#include "archiveviewer/shell/preview_transform.h"

#include <fstream>
#include <vector>

#include "platform/bitmap/save_image.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace archiveviewer {

namespace {

constexpr int kSide = 512;
constexpr std::streamoff kPixelOffset = 1078;

// Little-endian value of n bytes, n at most 4: the bytes 42 4D give 0x4D42.
std::uint32_t Le(const unsigned char* b, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[i];
    return v;
}

}  // namespace

std::int32_t RotateZoomPreview(const std::string& source, const std::string& target, std::int32_t rotation,
                               bool zoom) {
    if (!zoom && rotation == 0) return platform::CopyFileTo(source, target, false) ? 1 : 10181;
    std::vector<std::uint8_t> s(std::size_t(kSide) * kSide);
    {
        std::ifstream in(platform::ResolvePath(source), std::ios::binary);
        if (!in || platform::IsFolder(source)) return 1015;
        // Zeroed first, so a file shorter than the header fails one of the comparisons below.
        unsigned char head[26] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        if (Le(head, 2) != 0x4D42 || Le(head + 10, 4) != kPixelOffset) return 1016;
        if (Le(head + 18, 4) != kSide || Le(head + 22, 4) != kSide) return 1017;
        in.seekg(kPixelOffset);
        if (!in.read(reinterpret_cast<char*>(s.data()), std::streamsize(s.size()))) return 10171;
    }
    // Reached only after the checks above, whereas rotation 0 without zoom copies a source of any
    // format. With zoom, a rotation outside 1 to 3 cuts without turning.
    if (!zoom && (rotation < 1 || rotation > 3)) return platform::CopyFileTo(source, target, false) ? 1 : 10182;
    // W is the picture turned: the central quarter with zoom, the whole without.
    const int n = zoom ? kSide / 2 : kSide, off = zoom ? kSide / 4 : 0, last = n - 1;
    // With zoom n is 256 and off is 128, so w(0, 0) reads s[128 * 512 + 128] and w(255, 255) reads
    // row 383, column 383.
    auto w = [&](int r, int c) { return s[std::size_t(r + off) * kSide + std::size_t(c + off)]; };
    std::vector<std::uint8_t> t(std::size_t(n) * std::size_t(n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            std::uint8_t v;
            switch (rotation) {
                // The last stored column becomes row 0. Stored rows run bottom up, so the right
                // edge lands at the bottom: a clockwise quarter turn on screen.
                case 1: v = w(c, last - r); break;
                case 2: v = w(last - r, last - c); break;
                case 3: v = w(last - c, r); break;
                default: v = w(r, c); break;
            }
            t[std::size_t(r) * std::size_t(n) + std::size_t(c)] = v;
        }
    }
    return platform::SaveImage(target, n, n, t, 0, platform::Durability::Cached) > 0 ? 1 : 1018;
}

}  // namespace archiveviewer
