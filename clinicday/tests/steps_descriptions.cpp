// The physician describes the first patient's examinations: only described ones go to the archive.
#include <algorithm>
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"

namespace clinicday {

// The physician (the role that may describe) picks each examination of the day's first patient
// in the book, opens its data card and enters the analysis result "Norm". All of that
// patient's examinations are described, so that none is passed over for an undescribed one of
// the same patient beside it; the second patient's stay undescribed, in the working list.
void ClinicDay::Descriptions() {
    const std::string step = "3a the physician describes the examinations";
    {
        const fs::path list = Drive("D") / "Exams/exams.dat";
        // The book shows the list's records in their order: a patient's row is its record's.
        std::vector<std::size_t> rows;
        const std::vector<ListRecord> before = ExamListRecords(list, Lang());
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i].surname == patients[0].surname) rows.push_back(i);
        report.Check(!rows.empty() && rows.size() < before.size(), step,
                     "the first patient's examinations are in the book, beside others",
                     std::to_string(rows.size()) + " of " + std::to_string(before.size()) + " examinations");
        std::vector<std::string> then;
        for (const std::size_t row : rows)
            for (const std::string& line :
                 {Cmd({"row", "ListView_Exam", std::to_string(row)}), Cmd({"click", "Command_DataExam"}),
                  Cmd({"wait", "Form_DataExam"}), Cmd({"click", "Form_DataExam/Option_Norm"}),
                  Cmd({"look", "Form_DataExam", "Form_DataExam"}), Cmd({"click", "Form_DataExam/Command_OK"}),
                  Cmd({"gone", "Form_DataExam"})})
                then.push_back(line);
        const ProgramRun run = Run(step, {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step, "the workstation ends cleanly", run.Summary());

        const std::vector<ListRecord> after = ExamListRecords(list, Lang());
        report.Check(after.size() == before.size(), step, "describing keeps every examination",
                     std::to_string(before.size()) + " before, " + std::to_string(after.size()) + " after");
        for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
            const bool described = std::find(rows.begin(), rows.end(), i) != rows.end();
            report.Check(after[i].examId == before[i].examId, step, "describing keeps the examination numbers",
                         "\"" + before[i].examId + "\" became \"" + after[i].examId + "\"");
            if (described)
                report.Check(after[i].analysisResult != 0, step, "each of the first patient's examinations described",
                             "examination " + after[i].examId + " (" + after[i].surname + ") has no analysis result");
        }
        NoLeftovers(step);
    }
}

}  // namespace clinicday
