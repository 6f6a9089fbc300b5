/*
 * Checks the study table, which joins neighbouring examinations into one row, and the column file
 * that decides which columns it has and how they are headed. The fixture writes the default column
 * file first, because the export reads its columns from there. Tests then add examinations, whose
 * order matters as only neighbours are joined, and read studies.csv back. The last test edits the
 * same column file through its window and reads it again with the functions for captions and used
 * columns.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "workstation/printing/export_book_columns.h"
#include "workstation/printing/export_form_table.h"
#include "export_station.h"

namespace printing_test {
namespace {

// Column positions of the default study table.
constexpr int kInd = 0, kPatientId = 2, kSurname = 4, kImageId = 23, kCount = 26, kViews = 27, kDose = 28;

struct StudyTable : ::testing::Test {
    ExportStation st;
    void SetUp() override { printing::СоздатьEXBook(st.ctx); }
    // Surname and history number come from one argument, so equal names mean the same patient. The
    // returned reference points into the store's list, which the next Add may move, so it is to be
    // used within the same statement.
    examstore::ExamRecord& Exam(const std::string& surname, int projection, const char* dose, int organ = 1) {
        return st.Add("20040517", [&](auto& r) {
            r.surname = surname;
            r.historyNumber = "H-" + surname;
            r.projectionNumber = projection;
            r.doseText = dose;
            r.organNumber = organ;
        });
    }
    std::vector<std::vector<std::string>> Export() {
        EXPECT_TRUE(printing::CreateCSVFileStudy(st.Book(), "", ""));
        return st.Rows("studies.csv");
    }
};

// The first three records form one study with dose 0.5 + 1.25 + 0.25 = 2, where the comma in
// "0,25" is read as a decimal point. B ends that run, so the later A starts a new study instead of
// joining the first.
TEST_F(StudyTable, NeighbouringExaminationsOfOnePatientAndBodyPartAreOneStudy) {
    Exam("A", 1, "0.5");
    Exam("A", 2, "1.25");
    Exam("A", 1, "0,25");
    Exam("B", 1, "1");
    Exam("A", 1, "2");
    Exam("A", 1, "2", 2);  // the same patient, another body part
    // Neither a missing image, a deleted one nor a repaired record splits a run or has a row.
    Exam("A", 1, "9", 2).imageTaken = 0;
    Exam("A", 1, "9", 2).imageState = "Delt";
    Exam("A", 1, "9", 2).imageState = "Удал";
    Exam("A", 1, "9", 2).idRepaired = 1;
    Exam("A", 2, "1", 2);
    const auto rows = Export();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][kInd], "Ind");
    // 35 columns and the empty piece behind the last separator make 36.
    ASSERT_EQ(rows[1].size(), 36u);  // every cell ends with the separator
    EXPECT_EQ(rows[1].back(), "");
    struct Row {
        std::string ind, surname, count, views, dose, firstId;
    };
    const Row expected[] = {
        {"1", "A", "3", "PA, LAT, PA", "2", st.store.ExamList[0].ExamId},
        {"2", "B", "1", "PA", "1", st.store.ExamList[3].ExamId},
        {"3", "A", "1", "PA", "2", st.store.ExamList[4].ExamId},
        {"4", "A", "2", "PA, LAT", "3", st.store.ExamList[5].ExamId},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& r = rows[i + 1];
        EXPECT_EQ(r[kInd], expected[i].ind);
        EXPECT_EQ(r[kSurname], expected[i].surname);
        EXPECT_EQ(r[kCount], expected[i].count) << i;
        EXPECT_EQ(r[kViews], expected[i].views) << i;
        EXPECT_EQ(r[kDose], expected[i].dose) << i;
        // A study carries the identifier of its first examination.
        EXPECT_EQ(r[kImageId], "ID: " + expected[i].firstId);
        EXPECT_EQ(r[kPatientId], "ID: H-" + expected[i].surname);
    }
}

TEST_F(StudyTable, ViewPositionsAreCutAt32WhileCountAndDoseGoOn) {
    st.projectionCaptions[3] = "OBLIQUE LEFT ANTERIOR";
    for (int i = 0; i < 3; ++i) Exam("A", 3, "0.5");
    const auto rows = Export();
    ASSERT_EQ(rows.size(), 2u);
    // The caption has 21 characters and the ", " brings it to 23, which leaves 9 of the second
    // caption, "OBLIQUE L", to reach 32. The third view no longer shows but still adds to count
    // and dose.
    EXPECT_EQ(rows[1][kViews], std::string("OBLIQUE LEFT ANTERIOR, OBLIQUE L"));
    EXPECT_EQ(rows[1][kCount], "3");
    EXPECT_EQ(rows[1][kDose], "1.5");
}

TEST_F(StudyTable, ChosenColumnsCaptionsAndTheSingleWriteLimit) {
    Exam("A", 1, "0.5");
    Exam("B", 1, "0.5");
    const std::string file = printing::ExportBookPath(st.ctx);
    // With all columns switched off the rows remain, though empty: a header and two studies give
    // three line ends.
    for (const auto& f : printing::ExportBookFieldList())
        platform::WriteProfileString(file, "UsedFields", f.key, "0", st.ctx.codePage);
    ASSERT_TRUE(printing::CreateCSVFileStudy(st.Book(), "", ""));
    EXPECT_EQ(st.Read("studies.csv"), "\r\n\r\n\r\n");

    // "abc", the limit and -1 count as used, an empty caption is an empty header cell.
    platform::WriteProfileString(file, "UsedFields", "Ind", "abc", st.ctx.codePage);
    platform::WriteProfileString(file, "UsedFields", "s32_Last_Name", "2147483640", st.ctx.codePage);
    platform::WriteProfileString(file, "UsedFields", "s1_Sex", "-1", st.ctx.codePage);
    platform::WriteProfileString(file, "FieldsOfExportBook", "s1_Sex", "", st.ctx.codePage);
    platform::WriteProfileString(file, "FieldsOfExportBook", "s32_Last_Name", "Surname; as typed", st.ctx.codePage);
    ASSERT_TRUE(printing::CreateCSVFileStudy(st.Book(), "", ""));
    // A caption holding the separator stays one header cell, quoted.
    EXPECT_EQ(st.Read("studies.csv").substr(0, 35), "Ind;\"Surname; as typed\";;\r\n1;A;O;\r\n");

    const std::string before = st.Read("studies.csv");
    // The separator counts towards the limit: 254 characters and ";" make 255 and are written,
    // while 255 and ";" make 256 and end the export.
    platform::WriteProfileString(file, "FieldsOfExportBook", "Ind", std::string(254, 'c'), st.ctx.codePage);
    ASSERT_TRUE(printing::CreateCSVFileStudy(st.Book(), "", ""));
    EXPECT_EQ(st.Read("studies.csv").substr(0, 255), std::string(254, 'c') + ";");
    platform::WriteProfileString(file, "FieldsOfExportBook", "Ind", std::string(255, 'c'), st.ctx.codePage);
    EXPECT_THROW(printing::CreateCSVFileStudy(st.Book(), "", ""), printing::ExportFailure);
    // The failed export must leave the table of the run before in place, still headed by the
    // 254-character caption.
    EXPECT_EQ(st.Read("studies.csv").substr(0, 255), std::string(254, 'c') + ";");
}

TEST_F(StudyTable, NoKeptExaminationTouchesNoFile) {
    st.Add("20040517", [](auto& r) { r.imageTaken = 0; });
    // The content is no table at all, so any rewriting of the file would show.
    testkit::WriteBytes(st.App("studies.csv"), "old");
    EXPECT_FALSE(printing::CreateCSVFileStudy(st.Book(), "", ""));
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Studies are not found!");
    EXPECT_EQ(testkit::ReadBytes(st.App("studies.csv")), "old");
}

TEST(ExportBookColumns, DefaultFileAndTheColumnWindow) {
    // The catalogue file below ends in the language code exactly as written here, in lower case,
    // which matters where file names are case-sensitive.
    ExportStation st("rus");
    std::filesystem::create_directories(st.App("Lang"));
    platform::WriteProfileString((st.App("Lang") / "Form_DataExam.rus").string(), "Labels", "Label_BirstDate_C",
                                 "Дата рождения", st.ctx.codePage);
    printing::СоздатьEXBook(st.ctx);
    platform::ProfileFile file = *platform::ProfileFile::Read(printing::ExportBookPath(st.ctx), st.ctx.codePage);
    // 35 captions come first and 35 used marks follow in the same key order, so entry i belongs
    // with entry 35 + i. By default a caption is its own key and the column is used.
    ASSERT_EQ(file.Entries().size(), 70u);
    for (std::size_t i = 0; i < 35; ++i) {
        const auto& caption = file.Entries()[i];
        const auto& used = file.Entries()[35 + i];
        EXPECT_EQ(caption.section, "FieldsOfExportBook");
        EXPECT_EQ(caption.key, caption.value);
        EXPECT_EQ(used.section, "UsedFields");
        EXPECT_EQ(used.key, caption.key);
        EXPECT_EQ(used.value, "1");
    }

    // Qt needs the application object before the first widget is made.
    EnsureApplication();
    printing::Form_Table table(st.ctx);
    EXPECT_EQ(table.windowTitle().toStdString(), "Колонки экспортируемого журнала");
    ASSERT_EQ(table.List1->count(), 35);
    table.Command1_Click();  // nothing chosen: nothing stored
    table.List1->setCurrentRow(7);
    // The label above the caption comes from the language catalogue. Only one label was written
    // there, so row 8 shows a single blank instead.
    EXPECT_EQ(table.Label4->text().toStdString(), "Дата рождения");
    table.List1->setCurrentRow(8);
    EXPECT_EQ(table.Label4->text().toStdString(), " ");
    EXPECT_EQ(table.Text1->text().toStdString(), "s2_MonthOfBirth");
    table.Text1->setText("Месяц");
    table.Check1->setChecked(false);
    table.Command1_Click();
    // Read through the file and not from the widgets, which shows that the button stored both the
    // caption and the mark.
    EXPECT_EQ(printing::ExportBookCaption(st.ctx, "s2_MonthOfBirth"), "Месяц");
    EXPECT_FALSE(printing::ExportBookColumnUsed(st.ctx, "s2_MonthOfBirth"));
    // An edit dropped by choosing another key is not stored.
    table.Text1->setText("dropped");
    // Leaving the row and coming back loads it from the file again, so the stored caption replaces
    // the dropped one.
    table.List1->setCurrentRow(9);
    table.List1->setCurrentRow(8);
    EXPECT_EQ(table.Text1->text().toStdString(), "Месяц");
    EXPECT_FALSE(table.Check1->isChecked());
}

}  // namespace
}  // namespace printing_test
