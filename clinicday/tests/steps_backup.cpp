// The backup tool: backup, a change, restore, and a target that runs full.
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"

namespace clinicday {

// Backup, a lost report restored, a full target that must keep the backup before.
void ClinicDay::BackupAndRestore() {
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
}

}  // namespace clinicday
