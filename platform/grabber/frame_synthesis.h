#pragma once
// The simulated detector's frames and the geometry of the save mask. A frame is the image
// library's chest phantom with fresh noise (each seed another), 2048 × 2048, rows from the
// top edge.
#include <cstdint>
#include <vector>

namespace platform::grabber {

// Save-mask bits, as the programs add them up.
inline constexpr std::int32_t kMaskRotate = 1;       // half turn
inline constexpr std::int32_t kMaskFlipHor = 2;      // mirrored left to right
inline constexpr std::int32_t kMaskDistortion1 = 4;  // distortion correction, type 1
inline constexpr std::int32_t kMaskClusters = 8;     // defect cluster elimination
inline constexpr std::int32_t kMaskRotate90 = 16;    // quarter turn clockwise
inline constexpr std::int32_t kMaskRotate270 = 32;   // three quarter turns clockwise
inline constexpr std::int32_t kMaskOffShad = 64;     // shading correction off
inline constexpr std::int32_t kMaskDistortion2 = 128;
inline constexpr std::int32_t kMaskAllOff = 1024;  // the frame is saved as read out

std::vector<std::uint16_t> SynthesizeFrame(std::uint32_t seed, std::int32_t binning);

// Binning b: each b × b block (cut at the right and bottom edges) takes its mean, so the
// frame keeps its size and loses detail as a binned read-out does.
void ApplyBinning(std::vector<std::uint16_t>& pixels, std::int32_t binning);

// Clockwise quarter turns of a mask: the half turn, the quarter and the three quarters add up.
int QuarterTurnsOfMask(std::int32_t mask);
// The mask's geometry on a 2048 × 2048 frame: the turns first, then the mirror. Nothing with
// kMaskAllOff. The correction bits leave the simulated frame as it is. `out` is the caller's
// room, kept between frames.
void ApplyMaskGeometry(const std::vector<std::uint16_t>& pixels, std::int32_t mask, std::vector<std::uint16_t>& out);

}  // namespace platform::grabber
