// The examination list of the archive writer's window as the operator works it, on an
// installed program folder and a work folder with real files: the check boxes and the
// counters in both languages, "-" and "+", the choice reaching the view, the preview of a
// clicked row and its rebuild, the header sort, and the clicks that stop the automatic
// continuation.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/selection/data_volume.h"
#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/exam_table_file.h"
#include "archivewriter/selection/tests/selection_folder.h"
#include "core/language.h"
#include "core/layout_font.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "testkit/screen_shot.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace archivewriter::testing {
namespace {

// Drives the archive writer's window with real mouse events and checks what the list, the counters
// and the disc selection then hold. Load() writes the list file, starts the writer, builds the
// window and fills the list; FirstChoice() then runs the automatic choice on the window's own
// Selection, the state that the buttons and check boxes go on changing. Expected volumes are built
// from Fixed() plus a multiple of Volume(), so a test sets the room on a disc by assigning MaxSize
// after Load(). Previews and images are files that a test must create before the click that needs
// them.
constexpr std::int64_t kReport = 3 << 20;  // each examination's report: 3 MiB

class ArchiveList : public WriterStation {
  public:
    ArchiveList() {
        for (const char* sub : {"Exams", "IXO", "BMP", "RTF", "Dat", "Physdat", "SaveExams"})
            fs::create_directories(Work() / sub);
        // These values are written before a test calls Load(), so the writer starts with them.
        // RusOperator 0 gives the "Count:" and "Common:" counters, and one test changes it to 1
        // while the window is open.
        Set("Archive", "ClusterSize", "0");
        Set("Archive", "MaxSize", "700000000");
        Set("Archive", "MinSize", "0");
        Set("Archive", "MessageOnlyCriticalError", "1");
        Set("Archive", "RusOperator", "0");
    }
    fs::path Work() const { return Drive("D"); }

    // Examination i of a patient of its own, with a report of kReport bytes.
    examstore::ExamRecord Exam(int i, std::uint8_t result = 2) {
        // Result 0 makes the examination that the tests treat as undescribed. It gets a report
        // file like the others, so a missing report is not why its box refuses the tick.
        examstore::ExamRecord r = selection_test::SelectionFolder::Exam(i, -1, result);
        // The length of this file is the main part of Volume(); a report of another size would put
        // every expected volume out.
        testkit::WriteBytes(Work() / "RTF" / (r.ExamId + ".rtf"), std::string(std::size_t(kReport), 'r'));
        return r;
    }
    // The workstation's list file of the examinations.
    void WriteList(const std::vector<examstore::ExamRecord>& exams) {
        examstore::ExamListHeader h = examstore::NewExamListHeader();
        // The count has to equal the number of records appended below it, and header and records
        // use the same code page.
        h.recordCount = std::int32_t(exams.size());
        std::string bytes = examstore::ExamListHeaderToBytes(h, platform::CodePage::Cp1251);
        for (const auto& r : exams) bytes += examstore::ExamRecordToBytes(r, platform::CodePage::Cp1251);
        testkit::WriteBytes(Work() / "Exams" / "exams.dat", bytes);
    }
    // Writes a plain 512 x 512 picture under the name a row click looks for: "m", the
    // examination's id, ".bmp". An ASSERT in a helper returns from the helper only, so the calling
    // test goes on after a failure here.
    void Preview(const std::string& id, std::uint8_t grey) {
        const std::vector<std::uint8_t> pixels(512 * 512, grey);
        ASSERT_EQ(platform::SaveImage((Work() / "BMP" / ("m" + id + ".bmp")).string(), 512, 512, pixels, 0), 1);
    }
    // Writes a whole image without a preview, so that a double click has something to rebuild the
    // preview from.
    void Image(const std::string& id) {
        platform::ixo::Error err;
        ASSERT_TRUE(platform::ixo::WriteIxoFile(Work() / "IXO" / (id + ".ixo"), platform::ixo::NewHeader(),
                                                platform::ixo::MakeChestPhantom(1).pixels, false, err));
    }

