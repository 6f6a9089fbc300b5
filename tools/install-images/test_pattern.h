#pragma once
// The special screen test's picture, 1024 × 1024 grey values of 8 bits, rows from the top:
// a 10 % grid on mid grey, an outer border, eleven grey steps from black to white around
// the centre, the 0/5 % and 95/100 % low-contrast patches, and bar groups of one, two and
// three pixels in both directions at the centre and in the four corners, so a monitor's
// grey scale, contrast near black and white, and sharpness show at one glance.
#include <cstdint>
#include <vector>

namespace tools {

inline constexpr int kPatternSide = 1024;

std::vector<std::uint8_t> DrawTestPattern();

}  // namespace tools
