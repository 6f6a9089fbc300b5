/*
 * Reads the main settings file as text or whole numbers, and looks up texts in the language files.
 * Numbers pass through PlainRead, which cleans the text, and WholeNumber, which accepts or refuses
 * it; IniGetIntNoLimit turns a refusal into the default.
 */
#include "backup/settings_readers.h"

#include <charconv>

#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/ini.h"

namespace backup {
namespace {

std::string LeftTrimmed(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

}  // namespace

std::string PlainRead(const BackupState& st, std::string_view section, std::string_view key, std::string_view def) {
    std::string out;
    platform::GetProfileString(st.ctx.MainIniPath, section, key, def, out, st.ctx.codePage);
    return LeftTrimmed(core::CutAtControlUntrimmed(out));
}

std::optional<std::int32_t> WholeNumber(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first and "+7" reads
    // as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text and fit 32 bits: "12a" stops early and "3000000000" is
    // out of range, so both give nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::int32_t IniGetIntNoLimit(const BackupState& st, std::string_view section, std::string_view key,
                              std::int32_t def) {
    std::string text = PlainRead(st, section, key, std::to_string(def));
    return WholeNumber(text).value_or(def);
}

std::int32_t IniGetIntSaveNoLimit(const BackupState& st, std::string_view section, std::string_view key,
                                  std::int32_t def) {
    std::int32_t v = IniGetIntNoLimit(st, section, key, def);
    // An unreadable value is replaced in the file too: "seven" with a default of 7 leaves 7 there.
    platform::WriteProfileString(st.ctx.MainIniPath, section, key, std::to_string(v), st.ctx.codePage);
    return v;
}

std::string LangTextNoFallback(const BackupState& st, std::string_view section, std::string_view key,
                               std::string_view form) {
    const std::string file = st.ctx.AppPath + "\\Lang\\" + std::string(form) + "." + st.ctx.LangCode;
    return core::ReadLanguageValue(st.ctx, file, section, key);
}

std::string BackupText(const BackupState& st, std::string_view section, std::string_view key,
                       std::string_view def) {
    return core::LangTextSave(st.ctx, "Backup", section, key, def);
}

}  // namespace backup
