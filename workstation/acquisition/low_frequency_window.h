#pragma once
// Two optional rewrites of a freshly saved image: the low-frequency equalisation, which
// moves and stretches the values into a working range and sets the window from the tails
// of the result, and the corner fill, which paints four triangular corners with one value.
// Both work in the image library's context 0 and save it over the image file safely.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workstation/display/window_level.h"

namespace acquisition {

inline constexpr std::size_t kWorkBufferBytes = 8388608;  // 2048 rows of 4096 bytes

// Steps of the range after the first tail window (low, high with divisors 10000): a shift
// of the values down to low 1000, a halving above 32768, then a stretch of a narrow range.
struct LffRangePlan {
    std::int32_t shift = 0;  // added to every value (0: none)
    bool halve = false;
    std::int32_t stretch = 1;  // 1: none
    std::int32_t low = 0, high = 0;
};
LffRangePlan PlanLffRange(std::int32_t low, std::int32_t high);

// The final window from the second tail window: widened by `emission` percent each way,
// never negative, and at least 10 wide when the limits crossed.
void EmissionWindow(std::int32_t& low, std::int32_t& high, std::int32_t emission);

struct LffInputs {
    std::string imagePath;
    std::string parkingPath;  // <AppPath>\pure.ixo
    std::int32_t saveEditMaxMin = 0;
    std::int32_t koeffS = 100, apert = 100;
    std::int32_t square = 0;    // margin in pixels of the second histogram
    std::int32_t emission = 0;  // percent
};
// Returns the result of the last library call; `w` gets the new window.
std::int32_t MakeLowFrequencyWindow(const LffInputs& in, std::vector<std::uint8_t>& work,
                                    std::span<std::int32_t> histogram, display::DisplayWindow& w);

// Corner percent → triangle leg in pixels; 0 when no fill is to run (0, negative, or 100
// and more, where the legs would leave the image).
std::int32_t CornerLegPixels(std::int32_t percent);
// Row j (j = 0 … n) within n of the first or last row gets its first and last n − j pixels
// set to value × 257.
void FillCorners(std::span<std::uint8_t> work, std::int32_t n, std::uint8_t value);
std::int32_t FillImageCorners(const std::string& imagePath, const std::string& parkingPath,
                              std::int32_t saveEditMaxMin, std::int32_t percent, std::uint8_t value,
                              std::vector<std::uint8_t>& work);

}  // namespace acquisition
