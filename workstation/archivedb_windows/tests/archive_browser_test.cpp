/*
 * Drives the archive search window against a small archive built afresh for each test and checks
 * what a user would see: rows, captions, widths, previews and messages. WindowStation supplies the
 * folders, language and shared state, and its Shown() hands over the messages collected since it
 * was last asked. Most steps call the window's handlers directly, so few tests need an event loop.
 * The two main tests run once per language, the others once.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>

#include "platform/bitmap/gif_encode.h"
#include "platform/ui/message_box.h"
#include "window_station.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/archivedb/tests/archive_fixture.h"
#include "workstation/archivedb_windows/form_arhdatamdb.h"
#include "workstation/exambook/column_width_file.h"

namespace archivedb_windows_test {
namespace {

using archivedb::Form_ArhDataMDB;
using archivedb_test::ArchiveRow;

// The last value is the examination ID, which ascends in this order, so an unsorted list is
// recognisable. Its characters 4 to 9 give the year and month, 202402 in the second row, which
// also name the preview folders. The Latin surname comes last by ID but first by name.
const std::vector<ArchiveRow> kRows = {
    {"ИВАНОВ", "ПЁТР", "СЕРГЕЕВИЧ", "1956/03/12", "M", "ГРУДНАЯ КЛЕТКА", "ПРЯМАЯ", "0012024010112000001"},
    {"ИВАНОВА", "АННА", "ПЕТРОВНА", "1960/07/01", "F", "КИСТЬ", "БОКОВАЯ", "0012024020112000002"},
    {"ABRAMS", "JOHN", "", "1975/01/30", "M", "SKULL", "AP", "0012024030112000003"},
};

// The parameter is the language code given to the station.
class ArchiveBrowser : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> Column(const archivedb::CaptionedGrid& g, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.Cell(r, c));
    return out;
}

TEST_P(ArchiveBrowser, ShowsEveryArchivedExaminationWithTheShippedCaptions) {
    WindowStation st(GetParam());
    archivedb_test::MakeArchive(st.Big(), kRows);
    // Read before the window exists, to compare with the bytes after the load.
    const std::string settings = testkit::ReadBytes(st.App() / "lumbra.ini");
    Form_ArhDataMDB w(st.Env());
    ASSERT_TRUE(w.Form_Load()) << st.Shown();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(st.Shown(), "");
    EXPECT_EQ(w.windowTitle().toStdString(), "Поиск в архивах");
    EXPECT_EQ(w.Command_Find->text().toStdString(), GetParam() == "Rus" ? "Фильтр" : "Filter");
    ASSERT_EQ(w.DBGrid1->model()->columnCount(), 21);
    EXPECT_EQ(Column(*w.DBGrid1, 4), (std::vector<std::string>{"ИВАНОВ", "ИВАНОВА", "ABRAMS"})) << "by ID";
    for (int c = 0; c < 21; ++c) {
        const std::string caption = w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        // Needed beside the next check: a key absent from the language file could otherwise match
        // an equally empty caption.
        EXPECT_FALSE(caption.empty()) << c;
        EXPECT_EQ(caption, core::LangText(st.ctx, "Form_ArhData", "ListView", std::string(archivedb::kArchiveColumnKeys[std::size_t(c)]) + "_T"));
    }
    // After the load the width file holds the defaults, here read back through the same reader the
    // window's file format uses.
    EXPECT_EQ(exambook::ReadColumnWidthFile((st.App() / "KwlMDB_Tarvix_N.dat").string(), 21), archivedb::NewArchiveWidthFile());
    EXPECT_EQ(w.DBGrid1->columnWidth(0), 100);
    // The examination list: the first-item text, then the catalogue's examinations sorted.
    ASSERT_GT(w.Combo_ObjExam->count(), 2);
    EXPECT_EQ(w.Combo_ObjExam->findText("*"), 0);
    EXPECT_GT(w.Combo_ViewDirect->count(), 2);
    EXPECT_EQ(w.Combo_ViewDirect->itemText(0), "*");
    // Nothing is preselected, not even the "*" entry, so the list starts without a filter from
    // this box.
    EXPECT_TRUE(w.Combo_ObjExam->currentText().isEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.sex.Check_Sex[std::size_t(i)]->icon().isNull()) << i;
    EXPECT_EQ(testkit::Lines(st.Faults(w, "Form_DataExam")), "");
    EXPECT_EQ(testkit::ReadBytes(st.App() / "lumbra.ini"), settings) << "the search writes no setting";
}

TEST_P(ArchiveBrowser, FilterFindsCyrillicHoweverTypedAndThenIgnoresTheHeader) {
    WindowStation st(GetParam());
    archivedb_test::MakeArchive(st.Big(), kRows);
    Form_ArhDataMDB w(st.Env());
    ASSERT_TRUE(w.Form_Load()) << st.Shown();
    // Nothing given: the list stays as it is.
    w.Command_Find_Click();
    EXPECT_FALSE(w.DBGrid1->Filtered());
    // A header click before any search sorts by that column, keeping the widths set.
    w.DBGrid1->setColumnWidth(4, 333);
    w.DBGrid1_HeadClick(4);
    EXPECT_EQ(Column(*w.DBGrid1, 4), (std::vector<std::string>{"ABRAMS", "ИВАНОВ", "ИВАНОВА"}));
    EXPECT_EQ(w.DBGrid1->columnWidth(4), 333);
    // Typed in lower case while the table holds capitals; box 2 leaves the row marked M.
    w.Text_SurName->setText("иванов");
    w.sex.Check_Sex[2]->click();
    w.Command_Find_Click();
    EXPECT_EQ(Column(*w.DBGrid1, 4), std::vector<std::string>{"ИВАНОВ"});
    EXPECT_TRUE(w.DBGrid1->Filtered());
    // The changed background tells the user that the list is filtered.
    EXPECT_EQ(w.DBGrid1->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0xFF));
    EXPECT_EQ(st.state.criteria.sex, 2);
    EXPECT_EQ(st.state.criteria.result, archivedb::kAnyResult);
    // Every search runs over the whole table; a header click is ignored now.
    w.Command_ClearFields_Click();
    // Clearing does not leave the sex boxes empty: box 0 ends up checked, and the next find still
    // returns all three rows.
    EXPECT_TRUE(w.sex.Check_Sex[0]->isChecked());
    w.Command_Find_Click();
    EXPECT_EQ(w.DBGrid1->RowCount(), 3);
    w.DBGrid1_HeadClick(0);
    // Still in ID order, so the header click has not sorted the rows.
    EXPECT_EQ(Column(*w.DBGrid1, 4), (std::vector<std::string>{"ИВАНОВ", "ИВАНОВА", "ABRAMS"}));
    // A pasted 31-character surname: one warning, the first 30 kept.
    st.Shown();
    // One character over the limit of 30. The exact match below also proves a single warning,
    // although cutting the text signals a second change.
    w.Text_SurName->setText(QString(31, QChar(u'Ж')));
    EXPECT_EQ(st.Shown(), core::LangText(st.ctx, "Form_DataExam", "Mesages", "String2036"));
    EXPECT_EQ(w.Text_SurName->text(), QString(30, QChar(u'Ж')));
}

TEST(ArchiveBrowserWidths, StoredWidthsAreKeptWithinBounds) {
    WindowStation st;
    archivedb_test::MakeArchive(st.Big(), kRows);
    std::vector<std::int16_t> stored(21, 140);
    // One width below the lower bound and one above the upper: 5 is raised to 20 and 900 lowered
    // to 500, while 140 is kept. Unlike the legacy list's file, this one stores pixels.
    stored[2] = 5;
    stored[3] = 900;
    ASSERT_TRUE(exambook::WriteColumnWidthFile((st.App() / "w.tmp").string(), (st.App() / "KwlMDB_Tarvix_N.dat").string(), stored, false));
    {
        Form_ArhDataMDB w(st.Env());
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.DBGrid1->columnWidth(2), 20);
        EXPECT_EQ(w.DBGrid1->columnWidth(3), 500);
        EXPECT_EQ(w.DBGrid1->columnWidth(4), 140);
        w.DBGrid1->setColumnWidth(4, 222);
        // Closing is what writes the widths; the block then destroys the window before the file is
        // read back.
        w.reject();
    }
    EXPECT_EQ((*exambook::ReadColumnWidthFile((st.App() / "KwlMDB_Tarvix_N.dat").string(), 21))[4], 222);
}

TEST(ArchiveBrowserPreviews, ReportTextAndTheBmpBeforeTheGif) {
    WindowStation st("Rus");
    archivedb_test::MakeArchive(st.Big(), kRows);
    const fs::path month = st.Big() / "BMPS" / "202402";
    fs::create_directories(month);
    fs::create_directories(st.Big() / "TXT" / "202402");
    // The report is stored in the Windows-1251 code page, so the test also covers its conversion.
    // Report files carry the bare ID, previews an "s" in front of it.
    testkit::WriteBytes(st.Big() / "TXT" / "202402" / "0012024020112000002.txt", "\xCD\xEE\xF0\xEC\xE0");  // "Норма"
    // One byte for each pixel of a 10 by 10 image. The bitmap written later is 20 by 20, so the
    // size alone shows which file was loaded.
    const std::vector<std::uint8_t> grey(100, 128);
    testkit::WriteBytes(month / "s0012024020112000002.gif", *platform::bitmap::EncodeGreyGif(10, 10, grey));
    Form_ArhDataMDB w(st.Env());
    ASSERT_TRUE(w.Form_Load());
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    w.DBGrid1_DblClick();
    EXPECT_EQ(w.RText_TXT->toPlainText().toStdString(), "Норма");
    EXPECT_EQ(w.Image_BMPS->pixmap().size(), QSize(10, 10)) << "the GIF when there is no BMP";
    QImage(20, 20, QImage::Format_RGB32).save(QString::fromStdString((month / "s0012024020112000002.bmp").string()), "BMP");
    // The GIF is still there, so the new size proves that the BMP is preferred and that the files
    // are looked up again on each double click.
    w.DBGrid1_DblClick();
    EXPECT_EQ(w.Image_BMPS->pixmap().size(), QSize(20, 20));
    // A single click clears the report and the picture, so those of another row do not stay on
    // view.
    w.DBGrid1_Click();
    EXPECT_TRUE(w.RText_TXT->toPlainText().isEmpty());
    EXPECT_TRUE(w.Image_BMPS->pixmap().isNull());
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
    w.DBGrid1_DblClick();
    EXPECT_TRUE(w.Image_BMPS->pixmap().isNull()) << "nothing for a row without previews";
}

TEST(ArchiveBrowserFailures, AMissingDatabaseSaysSoAndTheWindowClosesItself) {
    WindowStation st;
    Form_ArhDataMDB w(st.Env());
    // A missing database is not a failed load: the call returns true, and the window closes itself
    // once shown.
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(st.Shown(), "Data is not found!!!");
    EXPECT_TRUE(w.DBGrid1->isHidden());
    QTimer guard;
    guard.setSingleShot(true);
    // Ends exec() after 3 seconds with a code of its own, so a window that fails to close cannot
    // hang the test. The cast is needed because done() is protected in the window class but public
    // in QDialog.
    QObject::connect(&guard, &QTimer::timeout, &w, [&w] { static_cast<QDialog&>(w).done(99); });
    guard.start(3000);
    EXPECT_NE(w.exec(), 99) << "closed by its own timer";
    w.Command_Find_Click();  // nothing to search
    EXPECT_EQ(st.Shown(), "");
}

TEST(ArchiveBrowserFailures, ADamagedDatabaseGivesTheCriticalMessageAndNoWindow) {
    WindowStation st;
    // The file exists but its 8192 equal bytes are no database, which separates this case from the
    // missing one.
    testkit::WriteBytes(st.Big() / "BibExams" / "bigexams.mdb", std::string(8192, '\x5A'));
    Form_ArhDataMDB w(st.Env());
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(st.Shown(), "Error:  1005113 Reboot the computer now. ");
}

// Applies only to the TEST_P cases; the plain tests choose their language themselves.
INSTANTIATE_TEST_SUITE_P(Languages, ArchiveBrowser, ::testing::Values("Eng", "Rus"));

}  // namespace
}  // namespace archivedb_windows_test
