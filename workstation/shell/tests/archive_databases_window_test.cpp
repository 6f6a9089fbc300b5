// The archive databases in the running program: the book's popup opens the search in the
// archives for the selected patient, the data card takes a patient over from the legacy store,
// and the exit copies the legacy store into the backup.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/control_text.h"
#include "installed_station.h"
#include "platform/sys/ini.h"
#include "workstation/archivedb/tests/archive_fixture.h"
#include "workstation/archivedb/tests/man_dat_writer.h"
#include "workstation/archivedb_windows/form_arhdatamdb.h"
#include "workstation/archivedb_windows/form_arhdatamdb_uxf.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/shell/form_menuc.h"

namespace shell_test {
namespace {

// The parameter is the station's language, "Eng" or "Rus", so each test body runs once with Latin
// and once with Cyrillic patient data.
class ArchiveDatabasesWindow : public ::testing::TestWithParam<std::string> {};

// Follows one patient from the book's row into the search window, through the search to the single
// matching archive row, and on to that row's picture.
TEST_P(ArchiveDatabasesWindow, ThePopupsArchiveSearchStartsWithTheSelectedPatient) {
    InstalledStation st(GetParam());
    st.ws.settings.LoginFlag = '0';
    // Names the station's code page holds; the archive keeps them upper-case.
    const bool rus = GetParam() == "Rus";
    const std::string name = rus ? "Иванов" : "Ivanov", first = rus ? "Пётр" : "Petr";
    const std::string upper = rus ? "ИВАНОВ" : "IVANOV", upperFirst = rus ? "ПЁТР" : "PETR";
    // Only index 1 is given the patient's name and sex; it is the row selected further down.
    st.WriteExposedList(3, false, [&](examstore::ExamRecord& r, int i) {
        if (i != 1) return;
        r.surname = name;
        r.firstName = first;
        r.sex = 1;
    });
    const std::string id = "0012023051512000001";
    // The first two rows share both names and differ in birth year, 1970 against 1971; the third
    // shares only the year. A search by names and 1970 must therefore leave the first id alone,
    // and one that ignored the year would find two.
    archivedb_test::MakeArchive(st.Big(), {{upper, upperFirst, "", "1970/05/05", "F", "КИСТЬ", "ПРЯМАЯ", id},
                                           {upper, upperFirst, "", "1971/05/05", "F", "КИСТЬ", "ПРЯМАЯ", "0012023061512000002"},
                                           {"PETROV", "IVAN", "", "1970/01/01", "M", "SKULL", "AP", "0012023071512000003"}});
    fs::create_directories(st.Big() / "BMPS" / "202305");
    // The picture lies in the folder named by the year and month inside the id
    // (0012023051512000001 gives 202305), as "s" plus the id. Its 12 by 12 size is what the check
    // after the double click recognises.
    QImage(12, 12, QImage::Format_RGB32).save(QString::fromStdString((st.Big() / "BMPS" / "202305" / ("s" + id + ".bmp")).string()));
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    w->ListView_Exam->SelectRow(1);
    // The search window is expected to repeat the surname in the letter case the list shows, so
    // the expected text is read from the list and compared with the archive's spelling only in
    // upper case.
    const QString surname = QString::fromStdString(core::TrimAtControl(w->ListView_Exam->Text(1, 2)));
    ASSERT_EQ(surname.toUpper().toStdString(), upper);
    QAction* item = w->Menuc->Item("Menu_FindArc");
    ASSERT_TRUE(item->isEnabled());
    // The list starts with a fault that only the callback overwrites, so a window that never opens
    // fails the test instead of passing with nothing checked.
    std::vector<std::string> faults = {"the search window was not shown"};
    std::vector<std::string> found;
    bool picture = false;
    // Registered before the menu item is triggered, because the expectations after the trigger
    // read what this callback has collected.
    WhenShown<archivedb::Form_ArhDataMDB>([&](archivedb::Form_ArhDataMDB& s) {
        faults = st.Faults(s, "Form_DataExam");
        for (const std::string& box : st.SexBoxesWithoutPicture(s)) faults.push_back(box + ": no picture");
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) faults.push_back(what);
        };
        expect(s.Text_SurName->text() == surname, "surname " + s.Text_SurName->text().toStdString());
        expect(s.Text_Name->text().toStdString() == first, "first name");
        expect(s.Text_Year0->text() == "1970", "year " + s.Text_Year0->text().toStdString());
        expect(s.sex.Check_Sex[1]->isChecked() && !s.sex.Check_Sex[0]->isChecked(), "sex box");
        // All three archive rows are still listed here, though the fields already hold the
        // patient; the narrowing comes only with the click on Find.
        expect(s.DBGrid1->RowCount() == 3, "the prefilled fields start no search");
        s.Command_Find->click();
        // Column 20 holds the examination id, which is compared with the one expected match.
        for (int r = 0; r < s.DBGrid1->RowCount(); ++r) found.push_back(s.DBGrid1->Cell(r, 20));
        s.DBGrid1->setCurrentIndex(s.DBGrid1->model()->index(0, 0));
        s.DBGrid1_DblClick();
        picture = s.Image_BMPS->pixmap().size() == QSize(12, 12);
        s.Command_Cancel->click();
    });
    item->trigger();
    EXPECT_EQ(testkit::Lines(faults), "");
    EXPECT_EQ(found, std::vector<std::string>{id});
    EXPECT_TRUE(picture);
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

// Two windows are nested: the card opens from the main window and the legacy search from the card.
// The patient chosen in the inner one must reach the card's fields, and OK must then carry them
// into the examination list.
TEST_P(ArchiveDatabasesWindow, TheCardsLegacyButtonFillsTheCardAndOkSavesIt) {
    InstalledStation st(GetParam());
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(2, true);
    // The setting goes into the ini file before the main window is loaded; the card is later
    // expected to show its legacy button.
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "MAIN", "UseUXFBase", "1", st.ws.ctx.codePage);
    fs::create_directories(st.Work() / "UXF");
    // The store's texts in the station's code page.
    const bool rus = GetParam() == "Rus";
    auto p = rus ? archivedb_test::Patient(archivedb_test::kIvanov, archivedb_test::kPyotr, archivedb_test::kSergeevich, "12",
                                           "03", "1956", "12345")
                 : archivedb_test::Patient("Johnson", "Peter", "Ann", "12", "03", "1956", "12345");
    p.sex = 2;
    p.address = rus ? archivedb_test::kMoscow : "12 High Street, Leeds";
    const QString surname = rus ? "ИВАНОВ" : "JOHNSON", second = rus ? "СЕРГЕЕВИЧ" : "ANN";
    const QString address = rus ? "МОСКВА, УЛ. ЛЕНИНА" : "12 HIGH STREET, LEEDS";
    p.telephone = "555-12-34";
    // The other patient has case-history number 777 and is written first, so the wanted record is
    // the second in the file. A listing that ignored the number would show two rows, and one that
    // confused row with record position would return SMITH.
    auto other = archivedb_test::Patient("SMITH", "ANNA", "", "1", "1", "1960", "777");
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", archivedb_test::RecordBytes(other) + archivedb_test::RecordBytes(p));
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    std::vector<std::string> faults = {"the card was not shown"};
    // Minus one tells a legacy window that never opened from one that opened with an empty list.
    int listed = -1;
    WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) {
        faults.clear();
        if (!card.Command_FindUXFPatient->isVisible()) faults.push_back("the legacy button is hidden");
        // The number has to be in the card before the button is clicked, since the legacy window
        // is expected to open already narrowed to it.
        card.Text_HistoryNumber->setText("12345");
        WhenShown<archivedb::Form_ArhDataMDB_UXF>([&](archivedb::Form_ArhDataMDB_UXF& legacy) {
            listed = legacy.DBGrid1->RowCount();
            legacy.DBGrid1->setCurrentIndex(legacy.DBGrid1->model()->index(0, 2));
            legacy.DBGrid1_DblClick();
            // The double click has already passed the patient on, so closing by reject must not
            // take the values back; the checks below read them from the card afterwards.
            legacy.reject();
        });
        card.Command_FindUXFPatient->click();
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) faults.push_back(what);
        };
        expect(card.Text_SurName->text() == surname, "surname " + card.Text_SurName->text().toStdString());
        expect(card.Text_SekondName->text() == second, "second name");
        expect(card.Text_Day[0]->text() == "12" && card.Text_Month[0]->text() == "03" && card.Text_Year[0]->text() == "1956",
               "birth date");
        expect(card.Check_Sex[2]->isChecked(), "sex");
        expect(card.Combo_Adress->currentText() == address, "address " + card.Combo_Adress->currentText().toStdString());
        card.Command_OK->click();
    });
    w->Command_DataExam->click();
    EXPECT_EQ(testkit::Lines(faults), "") << st.Shown();
    EXPECT_EQ(listed, 1) << "opened on the card's case-history number";
    // Read only after the card has closed with OK, so these values show what was stored and not
    // what the card displayed.
    const examstore::ExamRecord& saved = st.ws.store.ExamList[std::size_t(st.ws.store.CurExamIndex)];
    // The card writes the names in its own letter case.
    auto upper = [](const std::string& s) { return QString::fromStdString(core::TrimAtControl(s)).toUpper(); };
    EXPECT_EQ(upper(saved.surname), surname);
    EXPECT_EQ(upper(saved.secondName), second);
    EXPECT_EQ(core::TrimAtControl(saved.birthYear), "1956");
    EXPECT_EQ(core::TrimAtControl(saved.historyNumber), "12345");
    EXPECT_EQ(saved.sex, 2);
}

