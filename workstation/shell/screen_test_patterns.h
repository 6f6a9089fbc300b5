#pragma once
// The monitor test pictures drawn into the 1024 × 1024 view: pixel (x, y) at y · 1024 + x.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace display {
class MainDisplay;
}

namespace shell {

inline constexpr int kViewSide = 1024;
inline constexpr std::size_t kViewBytes = std::size_t(kViewSide) * kViewSide;

// 120 grey squares of 40 × 40 pixels, the even levels 0 … 238 once each.
void FillGreyLevels120(std::span<std::uint8_t> view);
// A one-pixel checkerboard of 0 and 255 above and below a band of 128.
void FillGamma(std::span<std::uint8_t> view);
// One- and two-pixel line gratings, vertical and horizontal.
void FillResolution(std::span<std::uint8_t> view);
// The last 1,048,576 bytes of a test pattern file as 1024 rows, the last file row first;
// nullopt when the file is missing or shorter.
std::optional<std::vector<std::uint8_t>> ReadSpecialPattern(const std::string& file);
// A test picture in the main view, drawn through the current palette (the contrast step
// draws it, so it is drawn once).
void ShowTestPicture(display::MainDisplay& d, std::span<const std::uint8_t> view);
// The 1024 × 1024 pixels of an 8-bit bitmap after its header and palette (offset 1078), as
// they lie in the file; nullopt when the file is missing or shorter.
std::optional<std::vector<std::uint8_t>> ReadScreenTestBitmap(const std::string& file);

// A view shown from a buffer of `stride` columns, its top left pixel at (panX, panY):
// pixel (x, r) of the view is buffer pixel (panX + x, panY + r).
struct ShownView {
    std::span<std::uint8_t> buffer;
    int stride = kViewSide;
    int panX = 0, panY = 0;
};
// The grey levels of the view row under the point at y (row 1023 − y), drawn as a white
// curve on the baseline of row 50; the scanned row turns black.
void DrawTestProfile(const ShownView& view, int y);
// Column x of the view rows 0 … 1022 turned black.
void DrawTestLine(const ShownView& view, int x);

}  // namespace shell
