#pragma once
// A program folder laid out by the installation, with drive letters mapped to folders of
// their own (D: work, F: temporary, E: and G: archive discs), a clock standing at a set
// time, scripted message boxes and a Qt application for the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archiveviewer/shell/viewer.h"
#include "archiveviewer/shell/viewer_startup.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/installed_program.h"
#include "testkit/temp_dir.h"
#include "testkit/window_watch.h"

namespace archiveviewer::testing {

namespace fs = std::filesystem;

inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "archiveviewer_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class ViewerStation : public ::testing::Test {
  public:
    ViewerStation()
        : drives_(platform::DriveMap(tmp_ / "drives")), clock_(platform::LocalTime{2007, 3, 3, 14, 5, 9, 7}) {
        EnsureQApplication();
        for (const char* d : {"D", "E", "F", "G", "O"}) fs::create_directories(tmp_ / "drives" / d);
        testkit::CopyInstalledProgramFolder(App());
        Set("MAIN", "WorkPath", "D:");
        Set("MAIN", "BigExamsPath", "D:");
        Set("MAIN", "ArcDrive", "E:");
        Set("MAIN", "TempDrive", "F:");
        hooks.appPath = App().string();
        hooks.openLogin = [this] { ++logins; };
        Fresh();
    }
    ~ViewerStation() override {
        std::error_code ec;
        fs::current_path(cwd_, ec);
    }

    // A new program object, as a new start of the program makes it.
    void Fresh() {
        v = std::make_unique<Viewer>();
        v->ctx.clock = &clock_;
        v->ctx.messages = &boxes;
        v->endProgram = [this] { ++ends; };
    }
    ViewerStartResult Start() {
        Fresh();
        return Main(*v, hooks);
    }

    fs::path App() const { return tmp_.path() / "app"; }
    fs::path Drive(std::string_view letter) const { return tmp_.path() / "drives" / letter; }
    std::string Ini() const { return (App() / "lumbra.ini").string(); }
    void Set(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(platform::WriteProfileString(Ini(), section, key, value, platform::CodePage::Cp1251));
    }
    // Removes every line of the key from its section.
    void Remove(std::string_view section, std::string_view key) {
        std::ifstream in(Ini(), std::ios::binary);
        std::string line, out, current;
        const std::string lowKey = Lower(key) + "=";
        while (std::getline(in, line)) {
            std::string bare = line;
            if (!bare.empty() && bare.back() == '\r') bare.pop_back();
            if (bare.size() > 1 && bare.front() == '[') current = Lower(bare.substr(1, bare.size() - 2));
            else if (current == Lower(section) && Lower(bare).rfind(lowKey, 0) == 0) continue;
            out += line + "\n";
        }
        in.close();
        std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << out;
    }
    static std::string Lower(std::string_view t) {
        std::string s(t);
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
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
    ViewerStartupHooks hooks;
    std::unique_ptr<Viewer> v;
    // Every window a test shows is judged by the program's language file of the moment; the
    // diary reads none (it is the workstation's planner with texts of its own).
    testkit::WatchedLanguage watchedLanguage{[this](const std::string& window) {
        if (!v || window == "Form_Calendar") return testkit::LanguageText();
        return testkit::LanguageFileOf(v->ctx, window);
    }};
    int logins = 0;
    int ends = 0;
};

}  // namespace archiveviewer::testing
