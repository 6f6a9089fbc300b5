/*
 * Finds the settings that apply to an exam and projection and turns them into values ready for
 * use. The public readers first pick an organ program with AutoLevelOrganProgram and then pass its
 * path to ReadValue, where an empty path selects the main settings file. Some results are limited
 * or converted from percent to pixels of a 2048 pixel side. No state is kept between calls, so the
 * files are consulted each time.
 */
#include "workstation/display/organ_auto_level.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/numtext.h"

namespace display {

namespace {

// Exam 3 with projection 1 gives 03_01. Both numbers are narrowed to 16 bits, so they must fit
// that range.
std::string Pair(std::int32_t exam, std::int32_t projection) {
    return core::ZeroPad(std::int16_t(exam), 2) + "_" + core::ZeroPad(std::int16_t(projection), 2);
}

// One value: the organ program's key with write-back, else the main settings file's
// key with the codes, whose `missing` value falls back to the key with 0.
std::int32_t ReadValue(const core::AppContext& ctx, const std::string& program, std::int32_t exam,
                       std::int32_t projection, const std::string& key, std::int32_t organDefault,
                       std::int32_t missing, std::int32_t zeroDefault) {
    if (!program.empty()) return core::IniFileGetIntSave(ctx, "Preprocessing", key, organDefault, program);
    const std::int32_t v = core::IniGetInt(ctx, "Preprocessing", key + Pair(exam, projection), missing);
    // A stored value equal to `missing` cannot be told from an absent key and also falls through
    // to the general key.
    if (v != missing) return v;
    return core::IniGetInt(ctx, "Preprocessing", key + "0", zeroDefault);
}

}  // namespace

std::string AutoLevelOrganProgram(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const std::string folder = ctx.AppPath + "\\Organ\\";
    // Ordered from the most specific name to the most general; the first file that exists wins.
    for (const std::string& name :
         {"OrganAuto" + Pair(exam, projection) + ".ini", "OrganAuto" + Pair(exam, 1) + ".ini",
          std::string("OrganAutoOther.ini")}) {
        if (core::FileExists(folder + name) == 1) return folder + name;
    }
    return "";
}

AutoLevelValues ReadAutoLevelValues(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    // Looked up once, so the four values come from the same source. Their defaults depend on that
    // source: Square is 45 with an organ program and 20 without.
    const std::string program = AutoLevelOrganProgram(ctx, exam, projection);
    AutoLevelValues v;
    v.Square = ReadValue(ctx, program, exam, projection, "Square", 45, -1, 20);
    v.TreshDivAuto = ReadValue(ctx, program, exam, projection, "TreshDivAuto", 25, -1, 30);
    v.RatioAuto = ReadValue(ctx, program, exam, projection, "RatioAuto", 5, -1, 5);
    v.HistEmission = ReadValue(ctx, program, exam, projection, "HistEmission", 20, -1, 0);
    return v;
}

// For 20 percent the margin is 409.6, rounded to 410, and the size 2048 - 819.2 = 1228.8, rounded
// to 1229. The size is positive only below 50 percent.
SquareRect CentredSquare(std::int32_t square) {
    return {std::int32_t(platform::RoundHalfEven(square * 2048.0 / 100.0)),
            std::int32_t(platform::RoundHalfEven(2048.0 - square * 4096.0 / 100.0))};
}

std::int32_t OrganSquare(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const std::string program = AutoLevelOrganProgram(ctx, exam, projection);
    std::int32_t percent = ReadValue(ctx, program, exam, projection, "Square", 10, -1, 10);
    // Negative percentages count as no border; the default of 10 gives 204.8, rounded to 205
    // pixels.
    if (percent < 0) percent = 0;
    return std::int32_t(platform::RoundHalfEven(percent * 2048.0 / 100.0));
}

std::int32_t OrganHistEmission(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const std::string program = AutoLevelOrganProgram(ctx, exam, projection);
    // Negative values are meaningful here, so -100 marks a missing key, just below the lowest
    // result of -99.
    const std::int32_t v = ReadValue(ctx, program, exam, projection, "HistEmission", 0, -100, 0);
    return v < -99 ? -99 : v;
}

std::int32_t OrganAnkleFill(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const std::string program = AutoLevelOrganProgram(ctx, exam, projection);
    // With -100 as the marker, a stored -1 counts as present and becomes 0 instead of falling back
    // to the general key.
    const std::int32_t v = ReadValue(ctx, program, exam, projection, "AnkleFill", 0, -100, 0);
    return v < 0 ? 0 : v;
}

}  // namespace display
