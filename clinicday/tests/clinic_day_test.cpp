// A clinic's day as one scenario: the installed programs, each its own process, driven
// through their windows in one program folder and one drive layout, once in Russian and once
// in English. After each step the files are read back with readers that are not the
// programs' own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "clinicday/tests/day_checks.h"
#include "clinicday/tests/program_run.h"
#include "testkit/temp_dir.h"

namespace clinicday {
namespace {

class ClinicDay : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        app = InstallProgramFolder(day.path(), Lang());
        if (app.empty()) {
            const std::string log = testkit::ReadBytes(day / "install.log");
            FAIL() << "the install step failed: " << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
        }
        devices = std::make_unique<Companion>(std::vector<std::string>{(app / "xr-devices").string(), "--folder",
                                                                        app.string()},
                                              app, day / "devices.log");
        for (int i = 0; i < 100 && !fs::exists(app / "ports.ini"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(app / "ports.ini")) << "the simulated devices did not start";
    }

    // A failed day is kept beside the screenshots for a look at its files and logs.
    void TearDown() override {
        devices.reset();
        if (!HasFailure() && !std::getenv("XR_CLINIC_DAY_KEEP")) return;
        const fs::path kept = fs::path(XR_SHOTS_DIR).parent_path() / "days" / Lang();
        fs::remove_all(kept);
        fs::create_directories(kept);
        fs::copy(day.path(), kept, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        std::cerr << "The day's folder is kept in " << kept << "\n";
    }

    const std::string& Lang() const { return GetParam(); }
    bool Rus() const { return Lang() == "Rus"; }
    fs::path Drive(const char* letter) const { return day / "drives" / letter; }

    // Runs a program's script and checks what every run must give: the script ran whole,
    // no message box came that the step did not expect, every window it looked at is whole.
    ProgramRun Run(const std::string& step, ProgramStart start, bool boxesAllowed = false) {
        const ProgramRun run = RunProgram(app, Lang(), start);
        report.Check(run.scriptEnded && run.failedSteps.empty(), step, "the windows were driven through",
                     run.Summary());
        if (!boxesAllowed)
            for (const std::string& box : run.unexpectedBoxes)
                report.Check(false, step, step + ": no message box", "\"" + box + "\"");
        std::map<std::string, std::string> faultsOf;  // window: its faults
        for (const std::string& f : run.faults) faultsOf[f.substr(0, f.find(':'))] += "\n  " + f;
        for (const auto& [window, faults] : faultsOf) report.Check(false, step, "window " + window + " whole", faults);
        return run;
    }

    void NoLeftovers(const std::string& step) {
        std::vector<std::string> left = Leftovers(day / "drives");
        for (const std::string& l : Leftovers(app)) left.push_back(l);
        std::string text;
        for (const std::string& l : left) text += "\n  " + l;
        report.Check(left.empty(), step, "nothing left in temporaries", text);
    }

    testkit::TempDir day;
    fs::path app;
    std::unique_ptr<Companion> devices;
    DayReport report;
};

// The workstation's login and main window: log in with `role` (an entry of the role list) and
// `password`, look at both windows, then `then` before the exit.
std::vector<std::string> WorkstationSession(int role, const std::string& password,
                                            const std::vector<std::string>& then = {}) {
    std::vector<std::string> s = {
        Cmd({"wait", "Form_User"}),
        Cmd({"look", "Form_User", "Form_User"}),
        Cmd({"pick", "Combo_User", std::to_string(role)}),
        Cmd({"set", "Text_Password", password}),
        Cmd({"click", "Form_User/Command_OK"}),
        // The data to work on: today's.
        Cmd({"wait", "Form_Archive"}),
        Cmd({"look", "Form_Archive", "Form_Archive"}),
        Cmd({"click", "Form_Archive/Option_CurData"}),
        Cmd({"click", "Form_Archive/Command_OK"}),
        Cmd({"wait", "Form_Main"}),
        Cmd({"look", "Form_Main", "Form_Main"}),
    };
    s.insert(s.end(), then.begin(), then.end());
    s.push_back(Cmd({"click", "Command_Exit"}));
    return s;
}

// The data card of a new examination filled for `p` and saved, then the X-ray: the simulated
// camera delivers the image.
std::vector<std::string> ExamOnTheCard(const auto& p) {
    return {Cmd({"wait", "Form_DataExam"}),
            Cmd({"look", "Form_DataExam", "Form_DataExam"}),
            Cmd({"set", "Form_DataExam/Text_SurName", p.surname}),
            Cmd({"set", "Form_DataExam/Text_Name", p.name}),
            Cmd({"pick", "Form_DataExam/Combo_ObjExam", std::to_string(p.organ)}),
            Cmd({"click", "Form_DataExam/Command_OK"}),
            Cmd({"gone", "Form_DataExam"}),
            Cmd({"click", "Command_XRay"}),
            Cmd({"pause", "1500"}),
            Cmd({"gone", "Form_Capture"})};
}

// A login window of the archive programs and the backup: role `role`, password, OK.
std::vector<std::string> Login(const std::string& window, const std::string& languageFile, int role,
                               const std::string& password) {
    return {Cmd({"wait", window}), Cmd({"look", window, languageFile}),
            Cmd({"pick", "Combo_User", std::to_string(role)}), Cmd({"set", "Text_Password", password}),
            Cmd({"click", "Command_OK"})};
}

// The backup tool: log in as the assistant, choose the operation (0 backup, 1 restore from
// the basic backup) and start it; `confirm` answers the restore's question.
std::vector<std::string> BackupSession(int operation, bool expectSuccess) {
    std::vector<std::string> s = Login("Form_User", "Form_User", 1, "1");
    for (const std::string& line :
         {Cmd({"wait", "Form1"}), Cmd({"look", "Form1", "Backup"}), Cmd({"click", "Option1#" + std::to_string(operation)}),
          Cmd({"click", "Command2"}), Cmd({"wait", "Form_Backup"}), Cmd({"look", "Form_Backup", "Backup"}),
          Cmd({"click", "Command_Begin"})})
        s.push_back(line);
    if (operation == 1) s.push_back(Cmd({"box", "Yes"}));
    if (expectSuccess) s.push_back(Cmd({"box", "Ok"}));
    return s;
}

std::string Differences(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [file, digest] : before) {
        const auto it = after.find(file);
        if (it == after.end()) out += "\n  gone: " + file;
        else if (it->second != digest) out += "\n  changed: " + file + " (" + digest + " -> " + it->second + ")";
    }
    for (const auto& [file, digest] : after)
        if (!before.count(file)) out += "\n  new: " + file;
    return out;
}

TEST_P(ClinicDay, FromFirstStartToTheDiscViewer) {
    // The patients of the day, with names a Russian clinic writes.
    struct Patient {
        std::string surname, name;
        int organ;  // entry of the card's examination list
    };
    // An English station keeps its texts in code page 1252: Latin names there.
    std::vector<Patient> patients = {{"Ivanov", "Petr", 1}, {"Shcherbakova", "Yulia", 2}};
    if (Rus()) patients = {{"Иванов", "Пётр", 1}, {"Щербакова", "Юлия", 2}};

    const std::string step1 = "1 first start of the workstation";
    const std::string step2 = "2 examinations and their X-rays";
    {
        // The first start, as the assistant: the card of the first examination opens at once.
        ProgramStart start{.program = "Lumbra",
                           .script = WorkstationSession(0, "1", ExamOnTheCard(patients[0]))};
        const ProgramRun run = Run(step1, start, true);
        report.Check(run.exitCode == 0, step1, "the workstation ends cleanly", run.Summary());
        std::string asked;
        for (const std::string& b : run.unexpectedBoxes) asked += "\n  \"" + b + "\"";
        report.Check(asked.empty(), step1, "the first start asks nothing", asked);
        NoLeftovers(step1);
    }
    {
        // The assistant and physician adds the second patient's examination by hand.
        std::vector<std::string> then = {Cmd({"click", "Command_AddString"})};
        for (const std::string& line : ExamOnTheCard(patients[1])) then.push_back(line);
        ProgramStart start{.program = "Lumbra", .script = WorkstationSession(1, "1234", then)};
        const ProgramRun run = Run(step2, start);
        report.Check(run.exitCode == 0, step2, "the workstation ends cleanly", run.Summary());
        const long count = ExamListCount(Drive("D") / "Exams/exams.dat");
        report.Check(count == long(patients.size()), step2, "every examination in the book",
                     std::to_string(count) + " examinations in the list file");
        // Each examination of the book with its patient's name and its image and report files.
        const std::vector<ListRecord> records = ExamListRecords(Drive("D") / "Exams/exams.dat", Lang());
        for (std::size_t i = 0; i < records.size() && i < patients.size(); ++i) {
            const ListRecord& r = records[i];
            report.Check(r.surname == patients[i].surname, step2, "the book keeps the names",
                         "examination " + r.examId + ": \"" + r.surname + "\", typed \"" + patients[i].surname + "\"");
            for (const std::string& file : {"IXO/" + r.examId + ".ixo", "RTF/" + r.examId + ".rtf"})
                report.Check(fs::exists(Drive("D") / file), step2, "each examination with its files", "no D:\\" + file);
        }
        std::size_t images = 0;
        for (const auto& e : fs::directory_iterator(Drive("D") / "IXO")) images += e.path().extension() == ".ixo";
        report.Check(images == patients.size(), step2, "an image for every examination",
                     std::to_string(images) + " images in D:\\IXO");
        NoLeftovers(step2);
    }

    const std::string step4 = "4 the archive writer";
    {
        // The backup is switched on in a fresh installation: the writer offers it first.
        std::vector<std::string> script = {Cmd({"box", "No"})};
        for (const std::string& line : Login("Form_UserArh", "Form_UserArh", 0, "1")) script.push_back(line);
        script.push_back(Cmd({"wait", "Form_Arh"}));
        script.push_back(Cmd({"look", "Form_Arh", "Form_Arh"}));
        script.push_back(Cmd({"click", "Command_Exit"}));
        script.push_back(Cmd({"box", "Yes"}));  // nothing was archived: leave all the same
        Run(step4, {.program = "Stelmo", .script = script});
        NoLeftovers(step4);
    }

    const std::string step5 = "5 the archive viewer";
    {
        std::vector<std::string> script = Login("Form_UserArhView", "Form_UserArhView", 0, "1");
        // A window that opens collapsed, as the viewer's windows did, must be caught by the check.
        if (Planted("collapsed-window")) script.insert(script.begin() + 1, Cmd({"resize", "Form_UserArhView", "0", "0"}));
        script.push_back(Cmd({"wait", "MDIForm1"}));
        script.push_back(Cmd({"look", "MDIForm1", "MDIForm1"}));
        script.push_back(Cmd({"click", "Toolbar1_Exit"}));
        Run(step5, {.program = "Vornak", .script = script});
        NoLeftovers(step5);
    }

    const std::string step6 = "6 backup, a change, restore, a target that runs full";
    {
        const fs::path list = "Exams/exams.dat";
        std::vector<fs::path> reports;
        // An examination's report is named by its number; other files there are the tools' own.
        for (const auto& e : fs::directory_iterator(Drive("D") / "RTF"))
            if (e.path().stem().string().find_first_not_of("0123456789") == std::string::npos)
                reports.push_back("RTF" / e.path().filename());
        report.Check(!reports.empty(), step6, "the workstation wrote reports", "none in D:\\RTF");
        if (reports.empty()) return;
        const fs::path someReport = reports.front();
        ProgramStart first{.program = "backup", .script = BackupSession(0, true)};
        if (Planted("backup-full")) {
            testkit::WriteBytes(Drive("D") / someReport, "{\\rtf1 " + std::string(3 << 20, 'x') + "}");
            first.fileSizeLimit = 1 << 20;
        }
        Run(step6 + ": backup", first);
        auto same = [&](const fs::path& file) {
            return fs::exists(Drive("E") / file) && testkit::ReadBytes(Drive("E") / file) == testkit::ReadBytes(Drive("D") / file);
        };
        report.Check(same(list), step6, "the backup holds the list", (Drive("E") / list).string());
        for (const fs::path& r : reports) report.Check(same(r), step6, "the backup holds the reports", r.string());
        NoLeftovers(step6 + ": backup");

        // A report lost on the work drive comes back with the restore.
        const std::string kept = testkit::ReadBytes(Drive("D") / someReport);
        fs::remove(Drive("D") / someReport);
        Run(step6 + ": restore", {.program = "backup", .script = BackupSession(1, true)});
        report.Check(fs::exists(Drive("D") / someReport) && testkit::ReadBytes(Drive("D") / someReport) == kept, step6,
                     "the restore brings a lost report back", someReport.string());
        NoLeftovers(step6 + ": restore");

        // A report grown beyond what the target takes: the backup fails and keeps the one before.
        const auto before = TreeDigest(Drive("E"));
        testkit::WriteBytes(Drive("D") / someReport, "{\\rtf1 " + std::string(3 << 20, 'y') + "}");
        ProgramStart full{.program = "backup", .script = BackupSession(0, false), .fileSizeLimit = 1 << 20};
        full.script.push_back(Cmd({"box", "Ok"}));
        const ProgramRun run = RunProgram(app, Lang(), full);
        report.Check(run.scriptEnded && run.boxes.size() == 1, step6, "a full target is reported", run.Summary());
        report.Check(Differences(before, TreeDigest(Drive("E"))).empty(), step6,
                     "a full target leaves the previous backup whole", Differences(before, TreeDigest(Drive("E"))));
        NoLeftovers(step6 + ": full target");
        testkit::WriteBytes(Drive("D") / someReport, kept);
    }

    const std::string step7 = "7 the disc viewer";
    {
        const std::vector<std::string> script = {Cmd({"wait", "Form_View"}), Cmd({"look", "Form_View", "Form_View"}),
                                                 Cmd({"click", "Command_Exit"})};
        Run(step7, {.program = "Dovex", .args = {Drive("C").string() + "/MedDisk"}, .script = script}, true);
    }

    for (const std::string& s : report.KnownFaultsNotSeen())
        std::cerr << "\n*** KNOWN OPEN FAULT NO LONGER SEEN, its entry can go: " << s << "\n";
}

INSTANTIATE_TEST_SUITE_P(Languages, ClinicDay, ::testing::Values("Rus", "Eng"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace clinicday
