/*
 * Resolves the generator values for an exam and projection pair: kV, mAs, ideal dose and time,
 * density, stand, AEC field, focus and dose factor. The organ readers look up the pair's program
 * file again on each call and keep no state between calls. With a file they read its [Generator]
 * section, some choosing a key by body build; without one they take fallback settings or a
 * constant. Most numeric results are clamped after the source is chosen, so the limits hold for
 * fallbacks as well. OrganKv and OrganMasIndex can also write a derived value back into the organ
 * program.
 */
#include "workstation/exposure/organ_exposure_params.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/exposure_value_lookup.h"
#include "workstation/exposure/organ_program_file.h"
#include "workstation/exposure/organ_reads.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

constexpr std::string_view kAuto = "OrganAutomatic";
constexpr std::string_view kGen = "Generator";

// Keys of the small and large builds; the normal build has none.
const char* BuildKey(std::int32_t build, const char* small, const char* large) {
    // A null result tells the caller to use the plain key, so it must be tested before it is used
    // as a key.
    return build == 1 ? small : (build == 2 ? large : nullptr);
}

// The four callers pass a default other than -1, so a missing main key yields that default at
// once. The generator ini is reached only when the main setting is -1.
std::int32_t StandCode(const core::AppContext& ctx, const core::StationSettings& s, std::string_view mainKey,
                       std::string_view generatorKey, std::int32_t def) {
    std::int32_t v = core::IniGetInt(ctx, "OS_Technique", mainKey, def);
    if (v != -1) return v;
    return SavingInt(ctx, s.GeneratorIniPath, kAuto, generatorKey, def);
}

}  // namespace

std::int32_t OrganKv(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                     std::int32_t projection, std::int32_t build) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    std::int32_t kv;
    if (organ.empty()) {
        // 0 stands for "not set" at every step but the last.
        kv = SavingIntOrSentinel(ctx, s.GeneratorIniPath, kAuto, "kV" + PairSuffix(exam, projection), 0);
        if (kv == 0) kv = SavingIntOrSentinel(ctx, s.GeneratorIniPath, kAuto, "kVOther", 0);
        if (kv == 0) kv = core::IniGetIntSave(ctx, "ExamParamDefault", "kVXray", 40);
        return ClampInt(kv, 40, 150);
    }
    const char* sizeKey = BuildKey(build, "kV_small", "kV_large");
    if (!sizeKey) return ClampInt(SavingInt(ctx, organ, kGen, "kV", 40), 40, 150);
    // 39 is one below the lowest kV allowed and marks a missing key. A stored 39 is therefore
    // derived again, while any other low value is simply raised to 40.
    kv = PlainInt(ctx, organ, kGen, sizeKey, 39);
    if (kv == 39) {
        if (core::IniGetIntSave(ctx, kGen, "kVsmall_large_auto", 0) == 1) {
            // The base is held in 64 bits so that adding the offset cannot overflow, whatever
            // number the file holds; the clamp then brings it back into range.
            std::int64_t base = SavingInt(ctx, organ, kGen, "kV", 40);
            std::int32_t offset = build == 1 ? core::IniGetIntSave(ctx, kGen, "kVsmall_auto", -10)
                                             : core::IniGetIntSave(ctx, kGen, "kVlarge_auto", 10);
            kv = ClampInt(base + offset, 40, 150);
            // With kV 70 and offset -10, a small build stores 60. The stored value is at least 40,
            // so later reads accept it as set and no longer follow changes to kV or the offset.
            WriteInt(ctx, organ, kGen, sizeKey, kv);
        } else {
            // With automatic offsets off, the plain kV is used for this call and the size key is
            // not written here.
            kv = SavingInt(ctx, organ, kGen, "kV", 40);
        }
    }
    return ClampInt(kv, 40, 150);
}

