#pragma once
// The hand-over of a new image to the outside wavelet denoiser of the program folder: a
// copy of the image as DNSource.ixo, the denoiser's own settings file written with the
// organ program's values, the denoiser started without waiting for it, and then a poll of
// one second at a time for its result DNSource<fExt>.ixo, at most [Preprocessing]
// WaveLetDelay seconds, and 3 seconds more for the write to end; the seconds polled go
// into wavelet.log. The user-interface thread sleeps meanwhile.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "workstation/exposure/organ_image_params.h"

namespace acquisition {

struct WaveletRegion {
    std::int32_t left = -1, top = -1, width = -1, height = -1;  // −1 each without a region
};

// `source` and `result` without ".ixo"; the result path is set as soon as it is known.
// True when the result file exists after the wait (even an empty one: the caller checks
// that it is a whole image before using it). False, without starting anything, when the
// source, the denoiser or its settings file is missing or empty, when [Preprocessing]
// WaveLetName or the settings file's fExt is not a bare name (letters, digits, '_', '-'),
// or when an old copy or result cannot be removed.
bool RunWaveletDenoise(const core::AppContext& ctx, const std::string& source, std::string& result,
                       std::int32_t level, std::int32_t thresholdFactor, const WaveletRegion& region,
                       std::int32_t sharpness, std::int32_t freqMin, std::int32_t freqMax);

// The same with an organ program's values.
bool RunWaveletDenoise(const core::AppContext& ctx, const std::string& source, std::string& result,
                       const exposure::WaveletParams& params);

}  // namespace acquisition
