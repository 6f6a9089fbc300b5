#pragma once
// The loupe picture computed from the displayed picture: one pipeline for each set of
// ticked options (smoothing alone, structure filter, normalisation, twofold or fourfold
// enlargement and their combinations). Plain functions on byte pictures, so that the
// loupe window and the benchmarks run the same code.
#include <cstdint>
#include <functional>

#include "workstation/display/loupe_filters.h"

namespace display {

struct LoupeOptions {
    bool zoom = false, zoom1 = false;  // Check_Zoom, Check_Zoom1
    bool contrast = false;             // Check_Contrast, "Норм"
    bool structure = false;            // Check_HF, "Структ"
};

// The structure filter over view columns x0 … x1 and rows y0 … y1 (from the bottom) into
// `out`; it warns itself when it reaches outside and leaves the rest of `out` as it was.
using LoupeSharpen =
    std::function<void(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, BytePicture& out)>;

// The 256 × 256 loupe picture of the area whose top-left corner lies at view column
// `left` and screen row `top` of the 1024 × 1024 displayed picture `view` (rows bottom
// first). False when a window or copy reaches outside a picture: nothing is to be shown.
bool ComputeLoupePicture(const BytePicture& view, std::int32_t left, std::int32_t top, const LoupeOptions& o,
                         std::int32_t zoomMode, bool fullResolution, const LoupeSharpen& sharpen,
                         BytePicture& out);

}  // namespace display
