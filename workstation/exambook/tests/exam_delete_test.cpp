/*
 * Follows the deletion of the selected exam through its checks to the list file and the exam's
 * files on disk. For an exam with an image the password comes first, then an undo question where
 * Yes stops, then a last question where Yes confirms; scripted answers are queued in that order.
 * After that the row leaves the table and the list is saved, and the files are removed only if
 * that save took the deletion. An exam without an image, or an identifier that is not all digits,
 * takes a shorter path. A second station on the same folder reads back what was saved and provokes
 * a conflict.
 */
#include "workstation/exambook/exam_delete.h"

#include <gtest/gtest.h>

#include "platform/sys/paths.h"
#include "testkit/ini_lines.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

using platform::ui::MsgResult;

// Three exposed exams in a shared work folder, filled into the book of station 1, with the
// deletion texts in the main window's language file.
struct DeleteBook {
    // The constructor only adds the exams to the store. A test calls Fill() once its own records
    // and settings are in place, and the save and load there put them into the file and the rows.
    explicit DeleteBook(int exams = 3) : st(work.path(), 1, 1) {
        MakeWorkFolder(work.path());
        testkit::WriteBytes(fs::path(st.ctx.AppPath) / "Lang" / "Form_Main.Rus",
                            "[Messages]\r\nString1036=Deleting is switched off\r\nString1037=Delete the exam?\r\n"
                            "String1038=The book is empty now\r\n");
        testkit::WriteBytes(st.ctx.MainIniPath, "[Security]\r\nDelEnabled=1\r\n");
        for (int n = 1; n <= exams; ++n) {
            examstore::ExamRecord r = Exam(n, "Patient" + std::to_string(n));
            r.analysisResult = 0;  // not yet described
            st.Add(r);
        }
        deletion = std::make_unique<exambook::ExamDeletion>(st.ctx, st.s, st.store, *st.book, inputs);
    }
    void Fill() {
        st.Save();
        st.Load();
    }
    std::string Id(int row) const { return st.Cell(row, 11); }
    // Answers for an exam with an image: the password, No to "Undo delete?", Yes to the last question.
    void AnswerAll(const char* password = "del") {
        inputs.Answer(std::string(password));
        // Answers are used in the order queued. No lets the deletion go on and Yes confirms it;
        // swapped, the first Yes would stop it.
        st.boxes.Answer(MsgResult::No);
        st.boxes.Answer(MsgResult::Yes);
    }
    void Delete(int row) {
        // DeleteExamRecord takes no argument and works on the selected row, so the selection has
        // to come first.
        st.book->SelectRow(row);
        deletion->DeleteExamRecord();
    }
    std::vector<std::string> SurnamesInFile() {
        // Station 2 has a memory of its own, so the names come from the saved file and not from
        // the table of the station under test.
        BookStation second(work.path(), 2, 2);
        second.Load();
        std::vector<std::string> names;
        for (int r = 0; r < second.ListView_Exam->RowCount(); ++r) names.push_back(second.Cell(r, 2));
        return names;
    }
    testkit::TempDir work;
    BookStation st;
    platform::ui::ScriptedInputBoxes inputs;
    std::unique_ptr<exambook::ExamDeletion> deletion;
};

void Touch(const std::string& path) {
    fs::path p = platform::ResolvePath(path);
    // An exam's files may lie in folders that do not exist yet, and writing alone would not create
    // them.
    fs::create_directories(p.parent_path());
    testkit::WriteBytes(p, "x");
}

TEST(ExamDelete, ArchiveDataDeleteNothingAndOnlyRussianSaysSo) {
    for (const char* lang : {"Eng", "Rus"}) {
        DeleteBook b;
        b.Fill();
        b.st.ctx.LangCode = lang;
        b.st.store.ArchiveMode = true;
        b.st.boxes.Clear();
        b.Delete(1);
        EXPECT_EQ(b.st.store.ExamCount, 3) << lang;
        EXPECT_EQ(b.st.Shown(), std::string(lang) == "Rus" ? "Функция при данных настройках отключена!" : "");
        // Archive data stop the deletion before the password, so no input box appears in either
        // language.
        EXPECT_TRUE(b.inputs.shown().empty());
    }
}

