#pragma once
// One station on a temporary folder: a program folder and a work folder with their data
// folders, a clock that stands still, message boxes that answer from a script, and a
// main-window language file whose message texts name their keys.
#include <algorithm>
#include <filesystem>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_store.h"

namespace examstore_test {

namespace fs = std::filesystem;

class Station {
  public:
    // Stations that share `root` share its work folder; each program folder is `appName`.
    explicit Station(const fs::path& root = {}, const std::string& appName = "app")
        : clock({2025, 1, 2, 14, 5, 9, 376}) {
        base = root.empty() ? dir.path() : root;
        fs::path app = base / appName, work = base / "work";
        for (const char* sub : {"Error", "Lang", "Temp", "SaveConfig"}) fs::create_directories(app / sub);
        for (const char* sub : {"Exams", "SaveExams", "Physdat", "IXO", "RTF", "Dat", "Temp"})
            fs::create_directories(work / sub);
        ctx.AppPath = app.string();
        ctx.MainIniPath = (app / "Lumbra.Ini").string();
        ctx.WorkPath = work.string();
        ctx.ErrorText = "Error:  ";
        ctx.AddressText = " Call the service engineer ";
        ctx.RebootText = " Reboot the computer now. ";
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ExamNumberSize = 4;
        settings.WriteCodeError = 1;
        settings.StationCode = "001";
        std::string lang = "[Messages]\r\n";
        for (int k : {1001, 1002, 1003, 1004, 1005, 1010, 1011})
            lang += "String" + std::to_string(k) + "=Msg" + std::to_string(k) + "\r\n";
        testkit::WriteBytes(app / "Lang" / "Form_Main.Rus", lang);
    }

    fs::path App() const { return ctx.AppPath; }
    fs::path Work() const { return ctx.WorkPath; }
    fs::path List() const { return Work() / "Exams" / "exams.dat"; }
    fs::path Tmp() const {
        std::string nn = std::to_string(settings.ConsoleCur % 100);
        return Work() / ("exams" + std::string(2 - std::min<std::size_t>(nn.size(), 2), '0') + nn + ".tmp");
    }
    fs::path Safety() const { return Work() / "SaveExams" / "exams.dat"; }

    // Texts of the boxes shown so far, joined by '|'.
    std::string Shown() const {
        std::string all;
        for (const auto& b : boxes.shown()) all += (all.empty() ? "" : "|") + b.text;
        return all;
    }

    testkit::TempDir dir;
    fs::path base;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
};

}  // namespace examstore_test
