/*
 * Checks salted password hashing at two levels: the hash functions on bare strings, then
 * CheckPassword against an ini file in a temporary program folder. The second part reads the file
 * back after the checks, because the turning of a plain password into a hash shows only in what is
 * stored there.
 */
#include "core/password_hash.h"

#include <gtest/gtest.h>

#include "core/password_setting.h"
#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePasswordAndSalt) {
    const std::string salt = "00112233445566778899aabbccddeeff";
    std::string hash = HashPassword("1234", salt, 1000);
    ASSERT_TRUE(IsPasswordHash(hash));
    // Password, salt and count are fixed, so the hash is the same in every run and this search
    // cannot hit by chance in some of them.
    EXPECT_EQ(hash.find("1234"), std::string::npos);
    EXPECT_TRUE(VerifyPassword("1234", hash, salt));
    EXPECT_FALSE(VerifyPassword("1234 ", hash, salt));
    EXPECT_FALSE(VerifyPassword("", hash, salt));
    EXPECT_FALSE(VerifyPassword("1234", hash, "ffeeddccbbaa99887766554433221100"));
    EXPECT_NE(hash, HashPassword("1234", "ffeeddccbbaa99887766554433221100", 1000));
    EXPECT_TRUE(VerifyPassword("", HashPassword("", salt, 10), salt));
}

TEST(PasswordHash, MalformedStoredValuesNeverVerify) {
    // The values fail at different points: no prefix, no fields, a count of 0 or x, digits that
    // are not hex, and a digest of two bytes where SHA-256 gives 32.
    for (const char* stored : {"", "1234", "pbkdf2-sha256$", "pbkdf2-sha256$0$00", "pbkdf2-sha256$x$00",
                               "pbkdf2-sha256$10$zz", "pbkdf2-sha256$10$0123"}) {
        EXPECT_FALSE(IsPasswordHash(stored)) << stored;
        EXPECT_FALSE(VerifyPassword("1234", stored, "salt")) << stored;
    }
}

TEST(PasswordHash, FreshSaltsDiffer) {
    std::string a = NewPasswordSalt();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, NewPasswordSalt());
}

class PasswordSettings : public ProgramFolder {};

TEST_F(PasswordSettings, DefaultsAndPlainValuesBecomeHashes) {
    // PhysicianPassword is left out of the file on purpose, so its check below runs on the
    // default.
    WriteIni(ctx.MainIniPath, "Security", "AssistantPassword", "7");
    EXPECT_TRUE(CheckPassword(ctx, kPhysicianPassword, "1234"));
    // The wrong password goes first: a failed check must not lose the stored one, which still has
    // to pass on the next line.
    EXPECT_FALSE(CheckPassword(ctx, kAssistantPassword, "1"));
    EXPECT_TRUE(CheckPassword(ctx, kAssistantPassword, "7"));

    std::string salt = ReadIni(ctx.MainIniPath, "Security", "PasswordSalt");
    EXPECT_EQ(salt.size(), 32u);
    EXPECT_TRUE(IsPasswordHash(ReadIni(ctx.MainIniPath, "Security", "PhysicianPassword")));
    EXPECT_TRUE(IsPasswordHash(ReadIni(ctx.MainIniPath, "Security", "AssistantPassword")));

    // The stored hash now stands for itself: a second check uses it unchanged.
    std::string stored = ReadIni(ctx.MainIniPath, "Security", "AssistantPassword");
    EXPECT_TRUE(CheckPassword(ctx, kAssistantPassword, "7"));
    EXPECT_EQ(ReadIni(ctx.MainIniPath, "Security", "AssistantPassword"), stored);
    EXPECT_EQ(ReadIni(ctx.MainIniPath, "Security", "PasswordSalt"), salt);
}

}  // namespace
}  // namespace core::testing
