#pragma once
// The denoiser's processing of one image, on any plane size:
//  1. the reversible integer wavelet over `levels` levels (wavelet_lifting.h);
//  2. the noise of the image is estimated from the finest diagonal band as
//     median(|d|) / 0.6745, which stays right for Gaussian noise even where the band also
//     holds a few edges;
//  3. every detail band is soft-thresholded at thresholdFactor / 10 × that noise as the
//     transform carries it into the band (each coefficient moves towards 0 by the
//     threshold, small ones become 0), which removes the noise of flat areas and keeps the
//     large coefficients of edges;
//  4. the detail bands whose frequency lies inside freqMin … freqMax percent of the
//     highest (level l covers 50 / 2^(l-1) … 100 / 2^(l-1) %, its middle decides) are
//     multiplied by sharp / 100;
//  5. the inverse wavelet; only pixels inside the region take the result, clipped to
//     0 … 65535, so the rest of the image stays exactly as it was.
// With threshold factor 0 and sharpness 100 the image comes back unchanged.
#include <cstdint>
#include <span>

namespace wtdenoise {

struct Region {
    std::int32_t left = -1, top = -1, width = -1, height = -1;  // any −1: the whole image
};

struct DenoiseParams {
    std::int32_t levels = 3;            // 0 … 10
    std::int32_t thresholdFactor = 10;  // tenths of the noise; 0 … 1000
    Region region;
    std::int32_t sharp = 100;  // percent gain of the chosen bands; 0 … 1000
    std::int32_t freqMin = 0, freqMax = 100;
};

// Values outside their ranges are brought inside; freqMax is raised to freqMin.
DenoiseParams Limited(DenoiseParams p);

// `pixels` holds width × height values, rows from the top; processed in place.
void Denoise(std::span<std::uint16_t> pixels, int width, int height, const DenoiseParams& params);

}  // namespace wtdenoise
