/*
 * Gives each test its own program folder, settings and acquisition state, so that code under test
 * reads and writes real files without touching a station. The fixture fills the context first and
 * builds the state from it; tests then change settings through the Set helpers and check what was
 * written back through the Get helpers. Message boxes and preparation steps are recorded as text
 * for comparison.
 */
#pragma once
// A capture station's program folder in a temporary folder: the main settings file, Lang,
// Error and Organ folders, a clock standing at Thursday 14 March 2024, scripted message
// boxes, and the acquisition state on them.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/helper/lpt.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/preparation_view.h"

namespace acquisition::testing {

namespace fs = std::filesystem;

// QApplication keeps references to argc and argv, so they are static and outlive this call. The
// instance check lets several tests call this in one process, which may hold only one application
// object.
inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "acquisition_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Stands still like the manual clock, but a sleep also lets up to 10 ms of real time pass,
// so devices on their own threads get to answer during the long waits.
class BriefSleepClock final : public platform::Clock {
  public:
    explicit BriefSleepClock(platform::LocalTime t) : manual_(t) {}
    platform::LocalTime Now() const override { return manual_.Now(); }
    platform::LocalTime UtcNow() const override { return manual_.UtcNow(); }
    std::int64_t MonotonicMs() const override { return manual_.MonotonicMs(); }
    // Sleep(5000) moves the manual clock by the full 5000 ms but costs about 10 ms of real time,
    // so timeouts measured on this clock still expire as in a real run.
    void Sleep(int ms) override {
        manual_.AdvanceMs(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    }
    void Set(const platform::LocalTime& t) { manual_.Set(t); }

  private:
    platform::ManualClock manual_;
};

class Station : public ::testing::Test {
  protected:
    Station()
        : drives_(platform::DriveMap(tmp_ / "drives")),
          clock_(platform::LocalTime{2024, 3, 14, 9, 30, 0, 0}) {
        // The folders must exist before anything writes settings, language or error files into
        // them.
        for (const char* sub : {"Error", "Lang", "Organ"}) fs::create_directories(App() / sub);
        ctx.AppPath = App().string();
        ctx.MainIniPath = ctx.AppPath + "/Lumbra.Ini";
        ctx.WorkPath = ctx.AppPath;
        ctx.BigExamsPath = ctx.AppPath;
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock_;
        ctx.messages = &boxes;
        s.ConsoleCur = 1;
        s.ConsoleNum = 1;
        s.XRayStation = 1;
        s.MeasureMaxSizeMm = 370;
        s.FilterIniPath = ctx.AppPath + "/filtr.ini";
        // Built last, when the context has its paths, clock and message boxes.
        st = std::make_unique<AcquisitionState>(ctx);
        // The port output is set to 0 before and after each test, so that lines set by one test do
        // not carry into the next.
        platform::LptWrite(0);
    }
    ~Station() override { platform::LptWrite(0); }

    fs::path App() const { return tmp_.path() / "app"; }
    std::string Organ(std::string_view name) const { return (App() / "Organ" / name).string(); }

    void Set(std::string_view section, std::string_view key, std::string_view value) {
        SetIn(ctx.MainIniPath, section, key, value);
    }
    void SetIn(const std::string& file, std::string_view section, std::string_view key,
               std::string_view value) {
        // ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs on.
        ASSERT_TRUE(platform::WriteProfileString(file, section, key, value, ctx.codePage));
    }
    std::string Get(std::string_view section, std::string_view key) const {
        return GetIn(ctx.MainIniPath, section, key);
    }
    std::string GetIn(const std::string& file, std::string_view section, std::string_view key) const {
        std::string out;
        // The marker default tells a key that is absent from one that is present but empty.
        platform::GetProfileString(file, section, key, "<missing>", out, ctx.codePage);
        return out;
    }
    // A camera settings file for the grabber.
    std::string CameraIni(std::string_view text = "") const {
        const fs::path f = App() / "c5810.ini";
        // Writes the whole file anew, so keys from an earlier call are gone.
        testkit::WriteBytes(f, "[Camera]\r\n" + std::string(text));
        return f.string();
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown()) texts.push_back(b.text);
        return texts;
    }

    // The declaration order matters: drives_ is initialised from tmp_, and ctx points at clock_
    // and boxes. Members are destroyed in reverse, so st goes first while everything it was built
    // on is still alive, and the folder goes last.
    testkit::TempDir tmp_;
    platform::ScopedDriveMap drives_;
    BriefSleepClock clock_;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings s;
    std::unique_ptr<AcquisitionState> st;
};

// Every call of a preparation step, as text, in order.
class RecordingView final : public PreparationView {
  public:
    void SetLabel1(std::string_view t) override { Add("label1", t); }
    void SetLabel2(std::string_view t) override { Add("label2", t); }
    void SetBarRange(int m) override { Add("range", std::to_string(m)); }
    void SetBar(int v) override { Add("bar", std::to_string(v)); }
    // Repaints are left out of the record, so tests that compare the full call list do not depend
    // on how often the window is redrawn.
    void Repaint() override {}
    void SetPointers(PointerShape p) override {
        Add("pointers", p == PointerShape::Normal      ? "normal"
                        : p == PointerShape::Hourglass ? "hourglass"
                                                       : "busy");
    }
    void Beep() override { Add("beep", ""); }
    void ShowCollimatorPicture() override { Add("picture", ""); }

    // Entries have the form "kind:value", such as "bar:3"; calls without a value end in the colon.
    // Tests may clear the list between rounds.
    std::vector<std::string> calls;
    // The values given to one kind of call.
    std::vector<std::string> Of(std::string_view kind) const {
        std::vector<std::string> out;
        // The colon belongs to the prefix, so a kind matches only as a whole word and the rest of
        // the entry is its value.
        const std::string prefix = std::string(kind) + ":";
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
        return out;
    }

  private:
    void Add(std::string_view kind, std::string_view value) {
        calls.push_back(std::string(kind) + ":" + std::string(value));
    }
};

}  // namespace acquisition::testing
