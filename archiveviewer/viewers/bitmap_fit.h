#pragma once
// Where the bitmap viewer puts a colour picture: fitted into a 512-pixel square at zoom 1,
// halved at zoom 0 (20 pixels lower) and doubled at zoom 2.
#include <optional>
#include <string_view>

namespace viewers {

struct PictureRect {
    double left, top, width, height;
    bool operator==(const PictureRect&) const = default;
};

// The size from a bitmap header ("BM", width at 18, height at 22); nothing for another file
// or a width or height of 0 or below.
struct PictureSize {
    int width, height;
};
std::optional<PictureSize> BitmapHeaderSize(std::string_view firstBytes);

PictureRect FitAtZoom1(PictureSize size);
PictureRect PlaceAtZoom(const PictureRect& fit, int zoomMode);

// The window's outer size in twips at each zoom.
struct TwipSize {
    int width, height;
};
TwipSize BitmapWindowSize(int zoomMode);

}  // namespace viewers
