#pragma once
// The loupe's two sharpening sets of [Processing]: "L" sharpens small structures
// (ApertL, KoefSL, KoefHFL, ShiftL), "S" shows middle-sized ones (ApertS, KoefSS, KoefHFS,
// ShiftS). A choice lasts for the run; nothing is written back.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "workstation/imagetools/loupe_sharpen.h"

namespace imagetools {

struct SharpenParameters {
    std::string Kind = "L";
    std::int32_t Apert = 5;
    std::int32_t KoefS = 100;
    std::int32_t KoefHF = 100;
    std::int32_t Shift = 0;

    SharpenFactors Factors() const { return {Apert, KoefS, KoefHF, Shift}; }
};

// The set of that kind as the settings file holds it now ("L", or "S" for any other kind).
SharpenParameters ReadSharpenSet(const core::AppContext& ctx, std::string_view kind);

}  // namespace imagetools