    // The window loaded, the list read and shown as the run's first two phases do it.
    std::unique_ptr<Form_Arh> Load(const std::vector<examstore::ExamRecord>& exams) {
        // The list file has to be on the disk before the list is read from it further down.
        WriteList(exams);
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        auto f = std::make_unique<Form_Arh>(*w);
        f->Form_Load();
        EXPECT_EQ(selection::ЗагрузитьСписокСнимков(w->ctx, f->Selection), selection::StepEnd::Continue);
        f->ВставитьСписокВЛист();
        f->ListView_Exam->raise();
        // The window is shown so that the view has its real size; one test clicks at the
        // viewport's height minus 5.
        f->show();
        return f;
    }
    // The DiscSelection lives only for this call. Its results stay behind in f.Selection and in
    // the list's check boxes, where the later button clicks find them.
    selection::StepEnd FirstChoice(Form_Arh& f) {
        selection::DiscSelection choice(w->ctx, w->settings, f.Selection, f.ArcList());
        return choice.ПодготовкаСпискаАрхивирования();
    }
    std::int64_t Fixed() const { return selection::FixedDiscPart(w->ctx, 0); }
    // What one examination adds to the disc: 3145728 + 1116 = 3146844 bytes. The 1116 has to
    // follow any change in what is counted beside the report.
    static std::int64_t Volume() { return kReport + 1116; }
    // Rounds to the nearest whole megabyte, not down: three examinations alone are 9440532 bytes,
    // 9.003 Mb, and read "9 Mb".
    static std::string Mb(std::int64_t bytes) {
        return std::to_string(std::int64_t(std::nearbyint(double(bytes) / 1048576.0))) + " Mb";
    }

