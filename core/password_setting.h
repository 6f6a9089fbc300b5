#pragma once
// Passwords kept in the main settings file as salted hashes (see password_hash.h) under one
// salt per installation, [Security] PasswordSalt. A key that still holds a plain value (set
// by hand, or left by an older installation) is taken as the password this once and
// rewritten as its hash; a missing or empty key stands for the delivered default.
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace core {

struct PasswordSetting {
    std::string_view section;
    std::string_view key;
    std::string_view defaultPassword;
};

// The roles As_Ph and Physician share one password; Asistent has its own.
inline constexpr PasswordSetting kPhysicianPassword{"Security", "PhysicianPassword", "1234"};
inline constexpr PasswordSetting kAssistantPassword{"Security", "AssistantPassword", "1"};
// The password that guards the deletion of an exam with an image.
inline constexpr PasswordSetting kDeletionPassword{"Security", "DeletionPassword", "del"};

// [Security] PasswordSalt, made and stored on first use.
std::string InstallationPasswordSalt(const AppContext& ctx);

// The stored hash of the setting under `salt`, first writing the hash of the default or of
// a plain value found there.
std::string PasswordSettingHash(const AppContext& ctx, const PasswordSetting& p, std::string_view salt);

// True when `typed` is the setting's password (constant-time comparison of the hashes).
bool CheckPassword(const AppContext& ctx, const PasswordSetting& p, std::string_view typed);

// The same check without writing anything: for a program that may change no other key of
// the settings file. A stored hash is verified; a plain value, or the default for a missing
// one, is compared in constant time.
bool CheckPasswordReadOnly(const AppContext& ctx, const PasswordSetting& p, std::string_view typed);

}  // namespace core