// Closing the main window must copy the store's files, carry out the waiting image request, and go
// on past a copy that fails, naming it in a message.
TEST(ArchiveDatabasesExit, TheExitCopiesTheLegacyStoreAndReportsWhatFailed) {
    InstalledStation st("Eng");
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(1);
    const fs::path backup = st.dir.path() / "backup";
    st.ws.settings.UseBackup = 1;
    st.ws.settings.BackupPath = backup.string();
    // UXF/MAN is left out of the backup's folders on purpose: the index file's copy then fails
    // while man.dat, the form and the picture can still be copied.
    for (const char* sub : {"Dat", "Exams", "SaveExams", "BibExams", "SaveBibExams", "UXF", "UXF/FORM", "UXF/IMAGE"})
        fs::create_directories(backup / sub);
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "BACKUP", "UXFBackup", "1", st.ws.ctx.codePage);
    for (const char* sub : {"UXF/FORM", "UXF/MAN", "UXF/IMAGE", "UXF/BackupRq"}) fs::create_directories(st.Work() / sub);
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", std::string(1210, 'm'));
    testkit::WriteBytes(st.Work() / "UXF" / "FORM" / "card.frm", "form");
    testkit::WriteBytes(st.Work() / "UXF" / "MAN" / "0000001.i", "index");  // the backup has no MAN folder
    testkit::WriteBytes(st.Work() / "UXF" / "IMAGE" / "0000001.bmp", "picture");
    // The empty request file is paired by name with UXF/IMAGE/0000001.bmp; after the exit the
    // picture must be in the backup and the request gone.
    testkit::WriteBytes(st.Work() / "UXF" / "BackupRq" / "IMAGE_0000001.brq", "");
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    // Drops the boxes shown during loading, so the text examined below comes from the exit alone.
    st.boxes.Clear();
    w->close();
    EXPECT_EQ(testkit::ReadBytes(backup / "UXF" / "man.dat"), std::string(1210, 'm'));
    EXPECT_EQ(testkit::ReadBytes(backup / "UXF" / "FORM" / "card.frm"), "form");
    EXPECT_EQ(testkit::ReadBytes(backup / "UXF" / "IMAGE" / "0000001.bmp"), "picture");
    EXPECT_FALSE(fs::exists(st.Work() / "UXF" / "BackupRq" / "IMAGE_0000001.brq"));
    const std::string shown = st.Shown();
    EXPECT_NE(shown.find("These copies could not be made:"), std::string::npos) << shown;
    // CopyFile=0 is the Windows call's failure result. The message joins the path with
    // backslashes, so the expected text is built as a string and not through the path type.
    EXPECT_NE(shown.find("Critical error, CopyFile=0, hFindFile=1, OutFile=" + st.Work().string() + "\\UXF\\MAN\\0000001.i"),
              std::string::npos)
        << shown;
}

INSTANTIATE_TEST_SUITE_P(Languages, ArchiveDatabasesWindow, ::testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace shell_test
