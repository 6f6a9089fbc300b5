/*
 * Reads a text or a number from the main settings file and writes the default back when the read
 * yields no characters. For numbers the default also replaces a text that cannot be parsed.
 */
#include "archivewriter/common/save_if_missing.h"

#include <cmath>

#include "core/control_text.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"

namespace archivewriter {

std::string IniGetStrSaveIfMissing(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                   std::string_view def) {
    std::string value;
    // A missing key returns the default itself, so its length is above 0 and nothing is written,
    // unless that default is empty.
    if (platform::GetProfileString(ctx.MainIniPath, section, key, def, value, ctx.codePage) <= 0) {
        platform::WriteProfileString(ctx.MainIniPath, section, key, def, ctx.codePage);
        return std::string(def);
    }
    return core::TrimAtControl(value);
}

std::int32_t IniGetIntSaveIfMissing(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                    std::int32_t def) {
    const std::string defText = std::to_string(def);
    std::string value;
    if (platform::GetProfileString(ctx.MainIniPath, section, key, defText, value, ctx.codePage) <= 0) {
        platform::WriteProfileString(ctx.MainIniPath, section, key, defText, ctx.codePage);
        return def;
    }
    const std::optional<double> v = platform::ParseNumber(core::TrimAtControl(value));
    if (!v) {
        platform::WriteProfileString(ctx.MainIniPath, section, key, defText, ctx.codePage);
        return def;
    }
    const double r = platform::RoundHalfEven(*v);
    // The upper limit is tested before rounding: 2147483639.4 gives 2147483639, while 2147483640
    // gives the default. Both limits keep the cast within 32 bits.
    if (*v >= 2147483640.0 || r < -2147483648.0) return def;
    return static_cast<std::int32_t>(r);
}

}  // namespace archivewriter
