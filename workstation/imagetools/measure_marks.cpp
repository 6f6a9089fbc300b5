/*
 * Burns marks straight into a display buffer. The public functions turn a view point into a column
 * and a bottom-up row, and every pixel then passes through Put, which drops those outside the
 * view.
 */
#include "workstation/imagetools/measure_marks.h"

#include "platform/sys/numtext.h"

namespace imagetools {

namespace {

void Put(std::span<std::uint8_t> buffer, int side, long column, long row, std::uint8_t value) {
    if (column < 0 || row < 0 || column >= side || row >= side) return;
    if (buffer.size() < std::size_t(side) * std::size_t(side)) return;
    buffer[std::size_t(row) * std::size_t(side) + std::size_t(column)] = value;
}

void Plus(std::span<std::uint8_t> buffer, int side, long column, long row, std::uint8_t value) {
    for (int d = -2; d <= 2; ++d) {
        Put(buffer, side, column + d, row, value);
        // The horizontal arm has already written the centre.
        if (d != 0) Put(buffer, side, column, row + d, value);
    }
}

long Whole(double v) { return long(platform::RoundHalfEven(v)); }

}  // namespace

void НарисоватьКрест(std::span<std::uint8_t> view, float x, float y, std::uint8_t value) {
    Plus(view, 1024, Whole(x), 1023 - Whole(y), value);
}

void НарисоватьКрестПриУвеличении(std::span<std::uint8_t> full, float panX, float panY, float x, float y,
                                 std::uint8_t value) {
    // The pan is added before rounding: panY 100 and y 23 give row 100 + 1023 − 23 = 1100.
    Plus(full, 2048, Whole(double(panX) + x), Whole(double(panY) + 1023 - y), value);
}

void НарисоватьКвадрат(std::span<std::uint8_t> view, float x, float y, std::uint8_t value) {
    const long column = Whole(x), row = 1023 - Whole(y);
    for (long r = row - 2; r <= row + 2; ++r)
        for (long k = column - 2; k <= column + 2; ++k) Put(view, 1024, k, r, value);
}

}  // namespace imagetools
