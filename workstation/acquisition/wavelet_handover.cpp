#include "workstation/acquisition/wavelet_handover.h"

#include <cctype>
#include <optional>

#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "platform/sys/process.h"

namespace acquisition {

namespace {

// A name that becomes a file name in the program folder, so it may name nothing else.
bool BareName(const std::string& s) {
    if (s.empty()) return false;
    for (const unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

bool PresentAndFilled(const std::string& path) { return core::FileSizeOrMissing(path) > 0; }

// Any file of that name is removed, an empty one too: an empty result left by an earlier
// run would otherwise end the next wait at once. True when nothing is left.
bool Removed(const std::string& path) {
    if (!platform::PathExists(path)) return true;
    core::DeleteFileForce(path);
    return !platform::PathExists(path);
}

// The window state; a value that is not a number starts the denoiser hidden and is
// logged, so that a typing error in the settings never costs the exposure being saved.
int WindowState(const core::AppContext& ctx) {
    const std::string text = core::IniGetStr(ctx, "Preprocessing", "WaveLetFocus", "0");
    if (platform::IsNumeric(text))
        if (const auto v = platform::ParseNumber(text)) return static_cast<int>(*v);
    core::LogError(ctx, "WaveLetFocus is not a number", text);
    return 0;
}

}  // namespace

bool RunWaveletDenoise(const core::AppContext& ctx, const std::string& source, std::string& result,
                       std::int32_t level, std::int32_t thresholdFactor, const WaveletRegion& region,
                       std::int32_t sharpness, std::int32_t freqMin, std::int32_t freqMax) {
    if (!PresentAndFilled(source + ".ixo")) return false;
    const std::string name = core::IniGetStr(ctx, "Preprocessing", "WaveLetName", "WtDenoise");
    if (!BareName(name)) return false;
    const std::string program = ctx.AppPath + "\\" + name + ".exe";
    const std::string settings = ctx.AppPath + "\\" + name + ".ini";
    const auto executable = platform::ResolveProgram(program);
    if (executable.empty() || !PresentAndFilled(executable.string()) || !PresentAndFilled(settings))
        return false;

    const std::string suffix = core::IniFileGetStr(ctx, "FILE", "fExt", "_Dn", settings);
    if (!BareName(suffix)) return false;
    result = ctx.AppPath + "\\DNSource" + suffix;
    const std::string copy = ctx.AppPath + "\\DNSource.ixo";
    const std::string resultFile = result + ".ixo";

    if (!Removed(copy)) return false;
    if (!platform::CopyFileTo(source + ".ixo", copy, false) || !PresentAndFilled(copy)) return false;
    if (!Removed(resultFile)) return false;

    auto put = [&](const char* section, const char* key, const std::string& value) {
        return platform::WriteProfileString(settings, section, key, value, ctx.codePage);
    };
    const bool written =
        put("FILE", "fName", copy) && put("WAVELET", "wDecompLevel", std::to_string(level)) &&
        put("WAVELET", "wThr_coeff", std::to_string(thresholdFactor)) &&
        put("ROI", "rROIx", std::to_string(region.left)) && put("ROI", "rROIy", std::to_string(region.top)) &&
        put("ROI", "rROIw", std::to_string(region.width)) &&
        put("ROI", "rROIh", std::to_string(region.height)) &&
        put("SHARP", "wSharp", std::to_string(sharpness)) &&
        put("SHARP", "FreqMin", std::to_string(freqMin)) && put("SHARP", "FreqMax", std::to_string(freqMax));
    // A denoiser started on its old settings would process another image's values.
    if (!written) return false;
    if (platform::StartProgramArgs({program}, WindowState(ctx)) < 0) {
        core::LogError(ctx, "denoiser not started", program);
        return false;
    }

    const std::int32_t delay = core::IniGetInt(ctx, "Preprocessing", "WaveLetDelay", 60);
    std::int32_t i = 0;
    while (!platform::PathExists(resultFile) && i < delay) {
        ctx.clock->Sleep(1000);
        ++i;
    }
    ctx.clock->Sleep(3000);
    platform::WriteProfileString(ctx.AppPath + "\\wavelet.log", "TIME", "Time(s)", std::to_string(i),
                                 ctx.codePage);
    return platform::PathExists(resultFile);
}

bool RunWaveletDenoise(const core::AppContext& ctx, const std::string& source, std::string& result,
                       const exposure::WaveletParams& p) {
    return RunWaveletDenoise(ctx, source, result, p.level, p.thresholdFactor,
                             {p.squareLeft, p.squareTop, p.squareWidth, p.squareHeight}, p.sharpness,
                             p.freqMin, p.freqMax);
}

}  // namespace acquisition
