#pragma once
// Rewriting the pixel values of an examination's image file in place: halving them, or
// scaling them by the organ program's divisor or multiplier, with the stored display window
// scaled alike. The file is read and written as stored (its rotation still applies
// afterwards) and replaced safely: a failed rewrite leaves the old file and the window.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "workstation/display/window_level.h"

namespace acquisition {

// v / 2, v / factor (mode 1) or v × factor limited to 65535 (mode 2); halves to even.
std::uint16_t HalvedValue(std::uint16_t v);
std::uint16_t ScaledValue(std::uint16_t v, std::int32_t mode, std::int32_t factor);
// The window that goes with the rewritten pixels.
void HalveWindow(display::DisplayWindow& w);
// Whether a new image's values are halved: the centre of its window, taken exactly, lies
// above 32700.
bool WindowCentreTooHigh(const display::DisplayWindow& w);
void ScaleWindow(display::DisplayWindow& w, std::int32_t mode, std::int32_t factor);

// <WorkPath>\IXO\<ExamId>.ixo.
std::string ExamImagePath(const core::AppContext& ctx, std::string_view examId);

// Both return true when the file was rewritten; the window is then stored in the file, and
// the file is the current image again (mode 1).
bool HalveImageValues(const core::AppContext& ctx, std::string_view examId, display::DisplayWindow& w);
// False, touching nothing, when the organ program gives no factor.
bool ScaleImageValues(const core::AppContext& ctx, std::string_view examId, std::int32_t exam,
                      std::int32_t projection, display::DisplayWindow& w);

}  // namespace acquisition
