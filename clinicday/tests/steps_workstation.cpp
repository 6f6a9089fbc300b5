// The workstation's first start and the day's examinations.
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"

namespace clinicday {

// The first start, as the assistant: the card of the first examination opens at once.
void ClinicDay::FirstStart() {
    const std::string step1 = "1 first start of the workstation";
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
}

// The examinations of the day and their X-rays.
void ClinicDay::Examinations() {
    const std::string step2 = "2 examinations and their X-rays";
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
}

}  // namespace clinicday
