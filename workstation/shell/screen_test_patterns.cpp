/*
 * Computes monitor test pictures in memory or reads them from files, puts them into the main view,
 * and draws a profile curve or a dark line over a view already shown. The fill functions blacken
 * the whole view first and then write their figure, so they need a buffer of kViewBytes.
 * ShowTestPicture copies a picture into the display's own buffer and lets the contrast step draw
 * it. The profile and line functions work through ShownView, where ViewPixel turns view
 * coordinates into buffer positions and drops pixels beyond the end.
 */
#include "workstation/shell/screen_test_patterns.h"

#include <algorithm>
#include <fstream>

#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/display/main_display.h"

namespace shell {

namespace {

// Makes no range check: the view must hold kViewBytes and both coordinates must lie in 0 … 1023.
void Set(std::span<std::uint8_t> view, int x, int y, std::uint8_t v) { view[std::size_t(y) * kViewSide + x] = v; }

}  // namespace

void FillGreyLevels120(std::span<std::uint8_t> view) {
    std::fill(view.begin(), view.end(), 0);
    // Column a adds 2 and row b adds 20 to the level. For a = 3 and b = 5 the square covers x 450
    // … 489 and y 450 … 489 with level 106; the last square, a = 9 and b = 11, has 238.
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 12; ++b)
            for (int y = 250 + 40 * b; y <= 289 + 40 * b; ++y)
                for (int x = 330 + 40 * a; x <= 369 + 40 * a; ++x) Set(view, x, y, std::uint8_t(20 * b + 2 * a));
}

void FillGamma(std::span<std::uint8_t> view) {
    std::fill(view.begin(), view.end(), 0);
    for (int y = 450; y <= 569; ++y)
        for (int x = 0; x < kViewSide; ++x)
            Set(view, x, y, y >= 490 && y <= 529 ? 128 : ((x + y) % 2 == 0 ? 0 : 255));
}

void FillResolution(std::span<std::uint8_t> view) {
    std::fill(view.begin(), view.end(), 0);
    // Two dark pixels, then two bright: distances 0 and 1 give 0, 2 and 3 give 255, and 4 starts
    // again at 0.
    auto pair = [](int d) { return std::uint8_t(d % 4 < 2 ? 0 : 255); };
    for (int y = 500; y <= 700; ++y)
        for (int x = 300; x <= 499; ++x) Set(view, x, y, x % 2 ? 255 : 0);
    for (int y = 500; y <= 699; ++y)
        for (int x = 500; x <= 700; ++x) Set(view, x, y, y % 2 ? 255 : 0);
    // Row 500 was already filled by the first grating; this later loop overwrites it for x 300 …
    // 499, so the order of the loops decides what that row shows.
    for (int y = 300; y <= 500; ++y)
        for (int x = 300; x <= 499; ++x) Set(view, x, y, pair(x - 300));
    for (int y = 300; y <= 499; ++y)
        for (int x = 500; x <= 700; ++x) Set(view, x, y, pair(y - 300));
}

std::optional<std::vector<std::uint8_t>> ReadSpecialPattern(const std::string& file) {
    std::ifstream in(platform::ResolvePath(file), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < std::streamoff(kViewBytes)) return std::nullopt;
    std::vector<std::uint8_t> rows(kViewBytes);
    // Counting back from the end skips a header of whatever length: a file of 1,049,654 bytes is
    // read from offset 1078.
    in.seekg(size - std::streamoff(kViewBytes));
    if (!in.read(reinterpret_cast<char*>(rows.data()), std::streamsize(kViewBytes))) return std::nullopt;
    std::vector<std::uint8_t> view(kViewBytes);
    for (int r = 0; r < kViewSide; ++r)
        std::copy_n(rows.begin() + std::ptrdiff_t(r) * kViewSide, kViewSide,
                    view.begin() + std::ptrdiff_t(kViewSide - 1 - r) * kViewSide);
    return view;
}

void ShowTestPicture(display::MainDisplay& d, std::span<const std::uint8_t> view) {
    std::vector<std::uint8_t>& shown = d.state().ViewBuffer1024;
    // When the caller passes the display's own buffer, the copy must be skipped, because a vector
    // may not be assigned from a range inside itself.
    if (view.data() != shown.data()) shown.assign(view.begin(), view.end());
    d.FlatScrollBar_Contrast_Change();
}

std::optional<std::vector<std::uint8_t>> ReadScreenTestBitmap(const std::string& file) {
    // 14 bytes of file header, 40 of info header and 256 palette entries of 4 bytes make 1078.
    // Rows of 1024 bytes need no padding, so the pixels can be read in one piece.
    constexpr std::streamoff kPixelsAt = 1078;
    std::ifstream in(platform::ResolvePath(file), std::ios::binary);
    std::vector<std::uint8_t> view(kViewBytes);
    if (!in || !in.seekg(kPixelsAt) || !in.read(reinterpret_cast<char*>(view.data()), std::streamsize(kViewBytes)))
        return std::nullopt;
    return view;
}

namespace {

// A pixel of the shown view, or nothing outside its buffer.
std::uint8_t* ViewPixel(const ShownView& v, int x, int r) {
    const std::size_t at = std::size_t(v.panY + r) * std::size_t(v.stride) + std::size_t(v.panX + x);
    // The column test is needed besides the size test: a pixel past the stride would otherwise
    // land at the start of the next buffer row.
    return v.panX + x < v.stride && at < v.buffer.size() ? &v.buffer[at] : nullptr;
}

void SetShown(const ShownView& v, int x, int r, std::uint8_t value) {
    if (std::uint8_t* p = ViewPixel(v, x, r)) *p = value;
}

void WhiteRun(const ShownView& v, int x, int from, int to) {
    for (int r = std::min(from, to); r <= std::max(from, to); ++r) SetShown(v, x, r, 255);
}

}  // namespace

void DrawTestProfile(const ShownView& view, int y) {
    constexpr int kBaseline = 50;
    const int row = kViewSide - 1 - y;
    const std::uint8_t* first = ViewPixel(view, 0, row);
    if (!first) return;
    int last = *first;
    SetShown(view, 0, 0, 255);
    // Column x is read before anything is drawn in it, since a step writes only to columns x - 1
    // and x. The curve can therefore cross the scanned row, for instance when that row lies
    // between 50 and 305, without falsifying levels still to be read.
    for (int x = 1; x < kViewSide; ++x) {
        const std::uint8_t* p = ViewPixel(view, x, row);
        if (!p) return;
        const int v = *p;
        SetShown(view, x, row, 0);
        SetShown(view, x, v + kBaseline, 255);
        // The step from the last level, joined at its middle (halves to the even one).
        const int middle = int(platform::RoundHalfEven((v + last) / 2.0));
        // From level 10 to 13 the middle is 11.5, rounded to 12: column x - 1 is white from row 60
        // to 62 and column x from row 62 to 63, which leaves no gap in the curve.
        WhiteRun(view, x - 1, last + kBaseline, middle + kBaseline);
        WhiteRun(view, x, middle + kBaseline, v + kBaseline);
        last = v;
    }
}

void DrawTestLine(const ShownView& view, int x) {
    for (int r = 0; r < kViewSide - 1; ++r) SetShown(view, x, r, 0);
}

}  // namespace shell
