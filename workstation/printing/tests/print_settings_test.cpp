/*
 * Checks how the Print section of the main ini file becomes a PrintSettings, and what the reader
 * writes back. Each test works on its own temporary folder: it stores raw text with Set, calls the
 * reader, then compares both the returned values and the text now in the file. The second
 * comparison matters because ReadPrintSettings also changes the file, filling in missing keys and
 * replacing a refused gamma.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_context.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/printing/print_settings.h"

namespace printing_test {
namespace {

struct SettingsFolder {
    SettingsFolder() {
        std::filesystem::create_directories(dir / "app");
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/lumbra.ini";
    }
    void Set(const char* key, const char* value) {
        // ASSERT_TRUE leaves only this helper when it fails, so the calling test is marked as
        // failed but keeps running. The macro also requires the function to return void.
        ASSERT_TRUE(platform::WriteProfileString(ctx.MainIniPath, "Print", key, value, ctx.codePage));
    }
    std::string Get(const char* key) const {
        std::string out;
        // The fallback text is one that no test stores, so an absent key cannot be mistaken for a
        // stored value.
        platform::GetProfileString(ctx.MainIniPath, "Print", key, "<missing>", out, ctx.codePage);
        return out;
    }
    testkit::TempDir dir;
    core::AppContext ctx;
};

TEST(PrintSettings, AFreshFileGivesTheDefaultsAndGetsThemWrittenBack) {
    SettingsFolder f;
    const printing::PrintSettings s = printing::ReadPrintSettings(f.ctx);
    EXPECT_EQ(s.PrintLayout, 1);
    EXPECT_EQ(s.PrintGammaTenths, 10);
    EXPECT_EQ(s.PrintOnFilm, 0);
    EXPECT_EQ(s.PrintDarkBackground, 1);
    EXPECT_EQ(s.PrintSharpening, 1);
    EXPECT_EQ(s.PrintXRaySettings, 1);
    // The first pair fixes the element type and the later braces are converted to it, so it has to
    // stay spelled out.
    for (auto [key, value] : {std::pair{"PrintGamma", "10"}, {"Background", "1"}, {"PrintType", "1"}, {"Paper", "0"},
                              {"Sharpening", "1"}, {"RoentgenSettings", "1"}})
        EXPECT_EQ(f.Get(key), value) << key;
    // This key is read but not created, unlike the six above.
    EXPECT_EQ(f.Get("HideRoentgenSettings"), "<missing>");
}

TEST(PrintSettings, EachKeyIsTakenByItsRule) {
    SettingsFolder f;
    // An unknown layout 3 falls back to 2, not to the default 1. Gamma 25 is refused and becomes
    // 10, in the file as well. Any text other than a number, such as "yes", is not a way to switch
    // sharpening on.
    f.Set("PrintType", "3");
    f.Set("PrintGamma", "25");
    f.Set("Paper", "2");
    f.Set("Background", "0");
    f.Set("Sharpening", "yes");
    printing::PrintSettings s = printing::ReadPrintSettings(f.ctx);
    EXPECT_EQ(s.PrintLayout, 2);
    EXPECT_EQ(s.PrintGammaTenths, 10);
    EXPECT_EQ(f.Get("PrintGamma"), "10");
    EXPECT_EQ(s.PrintOnFilm, 1);
    EXPECT_EQ(s.PrintDarkBackground, 0);
    EXPECT_EQ(s.PrintSharpening, 0);

    f.Set("PrintType", "4");
    f.Set("PrintGamma", "1");
    EXPECT_EQ(printing::ReadPrintSettings(f.ctx).PrintLayout, 4);
    EXPECT_EQ(f.Get("PrintGamma"), "10");
    f.Set("PrintGamma", "7");
    EXPECT_EQ(printing::ReadPrintSettings(f.ctx).PrintGammaTenths, 7);
    f.Set("PrintGamma", "20");
    EXPECT_EQ(printing::ReadPrintSettings(f.ctx).PrintGammaTenths, 20);
}

TEST(PrintSettings, HiddenExposureValuesAreNeverPrinted) {
    struct Case {
        const char* roentgen;
        const char* hide;
        int expected;
    };
    // Exposure values print when RoentgenSettings is 1 and the hide key is not exactly 1, so a
    // hide value of 2 hides nothing. Reading must leave the hide key as it was stored.
    for (const Case c : {Case{"1", "0", 1}, {"1", "1", 0}, {"0", "0", 0}, {"0", "1", 0}, {"1", "2", 1}}) {
        SettingsFolder f;
        f.Set("RoentgenSettings", c.roentgen);
        f.Set("HideRoentgenSettings", c.hide);
        EXPECT_EQ(printing::ReadPrintSettings(f.ctx).PrintXRaySettings, c.expected) << c.roentgen << c.hide;
        EXPECT_EQ(f.Get("HideRoentgenSettings"), c.hide);
    }
}

TEST(PrintSettings, APrinterIndexBeyondTheInstalledPrintersGivesTheFirst) {
    struct Case {
        const char* stored;
        int count, expected;
    };
    // Indexes count from 0: with three printers 2 is the last valid one, and 7, -1 and "x" all
    // give 0. With no printers the answer is also 0, so callers cannot take it as proof that a
    // printer exists.
    for (const Case c : {Case{"7", 3, 0}, {"2", 3, 2}, {"-1", 3, 0}, {"0", 0, 0}, {"x", 3, 0}}) {
        SettingsFolder f;
        f.Set("Printer", c.stored);
        EXPECT_EQ(printing::ReadPrinterIndex(f.ctx, c.count), c.expected) << c.stored;
    }
}

TEST(PrintSettings, GammaLabelShowsTenthsAsADecimal) {
    EXPECT_EQ(printing::GammaLabel(7), "0.7");
    EXPECT_EQ(printing::GammaLabel(20), "2.0");
    EXPECT_EQ(printing::GammaLabel(2), "0.2");
    EXPECT_EQ(printing::GammaLabel(15), "1.5");
}

TEST(PrintSettings, AReadOnlySettingsFileTakesTheChange) {
    SettingsFolder f;
    // The file has to exist before it can be marked read-only, hence this first write.
    f.Set("PrintType", "1");
    ASSERT_TRUE(platform::SetAttributes(f.ctx.MainIniPath, platform::kAttrReadOnly));
    printing::WritePrintKey(f.ctx, "PrintType", "4");
    EXPECT_EQ(f.Get("PrintType"), "4");
}

}  // namespace
}  // namespace printing_test
