#pragma once
// The settings readers: one key of the main settings file (ctx.MainIniPath), of a named
// ini file or of the exam catalogue per call, nothing cached. Every value is read into a
// 260-character buffer, cut at its first control character and trimmed; what is missing,
// empty or unusable gives the default. The Save forms write the result back on every
// call, so a missing key is added and a bad value replaced; a failed write-back is ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace core {

// Text: the default exactly as passed when the file gives nothing (missing key, empty value).
std::string IniGetStr(const AppContext& ctx, std::string_view section, std::string_view key,
                      std::string_view def);
std::string IniGetStrSave(const AppContext& ctx, std::string_view section, std::string_view key,
                          std::string_view def);
std::string IniFileGetStr(const AppContext& ctx, std::string_view section, std::string_view key,
                          std::string_view def, std::string_view file);
std::string IniFileGetStrSave(const AppContext& ctx, std::string_view section, std::string_view key,
                              std::string_view def, std::string_view file);

// The exam catalogue of the moment's work folder: WorkPath\Exams\organ.ini and
// engorgan.ini; a missing key and an empty value both give "".
std::string CatalogIniGetStr(const AppContext& ctx, std::string_view section, std::string_view key);
std::string EngCatalogIniGetStr(const AppContext& ctx, std::string_view section, std::string_view key);

// Integer: the default unless the value is a number below 2147483640 and not below
// -2147483648; then the value rounded half-to-even.
std::int32_t IniGetInt(const AppContext& ctx, std::string_view section, std::string_view key,
                       std::int32_t def);
std::int32_t IniGetIntSave(const AppContext& ctx, std::string_view section, std::string_view key,
                           std::int32_t def);
std::int32_t IniFileGetInt(const AppContext& ctx, std::string_view section, std::string_view key,
                           std::int32_t def, std::string_view file);
std::int32_t IniFileGetIntSave(const AppContext& ctx, std::string_view section, std::string_view key,
                               std::int32_t def, std::string_view file);

// Fixed point scaled by 10,000: the default unless the value is a number inside the
// currency range; then the value rounded half-to-even to four decimals.
std::int64_t IniGetCurrencySave(const AppContext& ctx, std::string_view section, std::string_view key,
                                std::int64_t defScaled);
std::int64_t IniFileGetCurrency(const AppContext& ctx, std::string_view section, std::string_view key,
                                std::int64_t defScaled, std::string_view file);

}  // namespace core
