#include "core/settings_access.h"

#include <optional>

#include "core/control_text.h"
#include "core/settings_file_cache.h"
#include "core/settings_snapshot.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"

namespace core {
namespace {

// Integers from this bound up give the default, not only those beyond 32 bits.
constexpr std::int64_t kIntUpperBound = 2147483640;
constexpr std::int64_t kIntLowerBound = -2147483648LL;

// What the ini service gives for the key: the value cut at its first control character
// and trimmed, or nothing when it stored no character.
std::optional<std::string> ReadRaw(const platform::ProfileText& text, platform::CodePage cp, std::string_view section,
                                   std::string_view key, std::string_view defText) {
    std::string stored;
    if (text.GetString(section, key, defText, stored, cp) == 0) return std::nullopt;
    return TrimAtControl(stored);
}

std::optional<std::string> ReadRaw(const AppContext& ctx, std::string_view file, std::string_view section,
                                   std::string_view key, std::string_view defText) {
    return ReadRaw(*ReadSettingsFile(ctx, file), ctx.codePage, section, key, defText);
}

std::string StrOf(std::optional<std::string> raw, std::string_view def) { return raw ? *raw : std::string(def); }

std::int32_t IntOf(const std::optional<std::string>& raw, std::int32_t def) {
    if (!raw) return def;
    std::optional<int> belowUpper = platform::CompareNumber(*raw, kIntUpperBound);
    if (!belowUpper || *belowUpper >= 0 || *platform::CompareNumber(*raw, kIntLowerBound) < 0) return def;
    return static_cast<std::int32_t>(*platform::ParseScaled(*raw, 0));
}

std::string GetStr(const AppContext& ctx, std::string_view file, std::string_view section,
                   std::string_view key, std::string_view def) {
    return StrOf(ReadRaw(ctx, file, section, key, def), def);
}

std::int32_t GetInt(const AppContext& ctx, std::string_view file, std::string_view section,
                    std::string_view key, std::int32_t def) {
    return IntOf(ReadRaw(ctx, file, section, key, std::to_string(def)), def);
}

std::int64_t GetCurrency(const AppContext& ctx, std::string_view file, std::string_view section,
                         std::string_view key, std::int64_t defScaled) {
    std::optional<std::string> raw = ReadRaw(ctx, file, section, key, platform::FormatCurrency(defScaled));
    if (!raw) return defScaled;
    return platform::ParseCurrency(*raw).value_or(defScaled);
}

void Save(const AppContext& ctx, std::string_view file, std::string_view section, std::string_view key,
          std::string_view text) {
    platform::WriteProfileString(file, section, key, text, ctx.codePage);
}

std::string CatalogPath(const AppContext& ctx, std::string_view name) {
    return ctx.WorkPath + "/Exams/" + std::string(name);
}

}  // namespace

std::string IniGetStr(const AppContext& ctx, std::string_view section, std::string_view key,
                      std::string_view def) {
    return GetStr(ctx, ctx.MainIniPath, section, key, def);
}

std::string IniGetStrSave(const AppContext& ctx, std::string_view section, std::string_view key,
                          std::string_view def) {
    return IniFileGetStrSave(ctx, section, key, def, ctx.MainIniPath);
}

std::string IniFileGetStr(const AppContext& ctx, std::string_view section, std::string_view key,
                          std::string_view def, std::string_view file) {
    return GetStr(ctx, file, section, key, def);
}

std::string IniFileGetStrSave(const AppContext& ctx, std::string_view section, std::string_view key,
                              std::string_view def, std::string_view file) {
    std::string result = GetStr(ctx, file, section, key, def);
    Save(ctx, file, section, key, result);
    return result;
}

std::string CatalogIniGetStr(const AppContext& ctx, std::string_view section, std::string_view key) {
    return GetStr(ctx, CatalogPath(ctx, "organ.ini"), section, key, "");
}

std::string EngCatalogIniGetStr(const AppContext& ctx, std::string_view section, std::string_view key) {
    return GetStr(ctx, CatalogPath(ctx, "engorgan.ini"), section, key, "");
}

std::int32_t IniGetInt(const AppContext& ctx, std::string_view section, std::string_view key,
                       std::int32_t def) {
    return GetInt(ctx, ctx.MainIniPath, section, key, def);
}

std::int32_t IniGetIntSave(const AppContext& ctx, std::string_view section, std::string_view key,
                           std::int32_t def) {
    return IniFileGetIntSave(ctx, section, key, def, ctx.MainIniPath);
}

std::int32_t IniFileGetInt(const AppContext& ctx, std::string_view section, std::string_view key,
                           std::int32_t def, std::string_view file) {
    return GetInt(ctx, file, section, key, def);
}

std::int32_t IniFileGetIntSave(const AppContext& ctx, std::string_view section, std::string_view key,
                               std::int32_t def, std::string_view file) {
    std::int32_t result = GetInt(ctx, file, section, key, def);
    Save(ctx, file, section, key, std::to_string(result));
    return result;
}

std::int64_t IniGetCurrencySave(const AppContext& ctx, std::string_view section, std::string_view key,
                                std::int64_t defScaled) {
    std::int64_t result = GetCurrency(ctx, ctx.MainIniPath, section, key, defScaled);
    Save(ctx, ctx.MainIniPath, section, key, platform::FormatCurrency(result));
    return result;
}

std::int64_t IniFileGetCurrency(const AppContext& ctx, std::string_view section, std::string_view key,
                                std::int64_t defScaled, std::string_view file) {
    return GetCurrency(ctx, file, section, key, defScaled);
}

SettingsSnapshot::SettingsSnapshot(const AppContext& ctx, std::string_view file)
    : cp_(ctx.codePage), text_(platform::ProfileText::Read(file)) {
    text_.IndexKeys(cp_);
}

std::string SettingsSnapshot::GetStr(std::string_view section, std::string_view key, std::string_view def) const {
    return StrOf(ReadRaw(text_, cp_, section, key, def), def);
}

std::int32_t SettingsSnapshot::GetInt(std::string_view section, std::string_view key, std::int32_t def) const {
    return IntOf(ReadRaw(text_, cp_, section, key, std::to_string(def)), def);
}

}  // namespace core
