#pragma once
// One workstation on a temporary folder: program, work and big-examinations folders, a
// clock that stands still, message boxes answered from a script, and settings set by hand.
#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/ui/message_box.h"
#include "workstation/acquisition/grabber_startup.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/shell/exam_list_services_impl.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/subsystem_wiring.h"
#include "workstation/shell/workstation.h"

namespace shell_test {

namespace fs = std::filesystem;

inline void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Form_Archive answered with a given choice; everything else as the program does it.
struct ChosenData : shell::ExamListServicesImpl {
    ChosenData(shell::Workstation& ws, shell::DataChoice c) : ExamListServicesImpl(ws), choice(std::move(c)) {}
    shell::DataChoice ShowForm_Archive() override { return choice; }
    shell::DataChoice choice;
};

struct WsStation {
    explicit WsStation(platform::LocalTime now = {2025, 3, 8, 14, 10, 0, 0}) : clock(now) {
        EnsureQApplication();
        for (const char* sub : {"Error", "Lang", "Temp", "SaveConfig", "Template", "Author"})
            fs::create_directories(App() / sub);
        for (const char* sub : {"Exams", "SaveExams", "Physdat", "IXO", "RTF", "Dat", "Temp"})
            fs::create_directories(Work() / sub);
        fs::create_directories(Big() / "BibExams");
        core::AppContext& ctx = ws.ctx;
        ctx.AppPath = App().string();
        ctx.MainIniPath = (App() / "Lumbra.Ini").string();
        ctx.WorkPath = Work().string();
        ctx.BigExamsPath = Big().string();
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock;
        ctx.messages = &boxes;
        core::StationSettings& s = ws.settings;
        s.ConsoleNum = 1;
        s.ConsoleCur = 1;
        s.UserMode = 1;
        s.XRayStation = 1;
        s.SaveEditMaxMin = 1;
        s.ExamNumberSize = 4;
        s.StationCode = "001";
        s.ExtendedArc = 0;
        s.OrigImageLimit = 600;
        s.RefreshTimer = '1';
        s.LoginFlag = '1';
        s.UseReadControl = false;
        // The data folder far from its critical size, which would take the exposure away.
        s.ArchiveCriticalSize = s.ArchiveWarningSize = std::int64_t(1) << 50;
        // Assembled as the program assembles itself; the operator's choice of the data at
        // the load is answered like a message box: the working data, unless a test asks
        // for another.
        shell::WireSubsystems(ws);
        ws.examList = std::make_unique<ChosenData>(ws, shell::DataChoice{});
        ws.endProgram = [this] { ++ends; };
        ws.startProgram = [this](const std::vector<std::string>& argv, int) {
            started = argv;
            return 4242;
        };
        StartGrabber();
    }

    // The camera started as the program's start-up starts it, from a camera settings file
    // in the program folder whose frames come at once; `faults` is its [Faults] section.
    void StartGrabber(const std::string& faults = "") {
        const fs::path camera = App() / "c5810.ini";
        testkit::WriteBytes(camera, "[Camera]\r\nFrameDelayMs=0\r\n" +
                                        (faults.empty() ? "" : "[Faults]\r\n" + faults + "\r\n"));
        platform::WriteProfileString(ws.ctx.MainIniPath, "Device", "HardINI", camera.string(), ws.ctx.codePage);
        acquisition::StartGrabber(ws.ctx, ws.settings, ws.Acquisition());
    }

    fs::path App() const { return dir.path() / "app"; }
    fs::path Work() const { return dir.path() / "work"; }
    fs::path Big() const { return dir.path() / "big"; }

    // A list file of n examinations made a minute apart; `each` may fill in more of record i.
    void WriteList(int n, const std::function<void(examstore::ExamRecord&, int)>& each = {}) {
        examstore::ExamStore store;
        std::int64_t first = platform::LocalTimeToEpochMs({2025, 1, 1, 9, 0, 0, 0});
        for (int i = 0; i < n; ++i) {
            examstore::ExamRecord& r = store.ExamList[std::size_t(i)];
            r.ExamId =
                examstore::MakeExamId("001", platform::EpochMsToLocalTime(first + std::int64_t(i) * 60000));
            r.imageNumber = std::to_string(1000 + i);
            r.surname = "Patient" + std::to_string(i);
            if (each) each(r, i);
        }
        store.ExamCount = n;
        store.ExamFileHeader.recordCount = n;
        core::StationSettings s = ws.settings;
        s.UserMode = 1;
        examstore::СохранитьФайлСнимковБыстро(ws.ctx, s, store);
    }

    std::string Shown() const {
        std::string all;
        for (const auto& b : boxes.shown()) all += (all.empty() ? "" : "|") + b.text;
        return all;
    }

    testkit::TempDir dir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    shell::Workstation ws;
    int ends = 0;
    std::vector<std::string> started;
};

}  // namespace shell_test