TEST(ExamDelete, PasswordThenTwoQuestionsThenFilesGoneAndNextRowShown) {
    DeleteBook b;
    b.st.s.UseBackup = 1;
    b.st.s.BackupPath = (b.work.path() / "Backup").string();
    b.Fill();
    const std::string id = b.Id(1);
    const std::vector<std::string> files = exambook::ExamFiles(b.st.ctx, b.st.s, id);
    ASSERT_EQ(files.size(), 16u);
    // With backup on, the list names 16 files. Each one is created, so that its removal can be
    // seen below.
    for (const std::string& f : files) Touch(f);
    // Noted now, because this exam moves up to row 1 once the deleted row is gone.
    const std::string next = b.Id(2);

    b.AnswerAll();
    // Clear empties the record of shown messages but keeps the queued answers, which the two
    // questions still need.
    b.st.boxes.Clear();
    b.Delete(1);
    ASSERT_EQ(b.inputs.shown().size(), 1u);
    EXPECT_EQ(b.inputs.shown()[0].title, "Password");
    EXPECT_EQ(b.inputs.shown()[0].prompt, "Enter password and try once again");
    EXPECT_EQ(b.inputs.shown()[0].echo, platform::ui::InputEcho::Masked);
    EXPECT_EQ(b.st.Shown(), "Undo delete?|Delete the exam?");
    EXPECT_EQ(b.st.store.ExamCount, 2);
    // The count is held twice, in the store and in the file header, and both must drop to 2.
    EXPECT_EQ(b.st.store.ExamFileHeader.recordCount, 2);
    EXPECT_EQ(b.st.ListView_Exam->RowCount(), 2);
    for (const std::string& f : files) EXPECT_FALSE(fs::exists(platform::ResolvePath(f))) << f;
    EXPECT_EQ(b.st.ListView_Exam->CurrentRow(), 1);
    EXPECT_EQ(b.Id(1), next);
    EXPECT_EQ(exambook::FindExamIndex(b.st.store, id), -1);
    // The text typed is not kept: the next deletion asks again.
    b.AnswerAll();
    b.Delete(0);
    EXPECT_EQ(b.inputs.shown().size(), 2u);
    EXPECT_EQ(b.st.store.ExamCount, 1);
    const std::string log = testkit::ReadBytes(fs::path(b.st.ctx.AppPath) / "Error" / "error.log");
    EXPECT_NE(log.find("Exam deleted (ExamId " + id + ", station 01, role As_Ph)"), std::string::npos) << log;
    // Row 1 and then row 0 were deleted, which leaves the third patient.
    EXPECT_EQ(b.SurnamesInFile(), std::vector<std::string>{"Patient3"});
}

TEST(ExamDelete, GuardsKeepTheExam) {
    struct Case {
        const char* what;
        std::function<void(DeleteBook&)> arrange;
        const char* shown;
    } cases[] = {
        {"wrong password", [](DeleteBook& b) { b.inputs.Answer(std::string("DEL")); }, ""},
        {"password cancelled", [](DeleteBook& b) { b.inputs.Answer(std::nullopt); }, ""},
        {"yes to undo",
         [](DeleteBook& b) {
             b.inputs.Answer(std::string("del"));
             // Yes agrees to undo the deletion, so the last question is never asked.
             b.st.boxes.Answer(MsgResult::Yes);
         },
         "Undo delete?"},
        {"no to the last question",
         [](DeleteBook& b) {
             b.inputs.Answer(std::string("del"));
             b.st.boxes.Answer(MsgResult::No);
             b.st.boxes.Answer(MsgResult::No);
         },
         "Undo delete?|Delete the exam?"},
        {"deleting switched off",
         [](DeleteBook& b) { testkit::WriteBytes(b.st.ctx.MainIniPath, "[Security]\r\nDelEnabled=0\r\n"); },
         "Deleting is switched off"},
    };
    for (const Case& c : cases) {
        DeleteBook b;
        b.Fill();
        c.arrange(b);
        b.st.boxes.Clear();
        b.Delete(1);
        EXPECT_EQ(b.st.store.ExamCount, 3) << c.what;
        EXPECT_EQ(b.st.ListView_Exam->RowCount(), 3) << c.what;
        EXPECT_EQ(b.st.Shown(), c.shown) << c.what;
    }
    // Any result from 1 to 5 makes the exam undeletable. The refusal comes after the password and
    // the undo question and takes the place of the last one. The result is set in memory alone, so
    // it is the table's record that decides.
    for (int result = 1; result <= 5; ++result) {
        DeleteBook b;
        b.Fill();
        b.st.store.ExamList[1].analysisResult = std::uint8_t(result);
        b.AnswerAll();
        b.st.boxes.Clear();
        b.Delete(1);
        EXPECT_EQ(b.st.store.ExamCount, 3) << result;
        EXPECT_EQ(b.st.Shown(), "Undo delete?|This string is forbidden for deleting!") << result;
    }
}

