#pragma once
// A program folder of the archive writer in a temporary folder: the drive letters F: and G:
// as folders of their own, a valid settings file for station 1, a clock standing at a set
// time and scripted message boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace archivewriter::testing {

namespace fs = std::filesystem;

class WriterFolder : public ::testing::Test {
  public:
    WriterFolder()
        : drives_(platform::DriveMap(tmp_ / "drives")), clock_(platform::LocalTime{2007, 3, 3, 14, 5, 9, 7}) {
        for (const char* d : {"F", "G"}) fs::create_directories(tmp_ / "drives" / d);
        fs::create_directories(App() / "Error");
        fs::create_directories(App() / "Lang");
        fs::create_directories(Work());
        ctx.AppPath = App().string();
        ctx.MainIniPath = ctx.AppPath + "\\lumbra.ini";
        ctx.WorkPath = ctx.AppPath;
        ctx.BigExamsPath = ctx.AppPath;
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock_;
        ctx.messages = &boxes;
    }

    fs::path App() const { return tmp_.path() / "app"; }
    fs::path Work() const { return tmp_.path() / "work"; }
    fs::path Drive(std::string_view letter) const { return tmp_.path() / "drives" / letter; }
    fs::path Ini() const { return App() / "lumbra.ini"; }

    // Every key the readers refuse set to a value they take; keys read with a default that is
    // written back stand empty, so a reader that gets to them changes the file.
    void WriteValidSettings() {
        Set("MAIN", "Preferens", "1");
        Set("MAIN", "ConsoleCur", "1");
        Set("MAIN", "ConsoleNum", "1");
        Set("MAIN", "User", "1");
        Set("MAIN", "WorkPath", Work().string());
        Set("MAIN", "ArcDrive", "G:");
        Set("MAIN", "TempDrive", "F:");
        Set("MAIN", "UseDualTempDrive", "0");
        Set("MAIN", "TempDataReadOnly", "0");
        Set("MAIN", "NumberSize", "");
        Set("Archive", "MaxSize", "4700000000");
        Set("Archive", "MinSize", "100000000");
        Set("Archive", "CriticalSize", "1000000000");
        Set("Archive", "ClusterSize", "2048");
        Set("Archive", "ArcDiskCheck", "");
        Set("BACKUP", "UseBackup", "0");
    }

    void Set(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(platform::WriteProfileString(ctx.MainIniPath, section, key, value, ctx.codePage));
    }
    std::string Get(std::string_view section, std::string_view key) const {
        return GetFrom(ctx.MainIniPath, section, key);
    }
    std::string GetFrom(const std::string& file, std::string_view section, std::string_view key) const {
        std::string out;
        platform::GetProfileString(file, section, key, "<missing>", out, ctx.codePage);
        return out;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown()) texts.push_back(b.text);
        return texts;
    }

    testkit::TempDir tmp_;
    platform::ScopedDriveMap drives_;
    platform::ManualClock clock_;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    WriterSettings s;
};

}  // namespace archivewriter::testing
