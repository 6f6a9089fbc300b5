#pragma once
// The organ program values of the automatic window and of the capture's own window
// computation. The organ program is the first existing of OrganAuto<EE>_<PP>.ini, the same
// with projection 01, and OrganAutoOther.ini in the program folder's Organ folder; without
// one the main settings file's [Preprocessing] <Key><EE>_<PP> and then <Key>0 are read.
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace display {

std::string AutoLevelOrganProgram(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);

struct AutoLevelValues {
    std::int32_t Square = 20;
    std::int32_t TreshDivAuto = 30;
    std::int32_t RatioAuto = 5;
    std::int32_t HistEmission = 0;
};
AutoLevelValues ReadAutoLevelValues(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);

// Margin and side of the centred square whose border is `square` percent of the side.
struct SquareRect {
    std::int32_t margin = 0;
    std::int32_t size = 0;
};
SquareRect CentredSquare(std::int32_t square);

std::int32_t OrganSquare(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
std::int32_t OrganHistEmission(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);
std::int32_t OrganAnkleFill(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);

}  // namespace display
