/*
 * Picks one chain of copy, filter, normalise and enlarge steps from the ticked options. The
 * structure filter is tested first, then contrast, then enlargement; smoothing is what remains.
 * The enlarging chains fill a small source picture from the middle of the area and end in
 * InterpolationZoom. A false result can come after the output has been cleared or partly written.
 */
#include "workstation/display/loupe_pipelines.h"

#include "workstation/display/loupe_normalise.h"

namespace display {

namespace {

// The square of `side` pixels at area position (from, from) copied into `to` at (at, at);
// the area's bottom line is view row 768 − top.
bool CopyArea(const BytePicture& view, std::int32_t left, std::int32_t top, std::int32_t from, std::int32_t side,
              BytePicture& to, std::int32_t at) {
    // Screen rows count from the top: for top = 100 the area covers rows 100 to 355, and its
    // bottom line is view row 1023 - 355 = 668, which is 768 - 100.
    const std::int32_t x0 = left + from, y0 = 768 - top + from;
    if (!view.Inside(x0, y0) || !view.Inside(x0 + side - 1, y0 + side - 1)) return false;
    if (!to.Inside(at, at) || !to.Inside(at + side - 1, at + side - 1)) return false;
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x) to.at(at + x, at + y) = view.at(x0 + x, y0 + y);
    return true;
}

void Normalise(BytePicture& p, bool clipped) { NormaliseLoupeContrast(p.pixels, p.pixels, clipped); }

}  // namespace

bool ComputeLoupePicture(const BytePicture& view, std::int32_t left, std::int32_t top, const LoupeOptions& o,
                         std::int32_t zoomMode, bool fullResolution, const LoupeSharpen& sharpen,
                         BytePicture& out) {
    // Cleared before the view is read, so the two must be different pictures.
    out = BytePicture(256, 256);
    const bool box = o.zoom || o.zoom1, both = o.zoom && o.zoom1;
    // Reaches the library in mode 1 only; modes 0, 2 and 3 double in either case.
    const std::int32_t factor = both ? 4 : 2;
    auto zoom = [&](const BytePicture& source, std::int32_t mode) {
        return InterpolationZoom(source, out, 256, mode, factor);
    };
    if (o.structure) {
        if (!box) {
            sharpen(left, 768 - top, left + 255, 1023 - top, out);
            if (o.contrast) Normalise(out, false);
            return true;
        }
        BytePicture source(128, 128);
        // Starts 64 pixels in from the area's edges; both ends are inclusive, which makes 128
        // columns and rows.
        sharpen(left + 64, 832 - top, left + 191, 959 - top, source);
        if (o.contrast) Normalise(source, false);
        return zoom(source, zoomMode);
    }
    if (o.contrast) {
        if (!box) {
            BytePicture area(256, 256);
            if (!CopyArea(view, left, top, 0, 256, area, 0)) return false;
            NormaliseLoupeContrast(area.pixels, out.pixels, true);
            if (!fullResolution) return true;
            // At full resolution the stretched noise is calmed by the sigma filter.
            BytePicture calmed(256, 256);
            // Radius 2 needs two pixels on each side, so the two outer lines of the calmed picture
            // stay 0. The results go to a second picture because the filter must read neighbours
            // that are not yet filtered.
            for (std::int32_t x = 2; x <= 253; ++x) {
                for (std::int32_t y = 2; y <= 253; ++y) {
                    std::int32_t v = 0;
                    if (!СреднееСУчетомДисперсии(out, x, y, 2, 1, v)) return false;
                    calmed.at(x, y) = std::uint8_t(v);
                }
            }
            out = std::move(calmed);
            return true;
        }
        BytePicture source(128, 128);
        if (!both) {
            if (!CopyArea(view, left, top, 64, 128, source, 0)) return false;
            Normalise(source, false);
            return zoom(source, zoomMode);
        }
        // Fourfold, 64 pixels fill the 256-pixel side. They are normalised before being set into
        // the source, which keeps its zero surround out of the limits and the mean.
        BytePicture centre(64, 64);
        if (!CopyArea(view, left, top, 96, 64, centre, 0)) return false;
        Normalise(centre, false);
        for (std::int32_t y = 0; y < 64; ++y)
            for (std::int32_t x = 0; x < 64; ++x) source.at(32 + x, 32 + y) = centre.at(x, y);
        return zoom(source, 1);
    }
    if (box) {
        BytePicture source(128, 128);
        if (!CopyArea(view, left, top, 64, 128, source, 0) || !zoom(source, zoomMode)) return false;
        if (!both) return true;
        // Both boxes: the centre again, fourfold through the library, replacing the first.
        BytePicture again(128, 128);
        if (!CopyArea(view, left, top, 64, 128, again, 0)) return false;
        // Mode 1 fills only the middle before calling the library, so the first enlargement has to
        // be cleared away.
        out = BytePicture(256, 256);
        return zoom(again, 1);
    }
    // Needs 4 pixels of view around the area: left = 3 gives false here, while the copying chains
    // accept it.
    return MatOOptimalArea(view, left, 768 - top, 2, out);
}

}  // namespace display
