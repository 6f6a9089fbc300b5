#pragma once
// The transform to standard: a dark and a bright reference of the view mapped linearly onto
// the grey levels 51 and 204, with the two references marked in the view.
#include <cstdint>
#include <span>
#include <string_view>

namespace viewers {

// Refused when the bright reference is not at least this much above the dark one.
inline constexpr int kTransformMinimumDifference = 50;
inline constexpr std::string_view kTransformRefusal = "Second point color - first point color < 50!";

// The mean of the 5 × 5 pixels around a view pixel that lie inside the view, rounded half to even.
std::int32_t MeanAround(std::span<const std::uint8_t> view, int x, int y);

// 1 when the view was mapped, −1 (view unchanged) when refused.
std::int32_t ПреобразоватьКартинку(std::span<std::uint8_t> view, int x1, int y1, int c1, int x2, int y2, int c2);

}  // namespace viewers
