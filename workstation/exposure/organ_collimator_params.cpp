/*
 * Turns an exam and projection pair into collimator settings: field size, source field, distance
 * and filter. The two organ readers first ask FindOrganProgram for an ini path, and an empty path
 * sends them to the collimator ini or the main settings. Missing values are recognised by marker
 * numbers passed as defaults, so a stored value equal to its marker is treated as absent. The
 * calibration readers at the end need no pair.
 */
#include "workstation/exposure/organ_collimator_params.h"

#include <string>

#include "core/settings_access.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/organ_program_file.h"
#include "workstation/exposure/organ_reads.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

// Doubles as the "key missing" default. 255 also passes the final range check, so when the main
// settings hold it too it comes through as the result.
constexpr std::int32_t kUnsetFilter = 255;
constexpr std::int32_t kDefaultSourceSizeMm = 370;

// Tries the pair's own key, then the shared "Other" key, so name "1" reads Position1_ plus the
// pair suffix and then Position1_Other. A stored -1 also leads to the shared key.
std::int32_t Position(const core::AppContext& ctx, const core::StationSettings& s, const char* name,
                      std::int32_t exam, std::int32_t projection) {
    std::string prefix = std::string("Position") + name + "_";
    std::int32_t v = SavingIntOrSentinel(ctx, s.CollimatorIniPath, "OrganAutomatic",
                                         prefix + PairSuffix(exam, projection), -1);
    if (v == -1) v = SavingInt(ctx, s.CollimatorIniPath, "OrganAutomatic", prefix + "Other", 0);
    return v;
}

std::int32_t MainFilter(const core::AppContext& ctx, bool saving) {
    return saving ? core::IniGetIntSave(ctx, "Collimator", "Filter", 0)
                  : core::IniGetInt(ctx, "Collimator", "Filter", 0);
}

// The main settings' child filter, else its adult filter (written back).
std::int32_t MainChildFilter(const core::AppContext& ctx) {
    std::int32_t f = core::IniGetInt(ctx, "Collimator", "Filter12", kUnsetFilter);
    return f == kUnsetFilter ? MainFilter(ctx, true) : f;
}

}  // namespace

std::int32_t OrganCollimatorField(const core::AppContext& ctx, const core::StationSettings& s,
                                  std::int32_t exam, std::int32_t projection, std::int32_t& first,
                                  std::int32_t& second, std::int32_t& sourceWidth,
                                  std::int32_t& sourceHeight) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) {
        first = Position(ctx, s, "1", exam, projection);
        second = Position(ctx, s, "2", exam, projection);
        return 0;
    }
    // The order matters because the caller gets two unnamed numbers: with Width 30 and Heigth 40
    // the result is 40, 30, and 30, 40 when the setting is 1.
    bool widthFirst = core::IniGetInt(ctx, "Collimator", "ChangeWidthAndHeight", 0) == 1;
    std::int32_t width = SavingInt(ctx, organ, "Collimator", "Width", 35);
    std::int32_t height = SavingInt(ctx, organ, "Collimator", "Heigth", 35);
    first = widthFirst ? width : height;
    second = widthFirst ? height : width;
    // A measured size of zero or less cannot serve as a default, so the constant replaces it.
    std::int32_t maxSize = s.MeasureMaxSizeMm > 0 ? s.MeasureMaxSizeMm : kDefaultSourceSizeMm;
    sourceWidth = SavingInt(ctx, organ, "Preprocessing", "SourceWidthFild", maxSize);
    sourceHeight = SavingInt(ctx, organ, "Preprocessing", "SourceHeightFild", maxSize);
    return 1;
}

std::int32_t OrganCollimatorFfaFilter(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                                      std::int32_t& ffa, std::int32_t& filter, std::int32_t ageYears) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    const bool child = ageYears < 12;
    if (!organ.empty()) {
        ffa = PlainInt(ctx, organ, "Collimator", "FFA", 315);
        // 315 lies above the accepted maximum of 250, so it can mark a missing key without hiding
        // a usable distance.
        if (ffa == 315) ffa = core::IniGetInt(ctx, "Collimator", "FFA", 120);
        if (!child) {
            filter = PlainInt(ctx, organ, "Collimator", "Filter", kUnsetFilter);
            if (filter == kUnsetFilter) filter = MainFilter(ctx, false);
        } else if (core::IniGetInt(ctx, "Collimator", "FilterOnlyAge", 0) != 0) {
            // With FilterOnlyAge set, the organ program's filters are skipped for children, even
            // its Filter12.
            filter = MainChildFilter(ctx);
        } else {
            filter = PlainInt(ctx, organ, "Collimator", "Filter12", kUnsetFilter);
            // Child fallback goes from the specific to the general: the program's Filter12, its
            // adult Filter, then the main adult filter. The main Filter12 is not consulted on this
            // path.
            if (filter == kUnsetFilter) filter = PlainInt(ctx, organ, "Collimator", "Filter", kUnsetFilter);
            if (filter == kUnsetFilter) filter = MainFilter(ctx, false);
        }
    } else {
        ffa = core::IniGetIntSave(ctx, "Collimator", "FFA", 120);
        filter = child ? MainChildFilter(ctx) : MainFilter(ctx, true);
    }
    // Checked after the sources have been merged, so a bad main setting is caught just like a bad
    // organ program value.
    if (ffa < 10 || ffa > 250) {
        examstore::ShowBox(ctx, "Collimator FFA is bad", platform::ui::MsgIcon::Warning);
        ffa = 115;
    }
    if (filter < 0 || filter > 255) {
        examstore::ShowBox(ctx, "Collimator filter is bad", platform::ui::MsgIcon::Warning);
        filter = 0;
    }
    return 0;
}

std::int32_t CollimatorSaturationPoint(const core::AppContext& ctx, const core::StationSettings& s) {
    // The main setting overrides the collimator ini; -1 there hands the choice over.
    std::int32_t v = core::IniGetInt(ctx, "Collimator", "SaturationPoint", -1);
    if (v != -1) return v;
    return SavingInt(ctx, s.CollimatorIniPath, "Calibration", "SaturationPoint", 63);
}

std::int32_t CollimatorDacScale(const core::AppContext& ctx, std::int32_t& smPerCode32, std::int32_t& shift) {
    smPerCode32 = core::IniGetIntSave(ctx, "Collimator", "sm_per_code32", 10);
    shift = core::IniGetIntSave(ctx, "Collimator", "sm_shift", 2);
    return shift;
}

}  // namespace exposure
