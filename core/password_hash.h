#pragma once
// Passwords of every program are kept in the settings as salted hashes, never as the text
// itself: PBKDF2-HMAC-SHA256 with the installation's salt, stored as
// "pbkdf2-sha256$<iterations>$<hex digest>" so the cost can be raised later without
// breaking stored values.
#include <string>
#include <string_view>

namespace core {

inline constexpr int kPasswordIterations = 600000;

// A fresh random salt (16 bytes) as 32 hex digits; empty when no random bytes are available.
std::string NewPasswordSalt();

// The stored form of a password under the given salt.
std::string HashPassword(std::string_view password, std::string_view salt,
                         int iterations = kPasswordIterations);

// True when the stored value has the hash form (anything else is a plain value left by hand
// or by an older installation).
bool IsPasswordHash(std::string_view stored);

// Compares the typed text with a stored hash in constant time; false for a malformed hash.
bool VerifyPassword(std::string_view typed, std::string_view storedHash, std::string_view salt);

// Constant-time comparison of two byte strings of any length.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace core