TEST(ExamDelete, ExamWithoutImageNeedsOneQuestionAndLeavesTheWaitingList) {
    for (int mode : {1, 2, 3}) {
        DeleteBook b(0);
        examstore::ExamRecord waiting = Exam(4, "Waiting");
        waiting.imageTaken = 0;
        waiting.xrayDate = "";
        waiting.xrayTime = "";
        waiting.analysisResult = 0;
        b.st.Add(Exam(1, "Taken"));
        b.st.Add(waiting);
        // Deleting is switched off, and yet the exam goes: the switch and the password guard exams
        // that have an image.
        testkit::WriteBytes(b.st.ctx.MainIniPath, "[Security]\r\nDelEnabled=0\r\n");
        b.Fill();  // a physician's console does not save: the list is written first
        b.st.s.UserMode = mode;
        const int row = b.st.ListView_Exam->FindRow(11, waiting.ExamId);
        ASSERT_GE(row, 0);
        // The number of waiting rows is taken before the deletion, for the mode that must leave
        // that list as it was.
        const int waitingRows = b.st.ListView_Add->RowCount();
        b.st.boxes.Clear();
        b.Delete(row);
        EXPECT_TRUE(b.inputs.shown().empty());
        EXPECT_EQ(b.st.Shown(), "Delete the exam?") << mode;
        EXPECT_EQ(b.st.store.ExamCount, 1);
        // Only the roles that keep the waiting list take the row out of it.
        if (mode == 2)
            EXPECT_EQ(b.st.ListView_Add->RowCount(), waitingRows);
        else
            EXPECT_EQ(b.st.ListView_Add->FindRow(11, waiting.ExamId), -1) << mode;
    }
}

TEST(ExamDelete, IdentifierNotOfNineteenDigitsGoesWithoutQuestionsOrFiles) {
    DeleteBook b;
    b.Fill();
    // The text has the full 19 characters and one letter among them, so the digits are what is
    // tested and not the length.
    b.st.store.ExamList[1].ExamId = "001200903251405X002";  // rows show their records
    const int row = b.st.ListView_Exam->FindRow(11, "001200903251405X002");
    ASSERT_GE(row, 0);
    b.st.boxes.Clear();
    b.Delete(row);
    EXPECT_EQ(b.st.store.ExamCount, 2);
    EXPECT_TRUE(b.inputs.shown().empty());
    EXPECT_EQ(b.st.Shown(), "");
    // Such an identifier yields no file names, so the deletion is confined to the list.
    EXPECT_TRUE(exambook::ExamFiles(b.st.ctx, b.st.s, "001200903251405X002").empty());
}

TEST(ExamDelete, LastRowSelectsTheNewLastAndTheOnlyExamLeavesAnEmptySavedBook) {
    DeleteBook b;
    b.Fill();
    b.AnswerAll();
    // Row 2 is the last of three. No row moves up into its place, so the selection goes to the new
    // last row, 1.
    b.Delete(2);
    EXPECT_EQ(b.st.ListView_Exam->CurrentRow(), 1);
    b.AnswerAll();
    b.Delete(1);
    b.AnswerAll();
    b.st.boxes.Clear();
    b.Delete(0);
    EXPECT_EQ(b.st.Shown(), "Undo delete?|Delete the exam?|The book is empty now");
    EXPECT_EQ(b.st.store.ExamCount, 0);
    EXPECT_EQ(b.st.ListView_Exam->RowCount(), 0);
    const fs::path list = b.work.path() / "Exams" / "exams.dat";
    ASSERT_TRUE(fs::exists(list));
    // The empty book is saved as a header without records, not removed, so another station can
    // still read it.
    EXPECT_EQ(fs::file_size(list), 284u);
    EXPECT_TRUE(b.SurnamesInFile().empty());
    // Nothing to delete in an empty book.
    b.st.boxes.Clear();
    // No answers are queued here, so a question asked for an empty book would show up in the list
    // of messages.
    b.deletion->DeleteExamRecord();
    EXPECT_EQ(b.st.Shown(), "");
}

