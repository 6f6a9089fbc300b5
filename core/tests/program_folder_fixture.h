#pragma once
// A program folder with its Error and Lang folders in a temporary folder, a clock standing at
// a set time, scripted message boxes and a Qt application for the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace core::testing {

namespace fs = std::filesystem;

inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class ProgramFolder : public ::testing::Test {
  protected:
    ProgramFolder()
        : drives_(platform::DriveMap(tmp_ / "drives")), clock_(platform::LocalTime{2024, 3, 5, 9, 7, 3, 45}) {
        fs::create_directories(App() / "Error");
        fs::create_directories(App() / "Lang");
        fs::create_directories(tmp_ / "drives" / "D");
        ctx.AppPath = App().string();
        ctx.MainIniPath = ctx.AppPath + "/lumbra.ini";
        ctx.WorkPath = ctx.AppPath;
        ctx.BigExamsPath = ctx.AppPath;
        ctx.clock = &clock_;
        ctx.messages = &boxes;
    }
    // The start-up makes the program folder the current one; later tests must not sit in a
    // removed folder.
    ~ProgramFolder() override {
        std::error_code ec;
        fs::current_path(cwd_, ec);
    }

    fs::path App() const { return tmp_.path() / "app"; }

    // An ini file written key by key, as the programs write them.
    void WriteIni(const fs::path& file, std::string_view section, std::string_view key,
                  std::string_view value) {
        ASSERT_TRUE(platform::WriteProfileString(file.string(), section, key, value, ctx.codePage));
    }
    std::string ReadIni(const fs::path& file, std::string_view section, std::string_view key) const {
        std::string out;
        platform::GetProfileString(file.string(), section, key, "<missing>", out, ctx.codePage);
        return out;
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown()) texts.push_back(b.text);
        return texts;
    }

    fs::path cwd_ = fs::current_path();
    testkit::TempDir tmp_;
    platform::ScopedDriveMap drives_;
    platform::ManualClock clock_;
    platform::ui::ScriptedMessageBoxes boxes;
    AppContext ctx;
    StationSettings s;
};

}  // namespace core::testing
