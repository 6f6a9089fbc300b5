#pragma once
// The filters of the image library, on the 2048 × 2048 image in memory. Our own
// definitions, documented here because the programs only name them:
//
// L = box mean: the mean of the (2r + 1)² square around a pixel, with the edge rows and
//     columns repeated beyond the image, r = max(1, aperture / 2).
//
// Structure filter (IxoMakeHff: aperture, KoefS, KoefHF, shift), a sharpening mask:
//     v' = v · KoefS / 100 + (v − L) · KoefHF / 100 + shift
// Low-frequency filter (IxoMakeLffX: aperture, KoeffS, passes), range compression of the
// large-scale brightness; L is the box mean applied `passes` times (3 is close to a
// Gaussian):
//     v' = (v − L) + L · KoeffS / 100
// Brightness and contrast (IxoTuneBrigContX: b, c):
//     v' = v · c + b
// Results are rounded to the nearest value (halves to even) and clamped to 0 … 65535.
#include <cstdint>

namespace platform::ixo {

void BoxMean(const std::uint16_t* pixels, int radius, std::uint16_t* out);
void StructureFilter(std::uint16_t* pixels, int aperture, int koefS, int koefHF, int shift);
void LowFrequencyFilter(std::uint16_t* pixels, int aperture, int koeffS, int passes);
void TuneBrightnessContrast(std::uint16_t* pixels, int brightness, float contrast);

// The centre (w / f) × (h / f) of an 8-bit picture enlarged in place to w × h, each source
// pixel repeated over an f × f block.
void ZoomCentre(std::uint8_t* pixels, int width, int height, int factor);

}  // namespace platform::ixo
