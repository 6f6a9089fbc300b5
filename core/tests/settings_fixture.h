/*
 * Gives a test an AppContext whose paths lie in a temporary folder, and two ways to the settings
 * file: its raw bytes, or single keys through the platform's profile functions. The constructor
 * makes folders but no lumbra.ini, so a test begins without one until it or the code under test
 * writes it.
 */
#pragma once
// A program folder in a temporary folder, with the drive letters D: and E: as folders of
// their own, a scripted message box, and the main settings file under test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace core::testing {

namespace fs = std::filesystem;

class SettingsFixture : public ::testing::Test {
  protected:
    SettingsFixture() : drives_(platform::DriveMap(tmp_ / "drives")) {
        fs::create_directories(tmp_ / "app" / "SaveConfig");
        fs::create_directories(tmp_ / "drives" / "D");
        fs::create_directories(tmp_ / "drives" / "E");
        ctx.AppPath = (tmp_ / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/lumbra.ini";
        ctx.WorkPath = ctx.AppPath;
        ctx.codePage = platform::CodePage::Cp1251;
        ctx.messages = &boxes;
    }

    static std::string Golden() { return testkit::ReadBytes(fs::path(XR_TEST_DATA) / "created_lumbra.ini"); }
    // The created file with some of its lines ("Key=value") left out.
    static std::string GoldenWithout(std::vector<std::string_view> lines) {
        std::string text = Golden();
        for (std::string_view line : lines) {
            const std::string whole = std::string(line) + "\r\n";
            // The leading line feed makes the match start at a line's beginning, so "A=1" is not
            // found inside "BA=1". Erasing from at + 1 keeps that line feed, which ends the line
            // before.
            const std::size_t at = text.find("\n" + whole);
            EXPECT_NE(at, std::string::npos) << line;
            // EXPECT_NE does not stop the function, and npos + 1 wraps to 0, which would erase
            // from the start of the text.
            if (at != std::string::npos) text.erase(at + 1, whole.size());
        }
        return text;
    }

    fs::path Path(std::string_view name) const { return tmp_ / name; }
    fs::path IniFile() const { return tmp_ / "app" / "lumbra.ini"; }
    void WriteIni(std::string_view text) const { testkit::WriteBytes(IniFile(), text); }
    std::string IniText() const { return testkit::ReadBytes(IniFile()); }
    void Set(std::string_view section, std::string_view key, std::string_view value) const {
        // A failed ASSERT leaves only this helper; the test itself runs on.
        ASSERT_TRUE(platform::WriteProfileString(ctx.MainIniPath, section, key, value, ctx.codePage));
    }
    std::string Get(std::string_view section, std::string_view key) const {
        std::string out;
        platform::GetProfileString(ctx.MainIniPath, section, key, "<missing>", out, ctx.codePage);
        return out;
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown()) texts.push_back(b.text);
        return texts;
    }

    // Must stay ahead of drives_, whose initialiser builds its path from it.
    testkit::TempDir tmp_;
    platform::ScopedDriveMap drives_;
    platform::ui::ScriptedMessageBoxes boxes;
    AppContext ctx;
    StationSettings s;
};

}  // namespace core::testing
