#pragma once
// The edge shutters of the second-monitor view: four strips over the picture's edges,
// placed from the blinds handed over, dragged inward by two handles (top left and bottom
// right, each moving two edges) and stored when a handle is released. Positions are view
// pixels: the left strip's width, the top strip's height, the right strip's left edge and
// the bottom strip's top edge. The open field stays more than 40 pixels wide and high.
#include <cstdint>

namespace imagetools {

struct ShutterPositions {
    std::int32_t left = 10, top = 10, right = 1013, bottom = 1013;
    bool operator==(const ShutterPositions&) const = default;
};

class MonitorShutters {
  public:
    // УстановитьШторки: width and height to 10 … 1013, the right edge to 0 … 1013, the bottom
    // edge to 10 … 1013; the width no larger than the right edge, the height no larger than
    // the bottom edge. The positions are stored.
    void УстановитьШторки(std::int32_t Blind1W, std::int32_t Blind2H, std::int32_t Blind3L, std::int32_t Blind4T);
    // All four open (10, 10, 1013, 1013); stored by the release that follows.
    void УстановитьШторкиИсходно();
    // A move of the top-left handle by (dx, dy) pixels: the top edge first, then the left;
    // a shift that breaks its edge's rule leaves that edge where it is.
    void MoveTopLeft(float dx, float dy);
    void MoveBottomRight(float dx, float dy);
    // СохранитьШторки: the strips' positions, rounded, become the stored ones.
    void СохранитьШторки();

    float LeftWidth() const { return left_; }
    float TopHeight() const { return top_; }
    float RightLeft() const { return right_; }
    float BottomTop() const { return bottom_; }
    const ShutterPositions& Stored() const { return stored_; }

  private:
    float left_ = 10, top_ = 10, right_ = 1013, bottom_ = 1013;
    ShutterPositions stored_;
};

}  // namespace imagetools
