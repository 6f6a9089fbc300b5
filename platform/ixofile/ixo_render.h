#pragma once
// Pixel work on the 2048 × 2048 image in memory: the display window, rendering into 8-bit
// views, histograms, rotation and reduction. No file work.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform::ixo {

// The one display curve of every program: linear through the window, clamped, in integer
// fixed point so that every machine and every code path gives the same levels:
//   span = high − low; s = the largest shift up to 23 for which m = round(255 · 2^s / span)
//   (halves up) stays below 2^16;
//   v ≤ low → 0, v ≥ high → 255, else min(255, ((v − low) · m + 2^(s − 1)) >> s).
// That is the nearest level to 255 · (v − low) / span, halves going up, to within 1/256 of
// a level for windows up to 65535 wide. Needs low < high.
class WindowLut {
  public:
    // The curve in the 16-bit form the vector code evaluates:
    //   t = min(max(v + plus − minus, 0), top), level = (((t << pre) · m) >> 16 + round) >> post
    // which equals the formula above. `in16Bits` is false for windows where t needs more
    // than 16 bits (low < 0 and wider than 65535); the table alone serves those.
    struct Curve {
        std::uint16_t plus = 0, minus = 0, top = 0, m = 0, round = 0;
        int pre = 0, post = 1;
        bool in16Bits = false;
    };

    void Build(std::int32_t low, std::int32_t high);
    bool Matches(std::int32_t low, std::int32_t high) const { return built_ && low == low_ && high == high_; }
    const std::uint8_t* data() const { return table_.data(); }
    const Curve& curve() const { return curve_; }

  private:
    std::array<std::uint8_t, 65536> table_{};
    Curve curve_;
    std::int32_t low_ = 0, high_ = 0;
    bool built_ = false;
};

// The instruction sets the pixel loops are written for. Calls without one use the best this
// processor has; every set gives the same results (the tests compare them all).
enum class PixelIsa { kPlain, kSse2, kAvx2 };
std::vector<PixelIsa> SupportedIsas();  // on this processor, kPlain first

// Renders the image reduced by k (1, 2, 4 or 8) into (2048/k)² bytes, bottom row first:
// each view pixel is the mean of its k × k block (halves going up) through the window.
// The bands of the image are shared with the helper threads (ixo_team.h).
void RenderView(const std::uint16_t* pixels, int k, const WindowLut& lut, std::uint8_t* out);
void RenderView(const std::uint16_t* pixels, int k, const WindowLut& lut, std::uint8_t* out, PixelIsa isa);
// The same for image rows firstRow … firstRow + rowCount − 1 alone (multiples of k, within
// the image), given at `rows`: their view rows go to their places in the whole view at `out`.
// An image read a band at a time is so rendered without ever being held whole.
void RenderViewBand(const std::uint16_t* rows, int firstRow, int rowCount, int k, const WindowLut& lut,
                    std::uint8_t* out);
void RenderViewBand(const std::uint16_t* rows, int firstRow, int rowCount, int k, const WindowLut& lut,
                    std::uint8_t* out, PixelIsa isa);

// The means of every k × k block of the image for k = 2, 4 and 8 (halves going up), rows
// from the top edge: what the reduced views are made of before the window. They are filled
// a band at a time while the image is read, each band while it is still in the processor's
// cache, so that a render of a reduced view reads these small planes instead of the 8 MiB
// of pixels again. Rendered through the same curve they give exactly what RenderView gives.
class ViewMeans {
  public:
    ViewMeans() = default;
    ViewMeans(const ViewMeans&) = delete;  // the plane pointers lie in its own storage
    ViewMeans& operator=(const ViewMeans&) = delete;

    // Trades planes with `other`: the means of an image read elsewhere become these.
    void Swap(ViewMeans& other) noexcept {
        storage_.swap(other.storage_);  // the planes stay where they are
        std::swap(m2_, other.m2_);
        std::swap(m4_, other.m4_);
        std::swap(m8_, other.m8_);
        std::swap(complete_, other.complete_);
    }
    // Allocates the planes, once: before rows are added.
    void Reserve();
    // Image rows firstRow … firstRow + rowCount − 1 (multiples of 8), given at `rows`. Calls
    // for different rows may run at the same time.
    void AddRows(const std::uint16_t* rows, int firstRow, int rowCount);
    void AddRows(const std::uint16_t* rows, int firstRow, int rowCount, PixelIsa isa);
    // All of an image held whole, its bands shared with the helper threads.
    void Build(const std::uint16_t* pixels);
    // The planes hold the image once every row has been added; any change of the pixels
    // makes them stale until they are built again.
    void SetComplete(bool complete) { complete_ = complete; }
    bool Complete() const { return complete_; }
    const std::uint16_t* Plane(int k) const;

  private:
    // One block for the three planes, each on whole cache lines: the vector loops write
    // them past the cache.
    std::vector<std::uint16_t> storage_;
    std::uint16_t *m2_ = nullptr, *m4_ = nullptr, *m8_ = nullptr;
    bool complete_ = false;
};

// The reduced view of k (2, 4 or 8) from complete planes, as RenderView gives it.
void RenderView(const ViewMeans& means, int k, const WindowLut& lut, std::uint8_t* out);
void RenderView(const ViewMeans& means, int k, const WindowLut& lut, std::uint8_t* out, PixelIsa isa);

// Counts of each value in the rectangle (clipped to the image; rows from the top edge).
// All 65536 counters are set.
void CalcHistogram(const std::uint16_t* pixels, int left, int top, int width, int height,
                   std::int32_t* counts);

// Turns the image clockwise by `quarterTurns` × 90° into `out` (not the same buffer).
void RotateQuarter(const std::uint16_t* pixels, int quarterTurns, std::uint16_t* out);
void RotateQuarter(const std::uint16_t* pixels, int quarterTurns, std::uint16_t* out, PixelIsa isa);

// The reduced 1024 × 1024 form: mean of each 2 × 2 block, halves going up.
void ReduceHalf(const std::uint16_t* pixels, std::uint16_t* out);
void ReduceHalf(const std::uint16_t* pixels, std::uint16_t* out, PixelIsa isa);

}  // namespace platform::ixo