std::int32_t OrganMasIndex(const core::AppContext& ctx, const core::StationSettings& s,
                           const ExposureTables& t, std::int32_t exam, std::int32_t projection,
                           std::int32_t build) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) {
        std::int32_t index =
            SavingIntOrSentinel(ctx, s.GeneratorIniPath, kAuto, "mAsInd" + PairSuffix(exam, projection), -1);
        // This path returns a table index rather than an mAs value, so neither the mAs limits nor
        // the step table apply to it.
        if (index == -1) index = SavingInt(ctx, s.GeneratorIniPath, kAuto, "mAsIndOther", 0);
        return index;
    }
    const char* sizeKey = BuildKey(build, "mAs_small", "mAs_large");
    std::int32_t mas;
    if (!sizeKey) {
        mas = SavingInt(ctx, organ, kGen, "mAs", 10);
    } else {
        // Here -1 marks the missing key; other values outside 10 to 5000 are kept for now and
        // clamped before the table lookup.
        mas = SavingIntOrSentinel(ctx, organ, kGen, sizeKey, -1);
        if (mas == -1) {
            if (core::IniGetIntSave(ctx, kGen, "mAssmall_large_auto", 0) == 1) {
                std::int64_t base = SavingInt(ctx, organ, kGen, "mAs", 10);
                std::int32_t offset = build == 1 ? core::IniGetIntSave(ctx, kGen, "mAssmall_auto", -40)
                                                 : core::IniGetIntSave(ctx, kGen, "mAslarge_auto", 50);
                // The clamp comes before the write, so the file gets a usable value: mAs 20 with
                // offset -40 gives -20 and is stored as 10.
                mas = ClampInt(base + offset, 10, 5000);
                WriteInt(ctx, organ, kGen, sizeKey, mas);
            } else {
                mas = SavingInt(ctx, organ, kGen, "mAs", 10);
            }
        }
    }
    // The requested mAs need not be a table step, so it is limited first and then matched to one
    // in t.
    return NearestMasStep(t, ClampInt(mas, 10, 5000));
}

// Returns the mAs value itself, not a step index, and ignores body build.
std::int32_t OrganDefaultMas(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    std::int32_t mas = organ.empty() ? core::IniGetIntSave(ctx, "ExamParamDefault", "mAsXRay", 10)
                                     : SavingInt(ctx, organ, kGen, "mAs", 10);
    return ClampInt(mas, 10, 5000);
}

std::int32_t OrganIdealMas(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                           std::int32_t build) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    // Without a program the answer is the lower limit, whatever the build.
    if (organ.empty()) return 10;
    const char* sizeKey = BuildKey(build, "mAs_small", "mAs_large");
    std::int32_t base;
    const char* idealKey = "mAs_ideal";
    if (sizeKey) {
        idealKey = build == 1 ? "mAs_ideal_small" : "mAs_ideal_large";
        // Two markers are possible for this key, because OrganMasIndex reads the same key with -1
        // as its default.
        base = SavingIntOrSentinel(ctx, organ, kGen, sizeKey, 9999);
        // -1 is how older readers marked the same key as missing.
        if (base == 9999 || base == -1) base = SavingInt(ctx, organ, kGen, "mAs", 10);
    } else {
        base = SavingInt(ctx, organ, kGen, "mAs", 10);
    }
    // The default ideal is a quarter of the working mAs: 200 gives 50. The limits apply after the
    // read, so a base of 20 gives a default of 5 and a result of 10.
    auto def = static_cast<std::int32_t>(platform::RoundHalfEven(base / 4.0));
    return ClampInt(SavingInt(ctx, organ, kGen, idealKey, def), 10, 1250);
}

std::int32_t OrganIdealTime(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::int32_t build) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) return 1000;
    const char* sizeKey = BuildKey(build, "time_ideal_small", "time_ideal_large");
    // The normal build starts from the marker, which sends it through the same fallback as a
    // missing size key. 99999 is above the upper limit of 10000, so it cannot clash with a usable
    // time.
    std::int32_t time = sizeKey ? SavingIntOrSentinel(ctx, organ, kGen, sizeKey, 99999) : 99999;
    if (time == 99999) time = SavingInt(ctx, organ, kGen, "time_ideal", 1000);
    return ClampInt(time, 10, 10000);
}

// A missing size key gives 0 and does not fall back to the plain Density key. The result is not
// clamped.
std::int32_t OrganDensity(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                          std::int32_t projection, std::int32_t build) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty())
        return SavingInt(ctx, s.GeneratorIniPath, kAuto, "Density" + PairSuffix(exam, projection), 0);
    const char* sizeKey = BuildKey(build, "Density_small", "Density_large");
    return SavingInt(ctx, organ, kGen, sizeKey ? sizeKey : "Density", 0);
}

std::int32_t OrganButtonCode(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    return organ.empty() ? 0 : ClampInt(SavingInt(ctx, organ, kGen, "OrganButton", 0), 0, 255);
}

std::string OrganStandTechnique(const core::AppContext& ctx, const core::StationSettings& s,
                                std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    // The two paths end in different defaults: BWR when a program lacks the key, WOR when there is
    // no program and the settings hold nothing.
    if (!organ.empty()) return SavingStr(ctx, organ, kGen, "OSTechnik", "BWR");
    std::string code =
        SavingStrOrEmpty(ctx, s.GeneratorIniPath, kAuto, "OSTechnik" + PairSuffix(exam, projection));
    if (code.empty()) code = SavingStrOrEmpty(ctx, s.GeneratorIniPath, kAuto, "OSTechnikOther");
    if (code.empty()) code = core::IniGetStrSave(ctx, "ExamParamDefault", "WALLorTABLE", "WOR");
    return code;
}

