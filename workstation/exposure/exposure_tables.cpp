/*
 * Fills the exposure tables from numbered keys in the settings. A count key is read first and
 * decides how many leading slots are loaded; the three plain tables then share one clamping
 * loader, while the dose table checks its pairs itself. Out-of-range plain values move to the
 * nearest limit, but out-of-range dose values become 0.
 */
#include "workstation/exposure/exposure_tables.h"

#include <string>
#include <string_view>

#include "core/settings_access.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

// One less than the slot count, so loading stops at index 98 at the latest.
constexpr std::int32_t kMaxEntries = kTableSlots - 1;

std::int32_t TableCount(const core::AppContext& ctx, std::string_view section, std::string_view countKey) {
    std::int32_t n = core::IniGetInt(ctx, section, countKey, -1);
    // Zero and negative counts become -1, the same as a missing key; a count of 150 is cut to 99.
    if (n <= 0) return -1;
    return n > kMaxEntries ? kMaxEntries : n;
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

void LoadClamped(const core::AppContext& ctx, std::string_view section, std::string_view countKey,
                 std::string_view valueKey, std::int32_t lo, std::int32_t hi, ValueTable& table,
                 std::int32_t& count) {
    count = TableCount(ctx, section, countKey);
    // With a count of -1 the loop does not run and the table keeps its former contents. Key
    // numbers start at 0.
    for (std::int32_t i = 0; i < count; ++i)
        table[i] = Clamp(core::IniGetIntSave(ctx, section, std::string(valueKey) + TwoDigits(i), 0), lo, hi);
}

}  // namespace

void LoadMasIndicatorTable(const core::AppContext& ctx, ValueTable& table, std::int32_t& count) {
    LoadClamped(ctx, "mAs_Ind", "mAs_IndNum", "mAs_Ind", 0, 5000, table, count);
}

void LoadMasViewTable(const core::AppContext& ctx, ValueTable& table, std::int32_t& count) {
    // The key names equal those of the step table; the section alone tells the two apart.
    LoadClamped(ctx, "mAs_Ind_View", "mAs_IndNum", "mAs_Ind", 0, 5000, table, count);
}

void LoadKvIndicatorTable(const core::AppContext& ctx, ValueTable& table, std::int32_t& count) {
    LoadClamped(ctx, "kV_Ind", "kV_IndNum", "kV_Ind", 40, 150, table, count);
}

void LoadKvDoseTable(const core::AppContext& ctx, ValueTable& points, ValueTable& factors,
                     std::int32_t& count) {
    count = TableCount(ctx, "kV_Ind_Dose", "kV_IndNum");
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t kv = core::IniGetIntSave(ctx, "kV_Ind_Dose", "kV_Ind" + TwoDigits(i), 0);
        std::int32_t factor = core::IniGetIntSave(ctx, "kV_Ind_Dose", "R_kV_Ind" + TwoDigits(i), 0);
        if (kv < 40 || kv > 150) kv = 0;
        // A bad factor also clears the kV, because a kV of 0 is what marks the entry as empty for
        // the look-up. A bad kV alone leaves its factor stored.
        if (factor < 1 || factor > 10000) {
            factor = 0;
            kv = 0;
        }
        points[i] = kv;
        factors[i] = factor;
    }
}

void LoadExposureTables(const core::AppContext& ctx, ExposureTables& t) {
    LoadMasIndicatorTable(ctx, t.MasStepTable, t.MasStepCount);
    LoadMasViewTable(ctx, t.MasViewTable, t.MasViewCount);
    LoadKvIndicatorTable(ctx, t.KvStepTable, t.KvStepCount);
    LoadKvDoseTable(ctx, t.KvDosePoints, t.KvDoseFactors, t.KvDoseCount);
}

}  // namespace exposure
