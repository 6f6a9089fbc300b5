#pragma once
// The exposure value tables of the main settings file, read once at the main window's load:
// mAs steps [mAs_Ind], offered mAs values [mAs_Ind_View], kV steps [kV_Ind] and the kV/dose
// table [kV_Ind_Dose]. Each table has 100 entries; its count says how many leading entries
// are in use: at most 99, -1 when the count key is missing, not a number or not above 0.
// mAs values are tenths of a mAs while MasDivBy10 is on.
#include <array>
#include <cstdint>

#include "core/app_context.h"

namespace exposure {

inline constexpr int kTableSlots = 100;
using ValueTable = std::array<std::int32_t, kTableSlots>;

struct ExposureTables {
    ValueTable MasStepTable{};
    std::int32_t MasStepCount = -1;
    ValueTable MasViewTable{};
    std::int32_t MasViewCount = -1;
    ValueTable KvStepTable{};
    std::int32_t KvStepCount = -1;
    ValueTable KvDosePoints{};  // 0: empty entry
    ValueTable KvDoseFactors{};
    std::int32_t KvDoseCount = -1;
};

// Missing value keys are written into the settings file as 0; values are clamped
// (mAs 0 … 5000, kV 40 … 150). In the dose table a kV outside 40 … 150 empties the entry's
// kV, a factor outside 1 … 10000 empties both.
void LoadMasIndicatorTable(const core::AppContext& ctx, ValueTable& table, std::int32_t& count);
void LoadMasViewTable(const core::AppContext& ctx, ValueTable& table, std::int32_t& count);
void LoadKvIndicatorTable(const core::AppContext& ctx, ValueTable& table, std::int32_t& count);
void LoadKvDoseTable(const core::AppContext& ctx, ValueTable& points, ValueTable& factors,
                     std::int32_t& count);

// The four loaders in the order of the main window's load.
void LoadExposureTables(const core::AppContext& ctx, ExposureTables& t);

}  // namespace exposure
