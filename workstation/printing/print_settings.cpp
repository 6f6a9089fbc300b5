/*
 * Turns the text of the [Print] keys into a small set of valid numbers and writes single keys
 * back. Each value falls back to a usable choice when its text is missing, no number or out of
 * range, so the windows need not check it again.
 */
#include "workstation/printing/print_settings.h"

#include <cmath>

#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"

namespace printing {

namespace {

// The keys hold numbers as text; what is no number counts as 0.
double NumberOf(const std::string& text) { return platform::ParseNumber(text).value_or(0.0); }

std::string ReadSaved(const core::AppContext& ctx, const char* key, const char* def) {
    return core::IniGetStrSave(ctx, "Print", key, def);
}

}  // namespace

void WritePrintKey(const core::AppContext& ctx, const char* key, const std::string& value) {
    // Setting the archive attribute alone replaces the others, read-only included, so the write
    // that follows can succeed. A file that doesn't exist yet skips this step.
    if (platform::PathExists(ctx.MainIniPath)) platform::SetAttributes(ctx.MainIniPath, platform::kAttrArchive);
    platform::WriteProfileString(ctx.MainIniPath, "Print", key, value, ctx.codePage);
}

std::int32_t ReadPrintXRaySettings(const core::AppContext& ctx) {
    const bool wanted = NumberOf(ReadSaved(ctx, "RoentgenSettings", "1")) == 1;
    const bool hidden = NumberOf(core::IniGetStr(ctx, "Print", "HideRoentgenSettings", "0")) == 1;
    // The hiding key wins: RoentgenSettings 1 with HideRoentgenSettings 1 gives 0.
    return wanted && !hidden ? 1 : 0;
}

PrintSettings ReadPrintSettings(const core::AppContext& ctx) {
    PrintSettings s;
    s.PrintGammaTenths = core::IniGetInt(ctx, "Print", "PrintGamma", 10);
    // Out of range means the default, not the nearest limit: 25 becomes 10, not 20.
    if (s.PrintGammaTenths < kMinGammaTenths || s.PrintGammaTenths > kMaxGammaTenths) s.PrintGammaTenths = 10;
    WritePrintKey(ctx, "PrintGamma", std::to_string(s.PrintGammaTenths));

    s.PrintDarkBackground = NumberOf(ReadSaved(ctx, "Background", "1")) == 1 ? 1 : 0;
    const double layout = NumberOf(ReadSaved(ctx, "PrintType", "1"));
    // Whatever is neither 1 nor 4 means 2-up: 3 gives 2, and so does text that is no number, which
    // counts as 0.
    s.PrintLayout = layout == 1 ? 1 : layout == 4 ? 4 : 2;
    // Unlike the flags around it, which need exactly 1, a nonzero number of any kind selects film;
    // text that is no number gives A4.
    s.PrintOnFilm = NumberOf(ReadSaved(ctx, "Paper", "0")) == 0 ? 0 : 1;
    s.PrintSharpening = NumberOf(ReadSaved(ctx, "Sharpening", "1")) == 1 ? 1 : 0;
    s.PrintXRaySettings = ReadPrintXRaySettings(ctx);
    return s;
}

std::int32_t ReadPrinterIndex(const core::AppContext& ctx, std::int32_t printerCount) {
    const std::int32_t index = core::IniGetIntSave(ctx, "Print", "Printer", 0);
    // A stored 3 with two printers installed gives 0, as does a negative index. With no printers
    // the result is 0 too, so the caller must check the count before using it.
    return index >= 0 && index < printerCount ? index : 0;
}

std::string GammaLabel(std::int32_t tenths) {
    // 15 gives 1 and 15 - 10 = 5, so "1.5"; 2 gives "0.2". The tenths must not be negative, or the
    // sign would land after the point.
    const std::int32_t whole = tenths / 10;
    return std::to_string(whole) + "." + std::to_string(tenths - 10 * whole);
}

}  // namespace printing
