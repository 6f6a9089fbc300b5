/*
 * Resolves how an image is shown and processed for an exam and projection pair: rotation,
 * inversion, gamma, filters, wavelet settings and the demo file. Most readers take the organ
 * program when FindOrganProgram returns a path and otherwise use the main settings or a neutral
 * value. Readers that fill output parameters for an optional step return -1 when the step applies
 * and 0 when it does not. Demo paths and image rotation also have writers, which use the same keys
 * as their readers.
 */
#include "workstation/exposure/organ_image_params.h"

#include <cstdint>

#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/organ_program_file.h"
#include "workstation/exposure/organ_reads.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

// Main [Preprocessing] <key><EE>_<PP>, then <key>0 with the built-in default; never written.
std::int32_t MainPreprocessing(const core::AppContext& ctx, std::string_view key, std::int32_t exam,
                               std::int32_t projection, std::int32_t def) {
    // The pair key uses -1 as its marker, so a stored -1 also moves on to the common key:
    // GammaDefault plus the pair suffix, then GammaDefault0.
    std::int32_t v =
        core::IniGetInt(ctx, "Preprocessing", std::string(key) + PairSuffix(exam, projection), -1);
    if (v != -1) return v;
    return core::IniGetInt(ctx, "Preprocessing", std::string(key) + "0", def);
}

// Lets a lookup pass over a path that is empty or whose file is gone and go on to the next source.
bool NamesFile(const std::string& path) { return !path.empty() && core::FileExists(path) == 1; }

std::string DemoStorePath(const core::AppContext& ctx) { return OrganFolder(ctx) + "/OrganDemo.ini"; }

// Converts a percentage of a 2048-pixel side to pixels: 25 gives 512 and 33 gives 675.84, rounded
// to 676. A huge percentage exceeds 32 bits after scaling, so the value goes through 64 bits and
// is clamped before it is narrowed.
std::int32_t PercentOfSide(std::int32_t percent) {
    double px = platform::RoundHalfEven(static_cast<double>(percent) * 2048.0 / 100.0);
    return ClampInt(static_cast<std::int64_t>(px), INT32_MIN, INT32_MAX);
}

}  // namespace

std::int32_t OrganRotateDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (!organ.empty()) return SavingInt(ctx, organ, "View", "RotateDefault", 0);
    // Unlike the other view defaults, rotation has no common RotateDefault0 step; a missing pair
    // key means 0.
    std::int32_t v =
        core::IniGetInt(ctx, "Preprocessing", "RotateDefault" + PairSuffix(exam, projection), -1);
    return v == -1 ? 0 : v;
}

bool OrganNegativeDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    std::int32_t v = organ.empty() ? MainPreprocessing(ctx, "NegativDefault", exam, projection, 0)
                                   : SavingInt(ctx, organ, "View", "NegativDefault", 0);
    // Only a positive number turns the negative view on; zero and negative numbers leave it off.
    return v > 0;
}

std::int32_t OrganGammaDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    return organ.empty() ? MainPreprocessing(ctx, "GammaDefault", exam, projection, 100)
                         : SavingInt(ctx, organ, "View", "GammaDefault", 100);
}

std::int32_t OrganHfDefault(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    return organ.empty() ? MainPreprocessing(ctx, "HFDefault", exam, projection, 0)
                         : SavingInt(ctx, organ, "View", "HFDefault", 0);
}

std::int32_t OrganZoomMode(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    return organ.empty() ? 0 : SavingInt(ctx, organ, "View", "ModeZoom", 0);
}

// Sets all four outputs in either case. The key names are shared by both sources, but the section
// differs: FiltrView_Convolution in the organ program, Preprocessing in the main settings.
void OrganConvolutionParams(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::int32_t& apert, std::int32_t& koefS, std::int32_t& koefHF,
                            std::int32_t& shift) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    auto read = [&](std::string_view key, std::int32_t def) {
        return organ.empty() ? MainPreprocessing(ctx, key, exam, projection, def)
                             : SavingInt(ctx, organ, "FiltrView_Convolution", key, def);
    };
    apert = read("Apert", 6);
    koefS = read("KoefS", 100);
    koefHF = read("KoefHF", 100);
    shift = read("Shift", 0);
}

std::int32_t OrganFreqDistortion(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    // -100 marks both "no program" and "key missing", so one test covers the fallback to the main
    // setting.
    std::int32_t v = organ.empty() ? -100 : PlainInt(ctx, organ, "Preprocessing", "FreqDistortion", -100);
    if (v == -100) v = core::IniGetInt(ctx, "Preprocessing", "FreqDistortion", 100);
    // Keeps the result within 1 to 100: 0 becomes 1 and 250 becomes 100.
    return v <= 0 ? 1 : (v > 100 ? 100 : v);
}

