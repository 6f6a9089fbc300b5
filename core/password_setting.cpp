#include "core/password_setting.h"

#include "core/password_hash.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"

namespace core {

namespace {

constexpr std::string_view kSaltSection = "Security";
constexpr std::string_view kSaltKey = "PasswordSalt";

bool UsableSalt(std::string_view salt) {
    if (salt.size() < 16) return false;
    for (char c : salt) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace

std::string InstallationPasswordSalt(const AppContext& ctx) {
    std::string salt = IniGetStr(ctx, kSaltSection, kSaltKey, "");
    if (UsableSalt(salt)) return salt;
    salt = NewPasswordSalt();
    platform::WriteProfileString(ctx.MainIniPath, kSaltSection, kSaltKey, salt, ctx.codePage);
    return salt;
}

std::string PasswordSettingHash(const AppContext& ctx, const PasswordSetting& p, std::string_view salt) {
    std::string stored = IniGetStr(ctx, p.section, p.key, "");
    if (IsPasswordHash(stored)) return stored;
    std::string hash = HashPassword(stored.empty() ? p.defaultPassword : std::string_view(stored), salt);
    platform::WriteProfileString(ctx.MainIniPath, p.section, p.key, hash, ctx.codePage);
    return hash;
}

bool CheckPassword(const AppContext& ctx, const PasswordSetting& p, std::string_view typed) {
    std::string salt = InstallationPasswordSalt(ctx);
    return VerifyPassword(typed, PasswordSettingHash(ctx, p, salt), salt);
}

bool CheckPasswordReadOnly(const AppContext& ctx, const PasswordSetting& p, std::string_view typed) {
    const std::string stored = IniGetStr(ctx, p.section, p.key, "");
    if (IsPasswordHash(stored)) {
        const std::string salt = IniGetStr(ctx, kSaltSection, kSaltKey, "");
        return UsableSalt(salt) && VerifyPassword(typed, stored, salt);
    }
    return ConstantTimeEquals(typed, stored.empty() ? p.defaultPassword : std::string_view(stored));
}

}  // namespace core
