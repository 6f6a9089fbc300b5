#pragma once
// The density profile: the display view's values along a line as a 512 × 200 chart of
// 24-bit pixels (blue, green, red; rows bottom first), with its axes and ticks, the red
// curve, its joins and the two end marks.
#include <cstdint>
#include <span>
#include <vector>

namespace imagetools {

inline constexpr int kProfileWidth = 512, kProfileHeight = 200, kProfileRowBytes = kProfileWidth * 3;

struct ProfileChart {
    enum Status { Built, ZeroLength, TooLong, TooShort } status = Built;
    std::vector<std::uint8_t> bytes;  // kProfileRowBytes × kProfileHeight when built
};

// The chart of the 1024 × 1024 view (rows bottom first) along (x1, y1)–(x2, y2) in view
// pixels. Lines longer than 511 pixels are refused; one of 1 to 4 has no end mark and
// gives TooShort. Samples outside the view read as 0.
ProfileChart BuildProfileChart(std::span<const std::uint8_t> view, float x1, float y1, float x2, float y2);

// The empty chart: white with its axes and ticks.
std::vector<std::uint8_t> EmptyProfileChart();

}  // namespace imagetools
