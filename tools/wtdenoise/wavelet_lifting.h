#pragma once
// The reversible integer wavelet of the denoiser: the 5/3 lifting scheme (predict the odd
// samples from their even neighbours, update the even ones from the new details), with the
// border mirrored, along rows and then columns, level after level on the low band. Every
// step rounds with a floor, so the inverse undoes the forward transform exactly: an image
// whose coefficients are left alone comes back bit for bit.
//
// Layout after `levels` levels on a w × h plane (Mallat): level 1 leaves the low band in
// the top-left ceil(w/2) × ceil(h/2), the horizontal details to its right, the vertical
// details below it and the diagonal details in the bottom-right; each further level splits
// the low band again. A level stops when a side would fall below 2.
#include <cstdint>
#include <span>
#include <vector>

namespace wtdenoise {

struct Plane {
    int width = 0, height = 0;
    std::vector<std::int32_t> values;  // rows from the top
    std::int32_t& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The sides of the low band before each level: sizes[0] = the plane, sizes[l] after l levels.
struct BandSize {
    int width, height;
};
std::vector<BandSize> LevelSizes(int width, int height, int levels);

// `scratch` is working room the caller may keep between calls (no values carried).
void ForwardLifting(Plane& plane, int levels, std::vector<std::int32_t>& scratch);
void InverseLifting(Plane& plane, int levels, std::vector<std::int32_t>& scratch);
void ForwardLifting(Plane& plane, int levels);
void InverseLifting(Plane& plane, int levels);

// The same transform along one line: after each level the first ceil(n/2) values are the
// low band, the rest of that span the details of the level.
void ForwardLifting1D(std::vector<std::int32_t>& line, int levels);

}  // namespace wtdenoise
