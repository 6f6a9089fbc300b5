#pragma once
// The small marks burned into the display views at the measurement clicks: a plus of nine
// pixels with arms of two and a filled 5 × 5 square. Views are square, indexed (column,
// row) with rows bottom first; display line y is row side − 1 − y. Pixels outside the view
// are left out.
#include <cstdint>
#include <span>

namespace imagetools {

// Plus at view point (x, y) of the 1024 × 1024 view.
void НарисоватьКрест(std::span<std::uint8_t> view, float x, float y, std::uint8_t value);
// Plus at view point (x, y) of the full-resolution view showing the 2048 × 2048 buffer from
// column panX and bottom-up row panY.
void НарисоватьКрестПриУвеличении(std::span<std::uint8_t> full, float panX, float panY, float x, float y,
                                 std::uint8_t value);
// Square centred at view point (x, y) of the 1024 × 1024 view.
void НарисоватьКвадрат(std::span<std::uint8_t> view, float x, float y, std::uint8_t value);

// The value a click burns: light on dark parts of the shown picture, dark on light ones.
inline std::uint8_t MarkValue(std::uint8_t shownGrey) { return shownGrey < 129 ? 255 : 0; }

}  // namespace imagetools
