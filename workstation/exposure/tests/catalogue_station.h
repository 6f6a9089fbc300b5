#pragma once
// A station on a temporary folder for the catalogue and organ program tests: a program
// folder with Organ, Lang, Author and ICO, a work folder with Exams and Dat, a generator ini
// and a collimator ini switched on, and scripted message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_store.h"

namespace exposure_test {

namespace fs = std::filesystem;

inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "exposure_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class Station : public ::testing::Test {
  protected:
    Station() : clock_({2025, 1, 2, 14, 5, 9, 376}) {
        EnsureQApplication();  // before any widget of a derived fixture
        for (const char* sub : {"Organ", "Lang", "Author", "ICO", "Error"})
            fs::create_directories(App() / sub);
        for (const char* sub : {"Exams", "Dat", "IXO"}) fs::create_directories(Work() / sub);
        ctx.AppPath = App().string();
        ctx.MainIniPath = (App() / "Lumbra.Ini").string();
        ctx.WorkPath = Work().string();
        ctx.clock = &clock_;
        ctx.messages = &boxes;
        settings.GeneratorIniPath = (App() / "gen.ini").string();
        settings.CollimatorIniPath = (App() / "coll.ini").string();
        settings.MeasureMaxSizeMm = 370;
        settings.GeneratorPortPresent = true;
        settings.UserMode = 1;
    }

    fs::path App() const { return dir_.path() / "app"; }
    fs::path Work() const { return dir_.path() / "work"; }
    fs::path Organ(std::string_view name) const { return App() / "Organ" / name; }
    fs::path MainIni() const { return ctx.MainIniPath; }
    fs::path GenIni() const { return settings.GeneratorIniPath; }
    fs::path CollIni() const { return settings.CollimatorIniPath; }

    // Writes a whole file: lines joined with CR LF, in the station's code page.
    void Write(const fs::path& file, std::string_view text) const {
        std::string out;
        for (char ch : text) {
            if (ch == '\n') out += '\r';
            out += ch;
        }
        testkit::WriteBytes(file, platform::ToAnsi(out, ctx.codePage));
    }
    // The file as UTF-8 with LF line ends; "" when missing.
    std::string Text(const fs::path& file) const {
        if (!fs::exists(file)) return {};
        std::string in = platform::FromAnsi(testkit::ReadBytes(file), ctx.codePage), out;
        for (char ch : in)
            if (ch != '\r') out += ch;
        return out;
    }
    // [section] key, or "<missing>".
    std::string Key(const fs::path& file, std::string_view section, std::string_view key) const {
        std::string out;
        platform::GetProfileString(file.string(), section, key, "<missing>", out, ctx.codePage);
        return out;
    }
    void Set(const fs::path& file, std::string_view section, std::string_view key,
             std::string_view value) const {
        ASSERT_TRUE(platform::WriteProfileString(file.string(), section, key, value, ctx.codePage));
    }

    // Texts of the boxes shown so far, joined by '|'.
    std::string Shown() const {
        std::string all;
        for (const auto& b : boxes.shown()) all += (all.empty() ? "" : "|") + b.text;
        return all;
    }

    testkit::TempDir dir_;
    platform::ManualClock clock_;

  public:
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
};

}  // namespace exposure_test
