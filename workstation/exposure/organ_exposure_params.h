#pragma once
// Organ program readers of the exposure values sent to the generator. Without an organ
// program they fall back to the generator ini's [OrganAutomatic] keys and to the main
// settings. Body build: 1 small, 2 large, any other value the normal build.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exposure/exposure_tables.h"

namespace exposure {

// kV, 40 … 150. With the automatic size offsets on ([Generator] kVsmall_large_auto = 1), a
// missing kV_small or kV_large is derived from kV and written into the organ program.
std::int32_t OrganKv(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                     std::int32_t projection, std::int32_t build);
// Index in MasStepTable of the organ program's mAs, or -1. Without an organ program the
// generator ini's index, unchanged.
std::int32_t OrganMasIndex(const core::AppContext& ctx, const core::StationSettings& s,
                           const ExposureTables& t, std::int32_t exam, std::int32_t projection,
                           std::int32_t build);
std::int32_t OrganDefaultMas(const core::AppContext& ctx, std::int32_t exam,
                             std::int32_t projection);  // 10 … 5000
std::int32_t OrganIdealMas(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                           std::int32_t build);  // 10 … 1250
std::int32_t OrganIdealTime(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::int32_t build);  // 10 … 10000
std::int32_t OrganDensity(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                          std::int32_t projection, std::int32_t build);
std::int32_t OrganButtonCode(const core::AppContext& ctx, std::int32_t exam,
                             std::int32_t projection);  // 0 … 255
// "BWR", "BOR", "WWR", "WOR" or what the file holds, trimmed.
std::string OrganStandTechnique(const core::AppContext& ctx, const core::StationSettings& s,
                                std::int32_t exam, std::int32_t projection);
// -2 none, 0 L, 1 C, 2 R, 3 LC, 4 LR, 5 CR, 6 LCR; without an organ program the generator
// ini's number, unchanged.
std::int32_t OrganAecField(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                           std::int32_t projection);
// 1 small focus, 0 large focus.
std::int32_t OrganFocus(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                        std::int32_t projection);
// Dose coefficient 1 … 50 of the pair's own organ program (projection 4: projection 3's;
// then projection 1's; never OrganAutoOther.ini), or -1.
std::int32_t OrganDoseFactor(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                             std::int32_t build, std::int32_t ageMonths);

// Generator codes of the four stands: main [OS_Technique], or the generator ini's key when
// the main setting holds -1.
std::int32_t StandCodeBwr(const core::AppContext& ctx, const core::StationSettings& s);
std::int32_t StandCodeBor(const core::AppContext& ctx, const core::StationSettings& s);
std::int32_t StandCodeWwr(const core::AppContext& ctx, const core::StationSettings& s);
std::int32_t StandCodeWor(const core::AppContext& ctx, const core::StationSettings& s);

}  // namespace exposure