std::int32_t OrganAecField(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                           std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) {
        // -20 is the marker here because -2 is a real code, "no field", and must be returned when
        // it is stored.
        std::int32_t code = SavingIntOrSentinel(ctx, s.GeneratorIniPath, kAuto,
                                                "FieldInd" + PairSuffix(exam, projection), -20);
        if (code == -20) code = SavingInt(ctx, s.GeneratorIniPath, kAuto, "FieldIndOther", 0);
        return code;
    }
    std::string text = SavingStr(ctx, organ, kGen, "AEC", "N");
    if (text == "N") return -2;
    if (text.empty() || text.size() > 3) return -2;
    // Each of L, C and R at most once, in any order; the set names the field code.
    int mask = 0;
    // Letters are case-sensitive and may not repeat, so "RL" is accepted as L with R, while "LL"
    // and "l" give -2.
    for (char ch : text) {
        int bit = ch == 'L' ? 1 : ch == 'C' ? 2 : ch == 'R' ? 4 : 0;
        if (bit == 0 || (mask & bit)) return -2;
        mask |= bit;
    }
    // Indexed by the bit set L=1, C=2, R=4: "LR" gives mask 5 and code 4. Entry 0 is a filler,
    // since the text is not empty here and each accepted letter sets a bit.
    static constexpr std::array<std::int32_t, 8> kCodes = {-2, 0, 1, 3, 2, 4, 5, 6};
    return kCodes[mask];
}

std::int32_t OrganFocus(const core::AppContext& ctx, const core::StationSettings& s, std::int32_t exam,
                        std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    // Lower-case "s" counts as small focus too; any other text means large focus.
    if (!organ.empty()) return platform::UpperText(SavingStr(ctx, organ, kGen, "Focus", "L")) == "S" ? 1 : 0;
    std::int32_t focus =
        SavingIntOrSentinel(ctx, s.GeneratorIniPath, kAuto, "FocusInd" + PairSuffix(exam, projection), -1);
    if (focus == -1) focus = SavingInt(ctx, s.GeneratorIniPath, kAuto, "FocusIndOther", 0);
    // An ini number above 1 becomes 1 and a negative one other than the marker becomes 0.
    return ClampInt(focus, 0, 1);
}

std::int32_t OrganDoseFactor(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                             std::int32_t build, std::int32_t ageMonths) {
    // The lookup is narrowed so that a coefficient from the general fallback program is never
    // applied to this pair.
    std::string organ =
        FindOrganProgram(ctx, exam, projection, OrganLookup{.projection4Uses3 = true, .withOther = false});
    if (organ.empty()) return -1;
    std::string key;
    // 228 months is 19 years. From there on the body build picks the key, and a build other than
    // 0, 1 or 2 gives -1 instead of counting as normal. Below that age the build is ignored.
    if (ageMonths >= 228) {
        const char* adult = build == 0 ? "norm" : build == 1 ? "small" : build == 2 ? "large" : nullptr;
        if (!adult) return -1;
        key = std::string("DoseKoeff_m10_") + adult;
    } else {
        // Upper bounds are exclusive: 35 months reads group 03, 36 months group 08, and 156 to 227
        // months group 19.
        const char* group = ageMonths < 6     ? "00"
                            : ageMonths < 36  ? "03"
                            : ageMonths < 96  ? "08"
                            : ageMonths < 156 ? "13"
                                              : "19";
        key = std::string("DoseKoeff_m10_") + group;
    }
    // The default -10 is outside 1 to 50, so a missing key and a bad value both end as -1.
    std::int32_t v = PlainInt(ctx, organ, kGen, key, -10);
    return (v < 1 || v > 50) ? -1 : v;
}

// The defaults of the four stand readers, 0 to 3, keep the codes distinct when no main key is set.
std::int32_t StandCodeBwr(const core::AppContext& ctx, const core::StationSettings& s) {
    return StandCode(ctx, s, "CodeTABLEBUCKYRASTR(BWR)", "BWR", 0);
}
std::int32_t StandCodeBor(const core::AppContext& ctx, const core::StationSettings& s) {
    return StandCode(ctx, s, "CodeTABLEBUCKY(BOR)", "BOR", 1);
}
std::int32_t StandCodeWwr(const core::AppContext& ctx, const core::StationSettings& s) {
    return StandCode(ctx, s, "CodeWALLRASTR(WWR)", "WWR", 2);
}
std::int32_t StandCodeWor(const core::AppContext& ctx, const core::StationSettings& s) {
    return StandCode(ctx, s, "CodeWALL(WOR)", "WOR", 3);
}

}  // namespace exposure
