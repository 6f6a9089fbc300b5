#pragma once
// One run of the denoiser as the workstation starts it: its settings file beside the
// program (<program name>.ini) names the image and the processing
//
//   [FILE]    fName=<program folder>\DNSource.ixo   fExt=_Dn
//   [WAVELET] wDecompLevel=3   wThr_coeff=10
//   [ROI]     rROIx rROIy rROIw rROIh   (pixels; −1: the whole image)
//   [SHARP]   wSharp=100   FreqMin=0   FreqMax=100
//
// and the result is the Ixo file <fName without .ixo><fExt>.ixo beside the source, with
// the source's header kept. The workstation polls for the result to exist, so it is
// written to a temporary file and renamed into place: a reader sees no file or a whole one.
// Missing keys take the values shown.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sys/clock.h"
#include "tools/wtdenoise/denoise.h"

namespace wtdenoise {

struct DenoiseJob {
    std::filesystem::path source, result;
    DenoiseParams params;
};

// The job of the settings file. Refused, with the reason, when a number is not one, when
// fName does not lie inside the program folder or is not an .ixo file, or when fExt is not
// a bare, non-empty name part (letters, digits, '_' and '-').
std::optional<DenoiseJob> ReadDenoiseJob(const std::filesystem::path& settingsFile,
                                         const std::filesystem::path& programFolder, std::string& reason);

// The whole run: 0 when the result was written. Any refusal or failure leaves no result
// file and a dated line in <program folder>/Error/WtDenoise.log, and gives 1.
int RunDenoiser(const std::filesystem::path& programFolder, const std::string& programName,
                const platform::Clock& clock);

}  // namespace wtdenoise
