/*
 * Checks how automatic level values are looked up for an organ and projection, from the settings
 * file or from an organ program under Organ. Each test writes INI text into a temporary folder
 * that the shared context points to, and only then calls the readers.
 */
#include "workstation/display/organ_auto_level.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/temp_dir.h"

namespace display {
namespace {

class OrganValues : public ::testing::Test {
  protected:
    OrganValues() {
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        std::filesystem::create_directories(dir / "Organ");
    }
    void Settings(const std::string& text) {
        testkit::WriteBytes(dir / "Lumbra.Ini", "[Preprocessing]\r\n" + text);
    }

    testkit::TempDir dir;
    core::AppContext ctx;
};

TEST_F(OrganValues, WithoutOrganProgramTheSettingsAndTheirDefaults) {
    Settings("");
    const AutoLevelValues v = ReadAutoLevelValues(ctx, 3, 2);
    EXPECT_EQ(v.Square, 20);
    EXPECT_EQ(v.TreshDivAuto, 30);
    EXPECT_EQ(v.RatioAuto, 5);
    EXPECT_EQ(v.HistEmission, 0);
    // The margin is 20 percent of 2048, 409.6 rounded to 410, and the size is 2048 - 2 * 410 + 1 =
    // 1229.
    EXPECT_EQ(CentredSquare(20).margin, 410);
    EXPECT_EQ(CentredSquare(20).size, 1229);
    EXPECT_EQ(CentredSquare(45).margin, 922);
    EXPECT_EQ(CentredSquare(45).size, 205);
    EXPECT_EQ(OrganSquare(ctx, 3, 2), 205);

    // -100 is the capture readers' missing value, -1 the automatic level's.
    Settings(
        "HistEmission03_02=-100\r\nHistEmission0=7\r\nSquare03_02=-1\r\nSquare0=30\r\nAnkleFill03_02=-5\r\n");
    // The same stored -100 falls through to HistEmission0 here, yet ReadAutoLevelValues returns it
    // as a real value.
    EXPECT_EQ(OrganHistEmission(ctx, 3, 2), 7);
    EXPECT_EQ(ReadAutoLevelValues(ctx, 3, 2).HistEmission, -100);
    EXPECT_EQ(ReadAutoLevelValues(ctx, 3, 2).Square, 30);
    EXPECT_EQ(OrganAnkleFill(ctx, 3, 2), 0);
    Settings("HistEmission03_02=-150\r\n");
    EXPECT_EQ(OrganHistEmission(ctx, 3, 2), -99);
}

TEST_F(OrganValues, OrganProgramIsReadWithWriteBackAndProjectionOneFallback) {
    Settings("Square03_02=33\r\n");
    testkit::WriteBytes(dir / "Organ" / "OrganAuto03_01.ini", "[Preprocessing]\r\nSquare=40\r\n");
    const AutoLevelValues v = ReadAutoLevelValues(ctx, 3, 2);
    EXPECT_EQ(v.Square, 40);
    // A key absent from the organ program takes that program's own default, 25 here against 30
    // from the settings, and RatioAuto shows that defaults are written into the file.
    EXPECT_EQ(v.TreshDivAuto, 25);
    EXPECT_EQ(v.HistEmission, 20);
    EXPECT_NE(testkit::ReadBytes(dir / "Organ" / "OrganAuto03_01.ini").find("RatioAuto=5"),
              std::string::npos);
    testkit::WriteBytes(dir / "Organ" / "OrganAuto03_02.ini", "[Preprocessing]\r\nSquare=10\r\n");
    EXPECT_EQ(ReadAutoLevelValues(ctx, 3, 2).Square, 10);
}

}  // namespace
}  // namespace display
