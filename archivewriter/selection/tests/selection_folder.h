/*
 * Supplies the three things a selection test works on: a prepared work folder, made-up
 * examinations and a check list without a window. SelectionFolder creates the folders and the
 * language file in its constructor; Exam makes records, and Table hands them to the selection
 * state. CheckList stands in for the list on screen and translates between rows and examination
 * indexes, so a test can tick rows and see what the selection did with them.
 */
#pragma once
// A work folder of the archive writer for the selection's tests: the data folders, a
// Form_Arh language file whose texts name their keys, and examinations made here.
#include <filesystem>
#include <string>
#include <vector>

#include "archivewriter/common/tests/writer_fixture.h"
#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/selection_state.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"

namespace selection_test {

namespace fs = std::filesystem;

class SelectionFolder : public archivewriter::testing::WriterFolder {
  public:
    SelectionFolder() {
        for (const char* sub : {"Exams", "IXO", "BMP", "RTF", "Dat", "Physdat", "SaveExams"})
            fs::create_directories(Work() / sub);
        ctx.WorkPath = Work().string();
        std::string lang = "[Messages]\r\n";
        // Each text is built from its key, for example String1004=S1004, so an expected message
        // shows which key was used. Text1001 and Text1002 are the exceptions, with the fixed texts
        // "Exam" and ":".
        for (int k : {1001, 1002, 1003, 1004, 1006, 1020, 1021, 1022, 1023, 1027, 1028, 1029, 1036})
            lang += "String" + std::to_string(k) + "=S" + std::to_string(k) + "\r\n";
        lang += "[RichTextBox]\r\nText1001=Exam\r\nText1002=:\r\n";
        for (int k = 1003; k <= 1014; ++k) lang += "Text" + std::to_string(k) + "=T" + std::to_string(k) + "\r\n";
        testkit::WriteBytes(App() / "Lang" / "Form_Arh.Eng", lang);
        s.ClusterSize = 0;
        s.MaxSize = 1000000000;
        s.MinSize = 0;
        s.MessageOnlyCriticalError = 1;
        s.TempDrive = "F:";
    }

    // A described examination of patient `n` (its own name and number), no files.
    static examstore::ExamRecord Exam(int i, int patient = -1, std::uint8_t result = 2) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        std::string num = std::to_string(i);
        // Exam(7) gets ExamId 0012025030400000007. The number may have at most eight digits: with
        // nine, the unsigned subtraction wraps round and the string constructor throws.
        r.ExamId = "00120250304" + std::string(8 - num.size(), '0') + num;
        // Padded to four digits, so 7 becomes 0007; the min keeps a longer number whole instead of
        // letting the subtraction wrap.
        r.imageNumber = std::string(4 - std::min<std::size_t>(4, num.size()), '0') + num;
        // Without a patient number each examination belongs to a patient of its own. Giving
        // several examinations the same number makes them share surname and history number.
        const int p = patient < 0 ? i : patient;
        r.surname = "Surname" + std::to_string(p);
        r.firstName = "First";
        r.historyNumber = "H" + std::to_string(p);
        r.birthDay = "07";
        r.birthMonth = "11";
        r.birthYear = "1961";
        r.sex = 1;
        r.imageTaken = 1;
        r.analysisResult = result;
        r.xrayDate = "07032025";
        r.xrayTime = "14051200";
        return r;
    }

    void Table(std::vector<examstore::ExamRecord> exams) {
        // The count is taken before the move empties the vector, and it must fit in 16 bits (at
        // most 32767).
        st.ArcExamCount = std::int16_t(exams.size());
        st.ArcExamList = std::move(exams);
    }

    selection::SelectionState st;
};

// The list as the selection sees it: rows show the examinations in `order` (identity by default).
class CheckList : public selection::ExamCheckList {
  public:
    // Ticks belong to rows, not to examinations, so changing `order` after ticking moves the ticks
    // to other examinations. With order {2, 0, 1}, row 0 shows examination 2 and RowOfExam(2) is
    // 0. `order` must stay as long as `checks`, or at() throws.
    explicit CheckList(int n) : checks(std::size_t(n), false) {
        for (int i = 0; i < n; ++i) order.push_back(i);
    }
    int RowCount() const override { return int(checks.size()); }
    bool Checked(int row) const override { return checks.at(std::size_t(row)); }
    void SetChecked(int row, bool c) override { checks.at(std::size_t(row)) = c; }
    int ExamIndex(int row) const override { return order.at(std::size_t(row)); }
    int RowOfExam(int index) const override {
        for (std::size_t r = 0; r < order.size(); ++r)
            if (order[r] == index) return int(r);
        // An examination that no row shows gives -1.
        return -1;
    }
    void SelectRow(int row) override { selected = row; }
    int CheckedCount() const { return int(std::count(checks.begin(), checks.end(), true)); }

    std::vector<bool> checks;
    std::vector<int> order;
    int selected = -1;
};

}  // namespace selection_test
