/*
 * Turns 16 bytes, hashed from a name or drawn at random, into the decimal text of a UID, and
 * checks UID texts that come from elsewhere. Both makers fill a Uuid and hand it to FromUuid,
 * which sets the version and variant bits before it writes the number. No state is kept between
 * calls.
 */
#include "platform/dicom/uid.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>

namespace platform::dicom {

namespace {

using Uuid = std::array<unsigned char, 16>;

std::string FromUuid(Uuid u, int version) {
    // Byte 6 keeps its low half and takes the version as its high half: for version 5, 0xA7
    // becomes 0x57. Byte 8 gets the variant bits 10 on top.
    u[6] = static_cast<unsigned char>((u[6] & 0x0F) | (version << 4));
    u[8] = static_cast<unsigned char>((u[8] & 0x3F) | 0x80);
    // A 128-bit number has at most 39 decimal digits, so with the prefix the UID stays within 44
    // characters.
    unsigned __int128 v = 0;
    for (unsigned char b : u) v = (v << 8) | b;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    return "2.25." + digits;
}

}  // namespace

std::string UidFromName(std::string_view name) {
    // The name space of object identifiers (RFC 4122), as the name is one.
    static constexpr unsigned char kNamespace[16] = {0x6b, 0xa7, 0xb8, 0x12, 0x9d, 0xad, 0x11, 0xd1,
                                                     0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    EVP_DigestInit_ex(md, EVP_sha1(), nullptr);
    EVP_DigestUpdate(md, kNamespace, sizeof kNamespace);
    EVP_DigestUpdate(md, name.data(), name.size());
    EVP_DigestFinal_ex(md, digest, &length);
    EVP_MD_CTX_free(md);
    Uuid u{};
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = digest[i];
    return FromUuid(u, 5);
}

std::string NewUid() {
    Uuid u{};
    RAND_bytes(u.data(), int(u.size()));
    return FromUuid(u, 4);
}

bool IsValidUid(std::string_view uid) {
    if (uid.empty() || uid.size() > 64) return false;
    std::size_t start = 0;
    while (start <= uid.size()) {
        const std::size_t dot = std::min(uid.find('.', start), uid.size());
        const std::string_view part = uid.substr(start, dot - start);
        if (part.empty() || (part.size() > 1 && part[0] == '0')) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        // A dot at the end leaves start equal to the size, so the loop runs once more and refuses
        // the empty last component: "1.2." fails, "1.2" passes.
        start = dot + 1;
    }
    return true;
}

}  // namespace platform::dicom
