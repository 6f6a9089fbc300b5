#pragma once
// Ixo files for the tests, built byte by byte here rather than by the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ixofile/ixo_library.h"
#include "testkit/temp_dir.h"

namespace platform::ixo::test {

inline void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The fixed fields of a header of `length` bytes, zero after byte 32.
inline std::string Header(std::size_t length, int side = 2048) {
    std::string h(length, '\0');
    h.replace(0, 3, "IXO");
    Put32(h, 4, 32);
    Put32(h, 8, std::uint32_t(length));
    Put32(h, 16, std::uint32_t(side));
    Put32(h, 20, std::uint32_t(side));
    Put32(h, 24, 16);
    Put32(h, 28, std::uint32_t(side * 2));
    return h;
}

// Every value differs from its neighbours and both bytes vary.
inline std::vector<std::uint16_t> Pattern(int side = 2048, std::uint32_t salt = 0) {
    std::vector<std::uint16_t> px(std::size_t(side) * side);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint16_t((i * 2654435761u + salt) >> 7);
    return px;
}

inline std::string PixelBytes(const std::vector<std::uint16_t>& px) {
    std::string s(px.size() * 2, '\0');
    for (std::size_t i = 0; i < px.size(); ++i) {
        s[2 * i] = char(px[i] & 0xFF);
        s[2 * i + 1] = char(px[i] >> 8);
    }
    return s;
}

inline std::string WriteImage(const std::filesystem::path& file, const std::string& header,
                              const std::vector<std::uint16_t>& px) {
    testkit::WriteBytes(file, header + PixelBytes(px));
    return file.string();
}

inline std::string PixelPart(const std::string& fileBytes, std::size_t pixelBytes = 8388608) {
    return fileBytes.substr(fileBytes.size() - pixelBytes);
}

// Each test starts from a library without a current image.
class IxoTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetIxoLibrary(); }
    void TearDown() override { ResetIxoLibrary(); }
    testkit::TempDir dir;
};

}  // namespace platform::ixo::test
