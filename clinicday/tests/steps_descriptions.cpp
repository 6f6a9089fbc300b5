// The physician describes the first patient's examinations: only described ones go to the archive;
// and a card saved earlier is changed.
#include <algorithm>
#include <string>
#include <vector>

#include "clinicday/single_byte_text.h"
#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"
#include "clinicday/tests/image_header.h"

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
    {
        // Later in the day a saved card is opened again and its additional data changed, as a
        // clinic adds what it learns after the exposure: the list and the image's header take
        // the change, and nothing else of the examination moves.
        const std::string change = "3b a data card changed later";
        const fs::path list = Drive("D") / "Exams/exams.dat";
        const std::vector<ListRecord> before = ExamListRecords(list, Lang());
        std::size_t row = before.size();
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i].examId == ringBufferExamId) row = i;
        report.Check(row < before.size(), change, "the examination is in the book", "no " + ringBufferExamId);
        if (row == before.size()) return;
        const fs::path image = Drive("D") / ("IXO/" + ringBufferExamId + ".ixo");
        const std::optional<ImageExamBlock> blockBefore = ReadImageExamBlock(image, Lang());
        const std::string added = Rus() ? "Повторно" : "Repeated";
        const std::vector<std::string> then = {
            Cmd({"row", "ListView_Exam", std::to_string(row)}), Cmd({"click", "Command_DataExam"}),
            // An exposed examination's patient data are locked until the edit permission.
            Cmd({"wait", "Form_DataExam"}), Cmd({"click", "Form_DataExam/Command_CanReplasePac"}), Cmd({"box", "Ok"}),
            Cmd({"set", "Form_DataExam/Combo_AddData", added}), Cmd({"look", "Form_DataExam", "Form_DataExam"}),
            Cmd({"click", "Form_DataExam/Command_OK"}), Cmd({"gone", "Form_DataExam"})};
        const ProgramRun run = Run(change, {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, change, "the workstation ends cleanly", run.Summary());

        const std::vector<ListRecord> after = ExamListRecords(list, Lang());
        report.Check(after.size() == before.size(), change, "the change keeps every examination",
                     std::to_string(before.size()) + " before, " + std::to_string(after.size()) + " after");
        if (after.size() != before.size()) return;
        const ListRecord &was = before[row], &is = after[row];
        report.Check(is.additionalData == added, change, "the list takes the change",
                     "additional data \"" + is.additionalData + "\", typed \"" + added + "\"");
        report.Check(is.examId == was.examId && is.surname == was.surname && is.name == was.name && is.kv == was.kv &&
                         is.mas == was.mas && is.xrayDate == was.xrayDate,
                     change, "the list keeps the rest of the examination",
                     was.examId + " " + was.surname + " " + was.name + " " + std::to_string(was.kv) + " kV " +
                         std::to_string(was.mas) + " mAs became " + is.examId + " " + is.surname + " " + is.name + " " +
                         std::to_string(is.kv) + " kV " + std::to_string(is.mas) + " mAs");
        for (std::size_t i = 0; i < after.size(); ++i)
            if (i != row)
                report.Check(after[i].additionalData == before[i].additionalData, change,
                             "the other examinations keep their cards", after[i].examId);
        const std::optional<ImageExamBlock> blockAfter = ReadImageExamBlock(image, Lang());
        report.Check(blockAfter && blockAfter->additionalData == added, change, "the image's header takes the change",
                     blockAfter ? "additional data \"" + blockAfter->additionalData + "\"" : "no examination block");
        // The block's additional data are its positions 152 to 161.
        report.Check(blockBefore && blockAfter &&
                         WithoutPositions(blockBefore->block, 152, 161) == WithoutPositions(blockAfter->block, 152, 161),
                     change, "the image's header keeps the rest of the examination",
                     "\"" + SingleByteToUtf8(blockBefore ? blockBefore->block : "", Lang()) + "\" became \"" +
                         SingleByteToUtf8(blockAfter ? blockAfter->block : "", Lang()) + "\"");
        NoLeftovers(change);
    }
}

}  // namespace clinicday
