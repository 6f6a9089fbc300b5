#pragma once
// Organ program readers of the default view and of the image processing. Each looks up the
// organ program in effect (organ_program_file.h) and reads its key, or falls back to the
// main settings file's [Preprocessing] keys <Key><EE>_<PP> and <Key>0, which are never
// written. Reads of the organ program add a missing key with its default.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace exposure {

std::int32_t OrganRotateDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
bool OrganNegativeDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
std::int32_t OrganGammaDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
std::int32_t OrganHfDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
std::int32_t OrganZoomMode(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
void OrganConvolutionParams(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::int32_t& apert, std::int32_t& koefS, std::int32_t& koefHF,
                            std::int32_t& shift);
// 1 … 100.
std::int32_t OrganFreqDistortion(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);

// Outputs are set step by step; those of the steps not reached keep their values.
struct WaveletParams {
    std::int32_t level = 0;
    std::int32_t thresholdFactor = 0;
    std::int32_t squareLeft = 0, squareTop = 0, squareWidth = 0, squareHeight = 0;  // pixels, or -1
    std::int32_t sharpness = 0;
    std::int32_t freqMin = 0, freqMax = 0;
};
// -1 when the wavelet denoising is to run, else 0. Only an organ program switches it on.
std::int32_t OrganWaveletParams(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                                WaveletParams& out);
// -1 when the LFF preprocessing is to run, else 0.
std::int32_t OrganLffParams(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::int32_t& koeffS, std::int32_t& apert);
// -1 with mode 1 (divide) or 2 (multiply) and a coefficient of 2 or more, else 0.
std::int32_t OrganKoeffDivMult(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                               std::int32_t& mode, std::int32_t& coefficient);

// Path of an existing demonstration image for the pair, or "".
std::string OrganDemoFilePath(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
// Where the capture repeat names its raw copy as the pair's demonstration image: the pair's
// own organ program when it has one, else [Demo] D<EE>_<PP> of OrganDemo.ini in the organ
// folder, so that neither a shared organ program nor the main settings file carries it to
// other examinations. True when written.
bool StoreOrganDemoFilePath(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::string_view path);

// The image header's [Preprocessing] Rotate of the image file (0 included) when it can be
// read, else OrganRotateDefault.
std::int32_t ImageOrOrganRotation(const core::AppContext& ctx, std::string_view imagePath, std::int32_t exam,
                                  std::int32_t projection);
// 1 stored in the image header, -1 not stored.
std::int32_t StoreImageRotation(std::string_view imagePath, std::int32_t rotation);

}  // namespace exposure