// The files go only with the row of the list file: a save that does not take the deletion
// leaves every file of the exam in place.
TEST(ExamDelete, FilesStayWhileTheListFileStillNamesTheExam) {
    {
        SCOPED_TRACE("another station described the exam after this one read the list");
        DeleteBook b;
        b.Fill();
        const std::string id = b.Id(1);
        const std::vector<std::string> files = exambook::ExamFiles(b.st.ctx, b.st.s, id);
        for (const std::string& f : files) Touch(f);
        BookStation other(b.work.path(), 2, 2);
        other.Load();
        // Station 1 still holds its older reading, in which the exam is not described. Its own
        // check therefore lets the deletion through, and the conflict comes to light during the
        // save.
        other.store.ExamList[std::size_t(exambook::FindExamIndex(other.store, id))].analysisResult = 1;
        other.Save();

        b.AnswerAll();
        b.st.boxes.Clear();
        b.Delete(1);
        EXPECT_NE(b.st.Shown().find("changed at another station"), std::string::npos) << b.st.Shown();
        for (const std::string& f : files) EXPECT_TRUE(fs::exists(platform::ResolvePath(f))) << f;
        EXPECT_EQ(b.SurnamesInFile().size(), 3u);
        EXPECT_EQ(b.st.ListView_Exam->RowCount(), 3);  // shown again, as the file has it
        EXPECT_EQ(b.Id(b.st.ListView_Exam->CurrentRow()), id);
        const std::string log = testkit::ReadBytes(fs::path(b.st.ctx.AppPath) / "Error" / "error.log");
        EXPECT_NE(log.find("not deleted (ExamId " + id), std::string::npos) << log;
    }
    {
        SCOPED_TRACE("the list file cannot be written");
        DeleteBook b;
        b.Fill();
        const std::string id = b.Id(1);
        const std::vector<std::string> files = exambook::ExamFiles(b.st.ctx, b.st.s, id);
        for (const std::string& f : files) Touch(f);
        // A folder where the station's temporary list must go stops the save at its first step.
        const fs::path temp = platform::ResolvePath(examstore::ExamListTempPath(b.st.ctx, b.st.s));
        // fs::remove does not fail when nothing is there, so it does not matter whether an earlier
        // save left its temporary list behind.
        fs::remove(temp);
        fs::create_directories(temp);
        b.AnswerAll();
        b.Delete(1);
        // The exam has already left the table in memory while the file still names all three. In
        // the conflict above the table was read again instead.
        EXPECT_EQ(b.st.store.ExamCount, 2);
        for (const std::string& f : files) EXPECT_TRUE(fs::exists(platform::ResolvePath(f))) << f;
        EXPECT_EQ(b.SurnamesInFile().size(), 3u);
    }
}

TEST(ExamDelete, RowWhoseExamIsNotInTheTableEndsTheProgram) {
    DeleteBook b;
    b.Fill();
    // Just the row's identifier cell is changed, so the row now names an exam that the table does
    // not hold.
    b.st.ListView_Exam->SetText(1, 11, "0019999999999999999");
    b.st.boxes.Clear();
    b.Delete(1);
    // With no record to match, the station asks to end the program and leaves the rows as they
    // are, instead of choosing an exam by its position.
    EXPECT_EQ(b.st.win->ends, 1);
    EXPECT_EQ(b.st.Shown(), "Error:  1023 Reboot the computer now. ");
    EXPECT_EQ(b.st.ListView_Exam->RowCount(), 3);
}

}  // namespace
}  // namespace exambook_test
