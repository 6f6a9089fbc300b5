#pragma once
// An archive writer's program folder laid out by the installation (beside the workstation's
// files), with the drive letters D: (work), F: (disc image), G: and O: (archive drive) as
// folders of their own (E: the backup folder), a clock standing at a set time, scripted message boxes and a Qt
// application for the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/archiving/archive_writer.h"
#include "archivewriter/archiving/writer_startup.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/installed_program.h"
#include "testkit/temp_dir.h"
#include "testkit/window_watch.h"

namespace archivewriter::testing {

namespace fs = std::filesystem;

inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "archiving_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class WriterStation : public ::testing::Test {
  public:
    WriterStation()
        : drives_(platform::DriveMap(tmp_ / "drives")), clock_(platform::LocalTime{2007, 3, 3, 14, 5, 9, 7}) {
        EnsureQApplication();
        for (const char* d : {"D", "E", "F", "G", "O"}) fs::create_directories(tmp_ / "drives" / d);
        testkit::CopyInstalledProgramFolder(App());
        // The installation offers the backup at every start; the tests of that offer switch it on.
        Set("BACKUP", "UseBackup", "0");
        hooks.appPath = App().string();
        hooks.fontFamilies = [] { return std::vector<std::string>{"Liberation Sans"}; };
        hooks.openLogin = [this] { ++logins; };
        Fresh();
    }
    ~WriterStation() override {
        std::error_code ec;
        fs::current_path(cwd_, ec);
    }

    // A new program object, as a new start of the program makes it.
    void Fresh() {
        w = std::make_unique<ArchiveWriter>();
        w->ctx.clock = &clock_;
        w->ctx.messages = &boxes;
        w->endProgram = [this] { ++ends; };
    }
    WriterStartResult Start() {
        Fresh();
        return WriterMain(*w, hooks);
    }

    fs::path App() const { return tmp_.path() / "app"; }
    fs::path Drive(std::string_view letter) const { return tmp_.path() / "drives" / letter; }
    std::string Ini() const { return (App() / "lumbra.ini").string(); }
    void Set(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(platform::WriteProfileString(Ini(), section, key, value, platform::CodePage::Cp1251));
    }
    std::string Get(std::string_view section, std::string_view key) const {
        std::string out;
        platform::GetProfileString(Ini(), section, key, "<missing>", out, platform::CodePage::Cp1251);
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
    WriterStartupHooks hooks;
    std::unique_ptr<ArchiveWriter> w;
    // Every window a test shows is judged by the program's language file of the moment.
    testkit::WatchedLanguage watchedLanguage{[this](const std::string& window) {
        return w ? testkit::LanguageFileOf(w->ctx, window) : testkit::LanguageText();
    }};
    int logins = 0;
    int ends = 0;
};

}  // namespace archivewriter::testing
