#pragma once
// The print values: what the [Print] keys say about the next printed page. The print
// command reads them once before it opens the print setup; the setup changes them and
// writes each change back to the main settings file at once, key by key.
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace printing {

struct PrintSettings {
    std::int32_t PrintLayout = 1;        // 1, 2 or 4 pictures a page ([Print] PrintType)
    std::int32_t PrintGammaTenths = 10;  // 2 … 20, 10 = gamma 1.0 ([Print] PrintGamma)
    std::int32_t PrintOnFilm = 0;        // 0 A4 paper, 1 film 8 × 10 inch ([Print] Paper)
    std::int32_t PrintDarkBackground = 1;
    std::int32_t PrintSharpening = 1;
    std::int32_t PrintXRaySettings = 1;  // exposure, window and scale printed on the pictures
    std::int32_t PrintPrinterIndex = 0;  // index into the installed printers ([Print] Printer)
};

inline constexpr std::int32_t kMinGammaTenths = 2;
inline constexpr std::int32_t kMaxGammaTenths = 20;

// The values as the print command reads them: every key but HideRoentgenSettings is
// written back, an out-of-range gamma as "10". The printer index is left to the setup,
// which knows how many printers there are.
PrintSettings ReadPrintSettings(const core::AppContext& ctx);

// Whether exposure values are printed: [Print] RoentgenSettings (written back) is 1 and
// HideRoentgenSettings is not 1. The pages apply the same rule when they load.
std::int32_t ReadPrintXRaySettings(const core::AppContext& ctx);

// [Print] Printer as the setup's load reads it (written back); 0 unless it names one of
// `printerCount` printers.
std::int32_t ReadPrinterIndex(const core::AppContext& ctx, std::int32_t printerCount);

// "0.2" … "2.0": the gamma label for an up-down value in tenths.
std::string GammaLabel(std::int32_t tenths);

// One [Print] key written as the setup writes its changes: a read-only settings file is
// made writable first.
void WritePrintKey(const core::AppContext& ctx, const char* key, const std::string& value);

}  // namespace printing
