#include "tools/install-images/test_pattern.h"

#include <algorithm>

namespace tools {

namespace {

constexpr int N = kPatternSide;

struct Canvas {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(std::size_t(N) * N, 128);
    void Rect(int x0, int y0, int w, int h, std::uint8_t v) {
        for (int y = std::max(0, y0); y < std::min(N, y0 + h); ++y)
            std::fill_n(px.begin() + std::ptrdiff_t(y) * N + std::max(0, x0), std::max(0, std::min(N, x0 + w) - std::max(0, x0)), v);
    }
    void Frame(int x0, int y0, int w, int h, std::uint8_t v) {
        Rect(x0, y0, w, 1, v);
        Rect(x0, y0 + h - 1, w, 1, v);
        Rect(x0, y0, 1, h, v);
        Rect(x0 + w - 1, y0, 1, h, v);
    }
    // Lines of `width` pixels, alternating black and white, vertical or horizontal.
    void Bars(int x0, int y0, int size, int width, bool vertical) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                px[std::size_t(y0 + y) * N + std::size_t(x0 + x)] = ((vertical ? x : y) / width) % 2 ? 255 : 0;
    }
    // Six bar patches (1, 2, 3 pixels; vertical and horizontal), two rows of three.
    void BarGroup(int x0, int y0) {
        for (int w = 1; w <= 3; ++w) {
            Bars(x0 + (w - 1) * 26, y0, 24, w, true);
            Bars(x0 + (w - 1) * 26, y0 + 26, 24, w, false);
        }
    }
};

}  // namespace

std::vector<std::uint8_t> DrawTestPattern() {
    Canvas c;
    for (int i = 0; i <= 10; ++i) {  // the grid, every tenth of the side
        const int at = std::min(N - 1, i * N / 10);
        c.Rect(at, 0, 1, N, 200);
        c.Rect(0, at, N, 1, 200);
    }
    c.Frame(0, 0, N, N, 255);
    c.Frame(2, 2, N - 4, N - 4, 255);
    // Eleven steps, 0 … 100 % in 10 % steps, above and (reversed) below the centre.
    for (int s = 0; s <= 10; ++s) {
        const std::uint8_t v = std::uint8_t((255 * s + 5) / 10);
        c.Rect(160 + s * 64, 260, 64, 96, v);
        c.Rect(160 + (10 - s) * 64, 668, 64, 96, v);
    }
    c.Frame(158, 258, 708, 100, 0);  // outlined, so the 50 % step stands out from the ground
    c.Frame(158, 666, 708, 100, 255);
    // Low-contrast patches: 5 % inside black, 95 % inside white.
    c.Rect(352, 420, 140, 184, 0);
    c.Rect(386, 466, 72, 92, 13);
    c.Rect(532, 420, 140, 184, 255);
    c.Rect(566, 466, 72, 92, 242);
    c.BarGroup(473, 856);
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{N - 118, 40}, std::pair{40, N - 90}, std::pair{N - 118, N - 90}})
        c.BarGroup(x, y);
    return std::move(c.px);
}

}  // namespace tools
