/*
 * Reads and writes single keys of a settings file named by its path, holding no state between
 * calls. Each function deals with the empty path before it touches a file, then passes the work to
 * the settings and ini helpers. The sentinel variants are built from a plain read and a separate
 * write.
 */
#include "workstation/exposure/organ_reads.h"

#include "core/settings_access.h"
#include "platform/sys/ini.h"

namespace exposure {

std::int32_t PlainInt(const core::AppContext& ctx, std::string_view file, std::string_view section,
                      std::string_view key, std::int32_t def) {
    if (file.empty()) return def;
    return core::IniFileGetInt(ctx, section, key, def, file);
}

std::int32_t SavingInt(const core::AppContext& ctx, std::string_view file, std::string_view section,
                       std::string_view key, std::int32_t def) {
    if (file.empty()) return def;
    return core::IniFileGetIntSave(ctx, section, key, def, file);
}

std::int32_t SavingIntOrSentinel(const core::AppContext& ctx, std::string_view file, std::string_view section,
                                 std::string_view key, std::int32_t sentinel) {
    std::int32_t v = PlainInt(ctx, file, section, key, sentinel);
    // With sentinel -1, a stored 5 is written back and returned, while a missing key or a stored
    // -1 returns here and leaves the file untouched.
    if (v == sentinel) return sentinel;
    WriteInt(ctx, file, section, key, v);  // the normalised form, as a saving read leaves it
    return v;
}

std::string PlainStr(const core::AppContext& ctx, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view def) {
    if (file.empty()) return std::string(def);
    return core::IniFileGetStr(ctx, section, key, def, file);
}

std::string SavingStr(const core::AppContext& ctx, std::string_view file, std::string_view section,
                      std::string_view key, std::string_view def) {
    if (file.empty()) return std::string(def);
    return core::IniFileGetStrSave(ctx, section, key, def, file);
}

std::string SavingStrOrEmpty(const core::AppContext& ctx, std::string_view file, std::string_view section,
                             std::string_view key) {
    // The empty default makes a missing key and an empty value look the same, and neither leads to
    // a write.
    std::string v = PlainStr(ctx, file, section, key, "");
    if (!v.empty()) platform::WriteProfileString(file, section, key, v, ctx.codePage);
    return v;
}

void WriteInt(const core::AppContext& ctx, std::string_view file, std::string_view section,
              std::string_view key, std::int32_t value) {
    if (file.empty()) return;
    platform::WriteProfileString(file, section, key, std::to_string(value), ctx.codePage);
}

// Takes 64 bits so that a large intermediate result is limited before it is narrowed: 5000000000
// with limits 1 and 100 gives 100. Expects lo not to exceed hi.
std::int32_t ClampInt(std::int64_t v, std::int32_t lo, std::int32_t hi) {
    return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace exposure
