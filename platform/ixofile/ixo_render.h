#pragma once
// Pixel work on the 2048 × 2048 image in memory: the display window, rendering into 8-bit
// views, histograms, rotation and reduction. Plain loops over one buffer; no file work.
#include <array>
#include <cstdint>
#include <span>

namespace platform::ixo {

// The one display curve of every program: linear through the window, clamped.
//   v ≤ low → 0, v ≥ high → 255, else (255 · (v − low) + (high − low) / 2) / (high − low)
// in integers, that is the nearest level with halves going up. Needs low < high.
class WindowLut {
  public:
    void Build(std::int32_t low, std::int32_t high);
    bool Matches(std::int32_t low, std::int32_t high) const { return built_ && low == low_ && high == high_; }
    const std::uint8_t* data() const { return table_.data(); }

  private:
    std::array<std::uint8_t, 65536> table_{};
    std::int32_t low_ = 0, high_ = 0;
    bool built_ = false;
};

// Renders the image reduced by k (1, 2, 4 or 8) into (2048/k)² bytes, bottom row first:
// each view pixel is the mean of its k × k block (halves going up) through the window.
void RenderView(const std::uint16_t* pixels, int k, const WindowLut& lut, std::uint8_t* out);

// Counts of each value in the rectangle (clipped to the image; rows from the top edge).
// All 65536 counters are set.
void CalcHistogram(const std::uint16_t* pixels, int left, int top, int width, int height,
                   std::int32_t* counts);

// Turns the image clockwise by `quarterTurns` × 90° into `out` (not the same buffer).
void RotateQuarter(const std::uint16_t* pixels, int quarterTurns, std::uint16_t* out);

// The reduced 1024 × 1024 form: mean of each 2 × 2 block, halves going up.
void ReduceHalf(const std::uint16_t* pixels, std::uint16_t* out);

}  // namespace platform::ixo
