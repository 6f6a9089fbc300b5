#pragma once
// The archive writer's window loaded on an installed program folder with the real burning
// tool beside it: a disc image on F: with its label, the burner L: a folder (the tool's
// no-drive mode) or the tool's scripted answers, and the burn timer ticked by the test with
// the clock going on half a second a tick.
#include <chrono>
#include <thread>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/common/writer_logs.h"
#include "platform/sys/process.h"

namespace archivewriter::testing {

class BurnStation : public WriterStation {
  public:
    BurnStation() {
        fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Pyrel", App() / "Pyrel");
        Script("[Pyrel]\r\nMinTracksMs=1000\r\n");
        for (const char* d : {"Exams", "IXO"}) fs::create_directories(Drive("F") / d);
        Label("ARC000123  ");
        testkit::WriteBytes(Drive("F") / "Exams" / "exams.dat", "the image's list");
        testkit::WriteBytes(Drive("F") / "IXO" / "0001.ixo", std::string(200000, 'x'));
    }

    std::unique_ptr<Form_Arh> Load() {
        EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        FormArhHooks h;
        h.openFolder = [this](const std::string& folder) { opened.push_back(folder); };
        h.startProgram = [this](const std::vector<std::string>& argv, int state) {
            started.push_back({tick, argv.size() > 1 ? argv[1] : "", state});
            platform::StartProgramArgs(argv, state);
        };
        auto f = std::make_unique<Form_Arh>(*w, h);
        f->Form_Load();
        // The tool answers within a few tenths of a second; the checks wait for it for real.
        f->BurnPollWait = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
        f->BurnLink.ended.push_back([this](const BurnOutcome& o) { outcomes.push_back(o); });
        boxes.Clear();
        return f;
    }

    void Script(const std::string& ini) { testkit::WriteBytes(App() / "Pyrel.ini", ini); }
    // Scripted answers: the steps of the progress file, then the verification.
    void Simulate(std::initializer_list<const char*> steps, const std::string& verify = "VerifyResult=0\r\n",
                  const std::string& media = "") {
        std::string ini = "[Simulator]\r\nEnabled=1\r\nStepMs=150\r\n" + media + verify;
        int i = 0;
        for (const char* s : steps) ini += "Step" + std::to_string(++i) + "=" + s + "\r\n";
        Script(ini);
    }
    void Label(const std::string& bytes) { testkit::WriteBytes(Drive("F") / "Exams" / "label.dat", bytes); }

    // One tick of the burn timer, half a second later than the last.
    void Tick(Form_Arh& f) {
        clock_.AdvanceMs(500);
        f.Timer_WriteCD_Timer();
        ++tick;
    }
    // Ticks while the timer runs, pausing for real so the tool can go on; the index (from 0)
    // of the tick that ended the burn, or -1.
    int TickToEnd(Form_Arh& f, int maxTicks, int pauseMs = 20) {
        tick = 0;
        while (f.Timer_WriteCD->isActive() && tick < maxTicks) {
            // Until the tool has answered the ticks after the tenth would read nothing.
            if (tick == 11 && fs::exists(App() / "Pyrel")) WaitFor(App() / "WriteMedia.xml", 5000);
            Tick(f);
            if (pauseMs > 0 && tick > 10) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        return f.Timer_WriteCD->isActive() ? -1 : tick - 1;
    }
    static bool WaitFor(const fs::path& file, int ms) {
        for (int waited = 0; waited < ms; waited += 20) {
            if (fs::exists(file)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fs::exists(file);
    }
    std::string BurningLog() const {
        const fs::path p = App() / "Error" / std::string(kBurningLog);
        return fs::exists(p) ? testkit::ReadBytes(p) : std::string();
    }
    std::string HistoryLog() const {
        const fs::path p = App() / "Error" / std::string(kArcHistoryLog);
        return fs::exists(p) ? testkit::ReadBytes(p) : std::string();
    }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
    static std::string Text(const QPushButton* b) { return b->text().toStdString(); }

    struct ToolStart {
        int tick;
        std::string command;
        int windowState;
    };
    std::vector<ToolStart> started;
    std::vector<std::string> opened;
    std::vector<BurnOutcome> outcomes;
    int tick = -1;
};

}  // namespace archivewriter::testing
