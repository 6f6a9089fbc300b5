#pragma once
// The body map of the data card: a front view of a standing figure on the card's grey, laid
// into ICO\ at installation, and the small star of the card's field markers.
#include <QImage>

namespace pictures {

inline constexpr const char* kBodyFigureFile = "BodyFigure.bmp";
inline constexpr int kBodyFigureWidth = 226, kBodyFigureHeight = 573;

// 226 × 573, 24-bit; the figure faces the viewer and its parts lie under the card's spots.
QImage BodyFigurePicture();

// The field marker's "*", size × size, on a transparent ground.
QImage MarkerStar(int size);

}  // namespace pictures
