#pragma once
// Burns a straight segment into a square picture indexed (column, row) with rows bottom
// first: (x, y) in picture coordinates, y counted downwards, lands at (x, N − y), N the
// last index (1023 or 2047). White for colour 255, black for any other colour; nothing
// when an end lies outside 0 … N.
#include <cstdint>
#include <span>

namespace imagetools {

void НарисоватьЛинию(float x1, float y1, float x2, float y2, std::int32_t colour,
                     std::span<std::uint8_t> picture, std::int32_t lastIndex);

}  // namespace imagetools
