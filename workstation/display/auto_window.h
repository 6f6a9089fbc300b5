#pragma once
// The automatic display window from the histogram: the tails cut off a 65536-bin
// histogram, its smoothed 1024-point curve (point k stands for 64·k … 64·k + 63), and the
// search for the upper end of the useful signal below the air.
#include <array>
#include <cstdint>
#include <span>

namespace display {

using Curve = std::array<double, 1024>;

inline constexpr std::int32_t kTailDivisor = 100000;

// The lowest value that occurs; 0 for an empty histogram.
void НайтиМинимум(std::span<const std::int32_t> histogram, std::int32_t& value);

// true when both tails were found; the top tail of `h` is then cleared. On false nothing is
// changed (the caller reports "Error output").
bool HistogramDisplayCurve(std::span<std::int32_t> h, std::int32_t tailDivisor, Curve& q, Curve& r);

// 1 with low ≤ high, or -1; low and high hold whatever the search wrote last.
std::int32_t HistogramSignalRange(std::span<const std::int32_t> h, const Curve& q, std::int32_t tailDivisor,
                                  std::int32_t emissionPercent, std::int32_t& low, std::int32_t& high,
                                  std::int32_t edgeDrop, std::int32_t ratio);

// The histogram window's curve: `scale` counts per row (0 asks for a fitting one);
// returns HistogramScale, at least 1.
std::int32_t HistogramScaledCurve(std::span<const std::int32_t> h, double& scale, Curve& w, Curve& r);

}  // namespace display