// The values in out are complete only when the result is -1. A zero factor returns 0 after the
// level has already been stored, so callers must test the result first.
std::int32_t OrganWaveletParams(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                                WaveletParams& out) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) return 0;
    auto read = [&](std::string_view key, std::int32_t def) {
        return SavingInt(ctx, organ, "WaveLet", key, def);
    };
    if (read("UseWaveLet", 0) == 0) return 0;
    std::int32_t level = read("WaveLetLevel", 0);
    if (level == 0) return 0;
    out.level = level;
    std::int32_t factor = read("WaveLetTrMult", 0);
    if (factor == 0) return 0;
    out.thresholdFactor = factor;
    if (read("WaveLetSquare", 0) != 0) {
        out.squareLeft = PercentOfSide(read("WaveLetSquareLeft", 0));
        out.squareTop = PercentOfSide(read("WaveLetSquareTop", 0));
        out.squareWidth = PercentOfSide(read("WaveLetSquareWidth", 100));
        out.squareHeight = PercentOfSide(read("WaveLetSquareHeight", 100));
    } else {
        // -1 in all four fields marks that no square is set, as opposed to a square starting at 0.
        out.squareLeft = out.squareTop = out.squareWidth = out.squareHeight = -1;
    }
    out.sharpness = ClampInt(read("WaveLetSharp", 100), 0, 1000);
    out.freqMin = ClampInt(read("WaveLetFreqMin", 0), 0, 100);
    out.freqMax = ClampInt(read("WaveLetFreqMax", 100), 0, 100);
    // Keeps the band from being inverted: a minimum of 60 with a maximum of 40 becomes 60 to 60.
    if (out.freqMax < out.freqMin) out.freqMax = out.freqMin;
    return -1;
}

std::int32_t OrganLffParams(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::int32_t& koeffS, std::int32_t& apert) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) return 0;
    if (SavingInt(ctx, organ, "PreprocLFF", "UsePreprocLFF", 0) == 0) return 0;
    std::int32_t k = SavingInt(ctx, organ, "PreprocLFF", "KoeffS", 100);
    // 100 is also the default, so the filter stays off when KoeffS is missing even though
    // UsePreprocLFF is on. Both outputs are left untouched whenever the result is 0.
    if (k == 100) return 0;
    koeffS = k;
    apert = SavingInt(ctx, organ, "PreprocLFF", "Apert", 100);
    return -1;
}

std::int32_t OrganKoeffDivMult(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                               std::int32_t& mode, std::int32_t& coefficient) {
    std::string organ = FindOrganProgram(ctx, exam, projection);
    if (organ.empty()) return 0;
    std::int32_t div = PlainInt(ctx, organ, "Preprocessing", "KoeffDiv", 0);
    // Division is tested first and wins when both keys are set. Coefficients below 2 count as not
    // set, and if neither qualifies the outputs keep their old values.
    if (div >= 2) {
        mode = 1;
        coefficient = div;
        return -1;
    }
    std::int32_t mult = PlainInt(ctx, organ, "Preprocessing", "KoeffMult", 0);
    if (mult >= 2) {
        mode = 2;
        coefficient = mult;
        return -1;
    }
    return 0;
}

std::string OrganDemoFilePath(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    const std::string pair = PairSuffix(exam, projection);
    std::string own = OrganProgramFileOf(ctx, exam, projection);
    std::string organ = FindOrganProgram(ctx, exam, projection);
    // The paths differ when the lookup gave another program or none. The pair's own entry in the
    // demo store is then tried first, so that a borrowed program's demo file does not hide it.
    if (organ != own) {
        std::string repeated = PlainStr(ctx, DemoStorePath(ctx), "Demo", "D" + pair, "");
        if (NamesFile(repeated)) return repeated;
    }
    if (!organ.empty()) {
        std::string path = PlainStr(ctx, organ, "Demo", "PathDemoFile", "");
        if (NamesFile(path)) return path;
    }
    // The main settings go from narrow to broad: the pair, the exam alone, then one path for
    // everything. If none names an existing file the result is empty.
    for (std::string key : {"D" + pair, "D" + TwoDigits(exam), std::string("PathDemoFile")}) {
        std::string path = core::IniGetStr(ctx, "Demo", key, "");
        if (NamesFile(path)) return path;
    }
    return {};
}

bool StoreOrganDemoFilePath(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                            std::string_view path) {
    std::string own = OrganProgramFileOf(ctx, exam, projection);
    // Writes where OrganDemoFilePath will look: the pair's own program if that file exists,
    // otherwise the demo store under the pair's key. Another pair's program is never changed. The
    // path is stored without checking that it names a file.
    if (core::FileExists(own) == 1)
        return platform::WriteProfileString(own, "Demo", "PathDemoFile", path, ctx.codePage);
    return platform::WriteProfileString(DemoStorePath(ctx), "Demo", "D" + PairSuffix(exam, projection), path,
                                        ctx.codePage);
}

std::int32_t ImageOrOrganRotation(const core::AppContext& ctx, std::string_view imagePath, std::int32_t exam,
                                  std::int32_t projection) {
    std::int32_t value = 0;
    // The call's result, not the value, decides: a rotation of 0 stored in the image still
    // overrides the organ default.
    if (platform::IxoGetDword(imagePath, "Preprocessing", "Rotate", value) > 0) return value;
    return OrganRotateDefault(ctx, exam, projection);
}

// Writes the entry that ImageOrOrganRotation reads first, so a stored rotation takes priority over
// the organ default from then on. Results below 1 are reported as -1.
std::int32_t StoreImageRotation(std::string_view imagePath, std::int32_t rotation) {
    return platform::IxoSetDword(imagePath, "Preprocessing", "Rotate", rotation) >= 1 ? 1 : -1;
}

}  // namespace exposure
