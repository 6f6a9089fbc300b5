#pragma once
// The archive windows on a program folder as the install lays it out, with a work folder and
// a big-examinations folder, message boxes answered by the test.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/language.h"
#include "core/station_settings.h"
#include "platform/sys/codepage.h"
#include "platform/ui/message_box.h"
#include "testkit/installed_program.h"
#include "testkit/when_shown.h"
#include "testkit/temp_dir.h"
#include "testkit/window_check.h"
#include "testkit/window_watch.h"
#include "workstation/archivedb_windows/archive_window_env.h"

namespace archivedb_windows_test {

namespace fs = std::filesystem;

inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "archivedb_windows_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

using testkit::WhenShown;

struct WindowStation {
    explicit WindowStation(const std::string& lang = "Eng") {
        EnsureQApplication();
        testkit::CopyInstalledProgramFolder(App());
        fs::create_directories(Work() / "UXF");
        fs::create_directories(Big() / "BibExams");
        ctx.AppPath = App().string();
        ctx.MainIniPath = (App() / "lumbra.ini").string();
        ctx.WorkPath = Work().string();
        ctx.BigExamsPath = Big().string();
        ctx.LangCode = lang;
        ctx.codePage = platform::CodePageForLang(lang);
        ctx.messages = &boxes;
        ctx.ErrorText = "Error:  ";
        ctx.RebootText = " Reboot the computer now. ";
        settings.ConsoleCur = 1;
        settings.ConsoleNum = 1;
    }

    fs::path App() const { return dir / "app"; }
    fs::path Work() const { return dir / "work"; }
    fs::path Big() const { return dir / "big"; }
    archivedb::ArchiveWindowEnv Env() { return {ctx, settings, state}; }

    // The texts of the boxes shown so far, one a line, and forgets them.
    std::string Shown() {
        std::string out;
        for (const auto& b : boxes.shown()) out += (out.empty() ? "" : "\n") + b.text;
        boxes.Clear();
        return out;
    }

    std::vector<std::string> Faults(const QWidget& w, const std::string& file) const {
        return testkit::WindowFaults(w, [&](const std::string& s, const std::string& k) { return core::LangText(ctx, file, s, k); });
    }

    testkit::TempDir dir;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    archivedb::ArchiveSearchState state;
    // Every window a test shows is judged by its language file of the moment.
    testkit::WatchedLanguage watchedLanguage{[this](const std::string& window) -> testkit::LanguageText {
        return [this, window](const std::string& s, const std::string& k) { return core::LangText(ctx, window, s, k); };
    }};
};

}  // namespace archivedb_windows_test
