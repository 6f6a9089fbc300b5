/*
 * Turns a password and a salt into a storable PBKDF2 text and checks typed passwords against it.
 * HashPassword writes prefix, iteration count, "$" and hex digest; ParseHash accepts just that
 * form, and VerifyPassword repeats the derivation with the count found there. The salt is not part
 * of the stored text, so the caller must keep it and supply the same one again.
 */
#include "core/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdint>
#include <vector>

namespace core {

namespace {

constexpr std::string_view kPrefix = "pbkdf2-sha256$";
constexpr int kDigestBytes = 32;
constexpr int kMaxIterations = 100000000;

std::string ToHex(const unsigned char* p, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: the byte 0x3c gives "3c".
        s += kDigits[p[i] >> 4];
        s += kDigits[p[i] & 15];
    }
    return s;
}

struct ParsedHash {
    int iterations = 0;
    // Points into the text given to ParseHash, so it is valid only as long as that text lives.
    std::string_view digestHex;
};

bool ParseHash(std::string_view stored, ParsedHash& out) {
    if (!stored.starts_with(kPrefix)) return false;
    std::string_view rest = stored.substr(kPrefix.size());
    auto dollar = rest.find('$');
    if (dollar == std::string_view::npos || dollar == 0) return false;
    int iterations = 0;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + dollar, iterations);
    // Parsing has to stop exactly at the "$": "12x$" stops at the x and is refused, and a number
    // too large for int sets ec.
    if (ec != std::errc() || ptr != rest.data() + dollar) return false;
    // The upper bound keeps a damaged settings value from tying up the program in an enormous
    // derivation.
    if (iterations < 1 || iterations > kMaxIterations) return false;
    std::string_view hex = rest.substr(dollar + 1);
    if (hex.size() != kDigestBytes * 2) return false;
    for (char c : hex) {
        // Lower case only, as ToHex writes it; the later comparison is by character, so upper-case
        // digits could never match.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    out.iterations = iterations;
    out.digestHex = hex;
    return true;
}

std::string DigestHex(std::string_view password, std::string_view salt, int iterations) {
    unsigned char digest[kDigestBytes];
    // PKCS5_PBKDF2_HMAC wants a non-null pointer even for an empty password.
    static const char kEmpty[] = "";
    const char* pw = password.empty() ? kEmpty : password.data();
    // The salt's characters are used as they are; hex digits are not decoded back to bytes.
    const unsigned char* sa = reinterpret_cast<const unsigned char*>(salt.empty() ? kEmpty : salt.data());
    if (PKCS5_PBKDF2_HMAC(pw, int(password.size()), sa, int(salt.size()), iterations, EVP_sha256(),
                          kDigestBytes, digest) != 1) {
        return {};
    }
    std::string hex = ToHex(digest, kDigestBytes);
    OPENSSL_cleanse(digest, sizeof digest);
    return hex;
}

}  // namespace

std::string NewPasswordSalt() {
    unsigned char bytes[16];
    // An empty result means that the random generator failed; otherwise the 16 bytes become 32 hex
    // digits.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    return ToHex(bytes, sizeof bytes);
}

std::string HashPassword(std::string_view password, std::string_view salt, int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) return {};
    std::string hex = DigestHex(password, salt, iterations);
    if (hex.empty()) return {};
    return std::string(kPrefix) + std::to_string(iterations) + "$" + hex;
}

bool IsPasswordHash(std::string_view stored) {
    ParsedHash p;
    return ParseHash(stored, p);
}

bool VerifyPassword(std::string_view typed, std::string_view storedHash, std::string_view salt) {
    ParsedHash p;
    if (!ParseHash(storedHash, p)) return false;
    // An empty digest means the derivation failed, and that counts as a wrong password.
    std::string hex = DigestHex(typed, salt, p.iterations);
    if (hex.empty()) return false;
    return ConstantTimeEquals(hex, p.digestHex);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Only the length can end the comparison early; for equal lengths the time does not reveal
    // where the texts first differ.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace core
