/*
 * Checks the old patient list window from end to end: the tests write man.dat, load a window that
 * builds man.mdb from it, and then work the menus, the grid and the find dialog. Column widths
 * outlive a window in KwlMDB_UXF_Tarvix.dat, and man.mdb stays on disk, so later windows in the
 * same test start from what earlier ones left. Find opens a modal dialog unless a patient number
 * is set, so its answer has to be arranged before the menu call.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMouseEvent>

#include "window_station.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb/tests/man_dat_writer.h"
#include "workstation/archivedb_windows/form_arhdatamdb_uxf.h"
#include "workstation/archivedb_windows/form_findmdb_uxf.h"
#include "workstation/exambook/column_width_file.h"

namespace archivedb_windows_test {
namespace {

using archivedb::Form_ArhDataMDB_UXF;
using archivedb::Form_FindMDB_UXF;
using archivedb_test::Patient;
using archivedb_test::RecordBytes;

// The records are chosen to give each search a known answer. SMITH has sex 7, so a search for sex
// 2 passes that record over and finds SMYTHE. The empty day of SMITH must still load, unlike the
// letter x in the damaged record further down.
std::string ThreePatients() {
    auto a = Patient(archivedb_test::kIvanov, archivedb_test::kPyotr, archivedb_test::kSergeevich, "12", "03", "1956", "12345");
    a.sex = 2;
    a.address = archivedb_test::kMoscow;
    auto b = Patient("SMITH", "ANNA", "", "", "7", "1960", "777");
    b.sex = 7;
    auto c = Patient("SMYTHE", "JOHN", "", "1", "1", "1970", "888");
    c.sex = 2;
    return RecordBytes(a) + RecordBytes(b) + RecordBytes(c);
}

std::vector<std::string> Numbers(const Form_ArhDataMDB_UXF& w) {
    std::vector<std::string> out;
    for (int r = 0; r < w.DBGrid1->RowCount(); ++r) out.push_back(w.DBGrid1->Cell(r, 0));
    return out;
}

class LegacyWindow : public ::testing::TestWithParam<std::string> {};

TEST_P(LegacyWindow, OpensOnTheCardsNumberAndSwitchesBetweenThatPatientAndAll) {
    WindowStation st(GetParam());
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", ThreePatients());
    // The blanks around the number must be ignored: the search on loading still finds patient
    // 12345, who is row 000001.
    st.state.LegacyPatientNumber = " 12345 ";
    Form_ArhDataMDB_UXF w(st.Env());
    ASSERT_TRUE(w.Form_Load()) << st.Shown();
    EXPECT_EQ(st.Shown(), "");
    EXPECT_EQ(w.windowTitle(), "Uxf List");
    EXPECT_EQ(Numbers(w), std::vector<std::string>{"000001"});
    EXPECT_TRUE(w.DBGrid1->Filtered());
    EXPECT_FALSE(w.Menu_Find->isEnabled());
    EXPECT_TRUE(w.Menu_Restore->isEnabled());
    for (int c = 0; c < 19; ++c) {
        const std::string caption = w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        EXPECT_FALSE(caption.empty()) << c;
    }
    EXPECT_FALSE(w.Menu_Find->text().isEmpty());
    EXPECT_FALSE(w.Menu_Restore->text().isEmpty());
    w.Menu_Restore_Click();
    EXPECT_EQ(Numbers(w), (std::vector<std::string>{"000001", "000002", "000003"}));
    EXPECT_FALSE(w.DBGrid1->Filtered());
    // Find again: the number search, no dialog.
    w.Menu_Find_Click();
    // No answer was arranged for a dialog, so one opening here would hold the test up.
    EXPECT_EQ(Numbers(w), std::vector<std::string>{"000001"});
    // The take-over: the row as the database holds it.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
    w.DBGrid1_DblClick();
    ASSERT_TRUE(w.Taken());
    // The store's texts are read in the station's code page.
    const bool rus = GetParam() == "Rus";
    // Same bytes, two readings: the Cyrillic code page gives ИВАНОВ, the Western one ÈÂÀÍÎÂ.
    EXPECT_EQ((*w.Taken())[archivedb::kSurname], rus ? "ИВАНОВ" : "ÈÂÀÍÎÂ");
    EXPECT_EQ((*w.Taken())[archivedb::kBirthDay], "1956/03/12");
    EXPECT_EQ((*w.Taken())[archivedb::kAddress], rus ? "МОСКВА, УЛ. ЛЕНИНА" : "ÌÎÑÊÂÀ, ÓË. ËÅÍÈÍÀ");
    // The width file: 19 columns of 1500 twips and two unused values.
    w.reject();
    EXPECT_EQ(exambook::ReadColumnWidthFile((st.App() / "KwlMDB_UXF_Tarvix.dat").string(), 21), archivedb::NewLegacyWidthFile());
}

TEST_P(LegacyWindow, FindAsksTheDialogAndAFullMatchLeavesTheListAsItWas) {
    WindowStation st(GetParam());
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", ThreePatients());
    Form_ArhDataMDB_UXF w(st.Env());
    ASSERT_TRUE(w.Form_Load()) << st.Shown();
    EXPECT_EQ(w.DBGrid1->RowCount(), 3) << "no number: all patients, no search";
    std::string title;
    // The handler is set up first because Menu_Find_Click does not return until the dialog is
    // closed.
    WhenShown<Form_FindMDB_UXF>([&](Form_FindMDB_UXF& d) {
        title = d.windowTitle().toStdString();
        d.Text_SurName->setText("sm");
        d.sex.Check_Sex[2]->click();
        d.Command_Find->click();
    });
    w.Menu_Find_Click();
    EXPECT_EQ(title, "Find |Uxf List");
    // Lower-case sm fits SMITH and SMYTHE, and sex 2 leaves only the latter.
    EXPECT_EQ(Numbers(w), std::vector<std::string>{"000003"});
    EXPECT_TRUE(w.DBGrid1->Filtered());
    w.Menu_Restore_Click();
    // Every row matches: the background and Find stay.
    WhenShown<Form_FindMDB_UXF>([&](Form_FindMDB_UXF& d) {
        EXPECT_TRUE(d.Text_SurName->text().isEmpty()) << "a new dialog each time";
        // Box 0 takes in even the sex 7 of SMITH, so an otherwise empty search matches all three
        // rows.
        d.sex.Check_Sex[0]->click();
        d.Command_Find->click();
    });
    w.Menu_Find_Click();
    EXPECT_EQ(w.DBGrid1->RowCount(), 3);
    EXPECT_FALSE(w.DBGrid1->Filtered());
    EXPECT_TRUE(w.Menu_Find->isEnabled());
    // Cancel after typing: no search.
    WhenShown<Form_FindMDB_UXF>([&](Form_FindMDB_UXF& d) {
        // A search for SMYTHE would leave one row, so three rows prove that Cancel stopped it.
        d.Text_SurName->setText("SMYTHE");
        d.Command_Cancel->click();
    });
    w.Menu_Find_Click();
    EXPECT_EQ(w.DBGrid1->RowCount(), 3);
    // A header click sorts; after a filter it is ignored.
    w.DBGrid1_HeadClick(2);
    // Row 1 comes last in both languages: its names read as Cyrillic or accented letters, which
    // sort after the plain Latin ones of the other two.
    EXPECT_EQ(Numbers(w), (std::vector<std::string>{"000002", "000003", "000001"}));
}

TEST(LegacyWindowStore, EmptyDamagedAndMissingStores) {
    WindowStation st;
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", "");
    {
        Form_ArhDataMDB_UXF w(st.Env());
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.DBGrid1->RowCount(), 0);
        w.DBGrid1_DblClick();
        EXPECT_FALSE(w.Taken());
    }
    // The letter x as the day spoils the record; it is written twice to show that the message
    // counts records, giving 2.
    auto damaged = Patient("BAD", "A", "B", "x", "1", "1950", "1");
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", ThreePatients() + RecordBytes(damaged) + RecordBytes(damaged));
    {
        Form_ArhDataMDB_UXF w(st.Env());
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(st.Shown(), core::LangText(st.ctx, "Form_ArhData", "Messages", "SkippedRecords") + " 2");
        EXPECT_EQ(w.DBGrid1->RowCount(), 3);
    }
    // Both files must go: with man.mdb left, the window would still open on the old database.
    fs::remove(st.Work() / "UXF" / "man.dat");
    fs::remove(st.Work() / "UXF" / "man.mdb");
    Form_ArhDataMDB_UXF w(st.Env());
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(st.Shown(),
              "DB is not created! Error 100513\nDatabase is not created, code error is 12345\n"
              "Error:  1005113 Reboot the computer now. ");
}

TEST(LegacyWindowStore, AFailedBuildHidesTheGridAndKeepsTheWidths) {
    WindowStation st;
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", ThreePatients());
    {
        Form_ArhDataMDB_UXF w(st.Env());
        ASSERT_TRUE(w.Form_Load());
        // Widths are stored in twips, 15 to a pixel here: 200 pixels become 3000. No reject is
        // called, so the file must be written by the time the window is gone.
        w.DBGrid1->setColumnWidth(2, 200);
    }
    const auto widths = exambook::ReadColumnWidthFile((st.App() / "KwlMDB_UXF_Tarvix.dat").string(), 21);
    ASSERT_TRUE(widths);
    EXPECT_EQ((*widths)[2], 3000);
    fs::remove(st.Work() / "UXF" / "man.dat");
    Form_ArhDataMDB_UXF w(st.Env());
    ASSERT_TRUE(w.Form_Load()) << "the last good database still opens";
    EXPECT_TRUE(w.BuildFailed());
    EXPECT_TRUE(w.DBGrid1->isHidden());
    // Closing after a failed build must leave the width file alone, so the 3000 is still there.
    w.reject();
    EXPECT_EQ(exambook::ReadColumnWidthFile((st.App() / "KwlMDB_UXF_Tarvix.dat").string(), 21), widths);
}

TEST(LegacyWindowMenu, TheRightButtonPopsTheMenuUpWhereTheMouseIs) {
    WindowStation st;
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", ThreePatients());
    Form_ArhDataMDB_UXF w(st.Env());
    ASSERT_TRUE(w.Form_Load());
    w.move(0, 0);  // the whole menu on the small offscreen screen
    w.show();
    QWidget* grid = w.DBGrid1->viewport();
    // Mouse events of the grid arrive at its viewport. sendEvent returns once the event is
    // handled, so the menu has to pop up without waiting for a choice, or the test would hang.
    auto release = [grid](Qt::MouseButton b) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(30, 20), grid->mapToGlobal(QPointF(30, 20)), b, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(grid, &e);
    };
    release(Qt::LeftButton);
    EXPECT_FALSE(w.Menu_Shotcat->isVisible());
    release(Qt::RightButton);
    EXPECT_TRUE(w.Menu_Shotcat->isVisible());
    EXPECT_EQ(w.Menu_Shotcat->pos(), grid->mapToGlobal(QPoint(30, 20)));
    w.Menu_Shotcat->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, LegacyWindow, ::testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace archivedb_windows_test