    // The operator's mouse on the list.
    static QRect Cell(Form_Arh& f, int row, int column) {
        return f.ListView_Exam->visualRect(f.ExamList->index(row, column));
    }
    // Aims 9 pixels into column 0, on the check box, and so goes through the operator's handler,
    // which SetChecked from code would not imitate.
    static void ClickCheck(Form_Arh& f, int row) {
        const QRect cell = Cell(f, row, 0);
        QTest::mouseClick(f.ListView_Exam->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 9, cell.center().y()));
    }
    // Uses the middle of column 2, away from the check box, so the row is selected and no tick
    // changes.
    static void ClickRow(Form_Arh& f, int row) {
        QTest::mouseClick(f.ListView_Exam->viewport(), Qt::LeftButton, {}, Cell(f, row, 2).center());
    }
    static void ClickHeader(Form_Arh& f, int column) {
        QHeaderView* h = f.ListView_Exam->header();
        // The point lies 5 pixels inside the section, because a press right at the border can be
        // taken as the start of a column resize. The viewport position allows for a scrolled
        // header.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }
    // The result follows the order in which the rows stand now, so after a sort the same position
    // can mean another examination.
    static std::vector<bool> Checks(const Form_Arh& f) {
        std::vector<bool> c;
        for (const auto& row : f.ExamList->Rows()) c.push_back(row.checked);
        return c;
    }
    static std::vector<std::string> Column(const Form_Arh& f, int column) {
        std::vector<std::string> texts;
        for (const auto& row : f.ExamList->Rows()) texts.push_back(row.texts[std::size_t(column)].toStdString());
        return texts;
    }
    // Sets both halves of the automatic continuation, the flag and the running timer.
    static void Arm(Form_Arh& f) {
        f.AutoCountdownReset = true;
        f.Timer_Auto->start();
    }
    // True only when both halves hold. A false result therefore proves that one of them was
    // dropped, not both, and the first click test looks at the timer separately.
    static bool Armed(const Form_Arh& f) { return f.AutoCountdownReset && f.Timer_Auto->isActive(); }
};

// Exam(3, 0) is the undescribed one and stands in row 2, so the first choice passes over it and
// still takes row 3.
TEST_F(ArchiveList, TheOperatorsCheckBoxesKeepTheCountersInBothLanguages) {
    auto f = Load({Exam(1), Exam(2), Exam(3, 0), Exam(4)});
    EXPECT_TRUE(f->Cmd_Minus->isEnabled());
    EXPECT_TRUE(f->Cmd_Plus->isEnabled());
    // The first choice checks from code: the operator's handler counts nothing twice.
    ASSERT_EQ(FirstChoice(*f), selection::StepEnd::Continue);
    EXPECT_EQ(Checks(*f), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(f->Selection.ArcCheckedCount, 3);

    f->Cmd_Minus->click();
    EXPECT_EQ(Checks(*f), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(f->Label_Count->text().toStdString(), "Count: 0");
    // With nothing ticked the volume goes back to the fixed part of the disc, not to zero.
    EXPECT_EQ(f->Label_Volume->text().toStdString(), "Common: " + Mb(Fixed()));

    for (int row : {0, 1, 3}) ClickCheck(*f, row);
    EXPECT_EQ(Checks(*f), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(f->Label_Count->text().toStdString(), "Count: 3");
    EXPECT_EQ(f->Label_Volume->text().toStdString(), "Common: " + Mb(Fixed() + 3 * Volume()));
    // The label is too coarse to show the 3 * 1116 = 3348 bytes beyond the reports, so the exact
    // sum is compared as well.
    EXPECT_EQ(f->Selection.ArcVolume, Fixed() + 3 * Volume());

    // The undescribed examination's box clears itself, and nothing is counted.
    ClickCheck(*f, 2);
    EXPECT_FALSE(Checks(*f)[2]);
    EXPECT_EQ(f->Label_Count->text().toStdString(), "Count: 3");
    EXPECT_EQ(f->Selection.ArcVolume, Fixed() + 3 * Volume());

    // The language of the counters is read at each change.
    Set("Archive", "RusOperator", "1");
    // Row 1 was ticked, so this click clears it: the count goes from 3 to 2 and one Volume() is
    // taken off.
    ClickCheck(*f, 1);
    EXPECT_EQ(f->Label_Count->text().toStdString(), "Кол-во: 2");
    EXPECT_EQ(f->Label_Volume->text().toStdString(), "Объем: " + Mb(Fixed() + 2 * Volume()));
    EXPECT_EQ(f->Selection.ArcVolume, Fixed() + 2 * Volume());
}

TEST_F(ArchiveList, MinusAndPlusRefillTheDiscAndTheChoiceReachesTheView) {
    std::vector<examstore::ExamRecord> exams;
    for (int i = 1; i <= 5; ++i) exams.push_back(Exam(i));
    auto f = Load(exams);
    // The limit is met to the byte by two examinations, so the test also fixes that an exact fit
    // counts as fitting. It is set on the settings object that DiscSelection receives.
    w->settings.MaxSize = Fixed() + 2 * Volume();  // room for two

    ASSERT_EQ(FirstChoice(*f), selection::StepEnd::Continue);
    EXPECT_EQ(Checks(*f), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(f->ListView_Exam->currentIndex().row(), 1) << "the last examination that fitted is selected";

    f->Cmd_Minus->click();
    // With no row ticked "+" begins at row 0 and gives the same two rows as the first choice.
    f->Cmd_Plus->click();
    EXPECT_EQ(Checks(*f), (std::vector<bool>{true, true, false, false, false})) << "from the first row";

    f->Cmd_Minus->click();
    // The tick on row 2 is the starting point for "+". It adds row 3, which fills the disc, leaves
    // row 4 out and does not go back to rows 0 and 1.
    ClickCheck(*f, 2);
    f->Cmd_Plus->click();
    EXPECT_EQ(Checks(*f), (std::vector<bool>{false, false, true, true, false})) << "from the row checked by hand";
    EXPECT_EQ(f->Label_Count->text().toStdString(), "Count: 2");
    EXPECT_EQ(f->Label_Volume->text().toStdString(), "Common: " + Mb(Fixed() + 2 * Volume()));
    EXPECT_EQ(f->ListView_Exam->currentIndex().row(), 3);
    // Five rows end the bar at 4, the index of the last row, and the value must have reached that
    // end.
    EXPECT_EQ(f->ProgressBar1->maximum(), 4);
    EXPECT_EQ(f->ProgressBar1->value(), 4);
    EXPECT_EQ(f->Label_ContWork[4]->text().toStdString(),
              core::LangTextNoFallback(w->ctx, "Form_Arh", "Captions", "Label_Work_C12"));
    // Checked here so that the single end counted below can come only from the last "+" click.
    EXPECT_EQ(ends, 0);

    // A disc whose fixed part alone fills it ends the program with its message.
    w->settings.MaxSize = Fixed();
    f->Cmd_Plus->click();
    EXPECT_EQ(ends, 1);
    // Stops the test here when no box was shown, since back() on an empty vector is undefined.
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), core::LangTextNoFallback(w->ctx, "Form_Arh", "Messages", "String1029"));
}

// Only the first examination gets a preview file; the second shows what a click does when there is
// none.
TEST_F(ArchiveList, ARowClickShowsItsPreviewAndStopsTheAutomaticContinuation) {
    const auto one = Exam(1), two = Exam(2);
    Preview(one.ExamId, 200);
    auto f = Load({one, two});

    // The continuation is armed again before each kind of click, because the click before may have
    // stopped it.
    Arm(*f);
    ClickRow(*f, 0);
    EXPECT_FALSE(Armed(*f));
    EXPECT_FALSE(f->Timer_Auto->isActive());
    ASSERT_FALSE(f->Image1->pixmap().isNull());
    EXPECT_EQ(f->Image1->pixmap().size(), QSize(512, 512));

    ClickRow(*f, 1);
    EXPECT_TRUE(f->Image1->pixmap().isNull()) << "a row without a preview empties the picture";

    // The buttons and the operator's check boxes leave the continuation alone.
    Arm(*f);
    f->Cmd_Minus->click();
    f->Cmd_Plus->click();
    EXPECT_TRUE(Armed(*f));

    Arm(*f);
    // Two rows leave the bottom of the viewport empty, so this point hits no item.
    QTest::mouseClick(f->ListView_Exam->viewport(), Qt::LeftButton, {},
                      QPoint(10, f->ListView_Exam->viewport()->height() - 5));
    EXPECT_FALSE(Armed(*f)) << "a click below the rows";

    Arm(*f);
    ClickHeader(*f, 2);
    EXPECT_FALSE(Armed(*f)) << "a header click, even with sorting off";

    Arm(*f);
    // Qt does not pass mouse events to a disabled widget, so the warning list has to be enabled
    // before the click can reach it.
    f->RichTextBox1->setEnabled(true);
    f->RichTextBox1->raise();
    QTest::mouseClick(f->RichTextBox1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(Armed(*f)) << "a click into the warning list";
}

// The first examination has a readable image and the second a file of the right name with other
// content; neither has a preview at the start.
TEST_F(ArchiveList, ADoubleClickRebuildsThePreviewFromTheImage) {
    const auto good = Exam(1), damaged = Exam(2);
    Image(good.ExamId);
    testkit::WriteBytes(Work() / "IXO" / (damaged.ExamId + ".ixo"), "not an image");
    auto f = Load({good, damaged});

    ClickRow(*f, 0);
    EXPECT_TRUE(f->Image1->pixmap().isNull());
    // The rebuild works on the selected row: it writes the preview file and then shows it in the
    // picture that was empty a moment ago.
    QTest::mouseDClick(f->Image1, Qt::LeftButton);
    EXPECT_TRUE(fs::exists(Work() / "BMP" / ("m" + good.ExamId + ".bmp")));
    ASSERT_FALSE(f->Image1->pixmap().isNull());
    EXPECT_EQ(f->Image1->pixmap().size(), QSize(512, 512));
    // The cache key changes when another pixmap is set, so an equal key later proves that the
    // picture was not replaced, even by one that looks the same.
    const qint64 shown = f->Image1->pixmap().cacheKey();

    // A damaged image writes nothing and leaves the picture as it was.
    f->ListView_Exam->setCurrentIndex(f->ExamList->index(1, 0));
    QTest::mouseDClick(f->Image1, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(Work() / "BMP" / ("m" + damaged.ExamId + ".bmp")));
    EXPECT_EQ(f->Image1->pixmap().cacheKey(), shown);
    platform::ixo::ResetIxoLibrary();
}

TEST_F(ArchiveList, HeaderClicksSortWhenTheSettingAllowsIt) {
    // The file order 3, 1, 2 is neither rising nor falling, so unsorted, ascending and descending
    // lists all look different.
    const auto a = Exam(3), b = Exam(1), c = Exam(2);
    Preview(b.ExamId, 90);
    {
        // Sorting off: the list keeps the file's order and a header click sorts nothing.
        auto f = Load({a, b, c});
        EXPECT_EQ(Column(*f, 0), (std::vector<std::string>{"0003", "0001", "0002"}));
        ClickHeader(*f, 0);
        EXPECT_EQ(Column(*f, 0), (std::vector<std::string>{"0003", "0001", "0002"}));
        // -1 stands for no column carrying the sort mark.
        EXPECT_EQ(f->ArcList().SortMarkColumn(), -1);
    }
    Fresh();
    // The block above has already destroyed the first window. The setting is written before the
    // second Load(), which is expected to sort.
    Set("Archive", "SortEnable", "1");
    auto f = Load({a, b, c});
    EXPECT_EQ(Column(*f, 0), (std::vector<std::string>{"0001", "0002", "0003"})) << "sorted at load";
    // Row 0 is now examination 1, the one with a preview. The descending sort moves it to row 2,
    // so a selection kept by row number would end on examination 3.
    ClickRow(*f, 0);
    ClickHeader(*f, 0);
    EXPECT_EQ(Column(*f, 0), (std::vector<std::string>{"0003", "0002", "0001"})) << "the first click descends";
    EXPECT_EQ(f->ArcList().SortMarkColumn(), 0);
    EXPECT_EQ(f->SelectedExamId(), b.ExamId) << "the selected examination stays selected";
    EXPECT_FALSE(f->Image1->pixmap().isNull());
    // A newly clicked column sorts ascending. Column 0 went to descending at its first click
    // because it was already ascending after the load.
    ClickHeader(*f, 2);
    EXPECT_EQ(Column(*f, 2), (std::vector<std::string>{"Surname1", "Surname2", "Surname3"}));
    EXPECT_EQ(f->ArcList().SortMarkColumn(), 2);
    const QIcon mark = f->ExamList->headerData(2, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    const QIcon none = f->ExamList->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(mark.isNull());
    // Compares the icons of two columns, so the mark has to sit on column 2 and no longer on
    // column 0.
    EXPECT_NE(mark.cacheKey(), none.cacheKey());
    // The split finds every examination's row after the sorts.
    f->ListView_Exam->setCurrentIndex({});
    for (int row = 0; row < 3; ++row)
        f->ArcList().SetChecked(row, f->ExamList->Rows()[std::size_t(row)].texts[2] != "Surname2");
    auto sel = selection::DiscSelection(w->ctx, w->settings, f->Selection, f->ArcList());
    ASSERT_EQ(sel.СозданиеНовыхСписков1(), selection::StepEnd::Continue);
    ASSERT_EQ(f->Selection.DiscExamCount, 2);
    // The new disc list keeps the order of the list file, where examination 3 comes before 1, and
    // not the order on the screen. The unticked examination goes to the list that stays.
    EXPECT_EQ(f->Selection.DiscExamList[0].ExamId, a.ExamId);
    EXPECT_EQ(f->Selection.DiscExamList[1].ExamId, b.ExamId);
    EXPECT_EQ(f->Selection.StayExamList.at(0).ExamId, c.ExamId);
}

// A picture of the list with some rows ticked and a preview shown, for a person to look at:
// run by hand under a virtual screen (see README).
TEST_F(ArchiveList, DISABLED_ListWithChecksAndPreview) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        std::vector<examstore::ExamRecord> exams;
        // Examinations 4 and 9 are undescribed. With room for six, the first choice passes over 4
        // and takes 1, 2, 3, 5, 6 and 7.
        for (int i = 1; i <= 12; ++i) exams.push_back(Exam(i, i == 4 || i == 9 ? 0 : 2));
        exams[10].fullMark = "Full";
        Image(exams[1].ExamId);
        auto f = Load(exams);
        w->settings.MaxSize = Fixed() + 6 * Volume();
        ASSERT_EQ(FirstChoice(*f), selection::StepEnd::Continue);
        f->ShowCounters();
        f->ПоказатьСортировку(0);
        // Row 1 is the examination whose image was written above, so the double click that follows
        // can build its preview.
        ClickRow(*f, 1);
        f->Image1_DblClick();
        EXPECT_TRUE(testkit::ShootScreen("stelmo_list_checked", lang));
        platform::ixo::ResetIxoLibrary();
        Fresh();
    }
}

}  // namespace
}  // namespace archivewriter::testing
