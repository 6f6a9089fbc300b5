// The all-archives window on an installed program folder: its column widths, header sort,
// menu states, Find and Restore, Statistics, the selected examination's image, report and
// quick view found under the archive locations, the patient tree, and the working copy.
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/search/form_find_mdb.h"
#include "archiveviewer/search/tests/all_archives_station.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/form_quikview.h"

namespace archiveviewer::testing {
namespace {

using search::Form_ArhDataMDB;

// The five records are written to the index out of ID order, and the grid lists them by ID, so row
// 0 holds IdOf(1) and row 4 holds IdOf(5). Tests that select by row number rely on this. A record
// added here also shifts the expected ID lists and the row counts of 5.
class AllArchivesWindow : public AllArchivesStation {
  public:
    AllArchivesWindow() {
        // The trailing 1 sets the sex to female; records without it are shown as M. Records 1 and
        // 4 are the two female ones, which the searches by sex count on.
        auto anna = Exam("Petrova", "Anna", "Ivanovna", IdOf(1), 1);
        // The organ name lets a search by "sk" together with a result narrow the list to this one
        // record.
        anna.organName = "SKULL";
        WriteIndex({Exam("Ivanov", "Ivan", "Petrovich", IdOf(3)), anna,
                    Exam("Иванов", "Пётр", "Петрович", IdOf(2)), Exam("O'Brien", "Ann", "Petrovna", IdOf(4), 1),
                    Exam("100%_*", "X", "", IdOf(5))});
    }
    // Find with the dialog's criteria as its Find button leaves them.
    void Find(Form_ArhDataMDB& w, selection::ArchiveIndexRecord c) {
        // The hook replaces the modal dialog. It leaves the criteria on the viewer and sets
        // FindConfirmed to -1, which tells Menu_Find_Click that a search was confirmed. The
        // criteria are captured by value, so the hook stays usable after Find returns; it remains
        // installed until another one is set.
        w.runFindDialog = [&w, c](search::Form_FindMDB&) {
            Form_ArhDataMDB& f = w;
            f.viewer().FindCriteria = c;
            f.viewer().FindConfirmed = -1;
        };
        w.Menu_Find_Click();
    }
    // A blank record is not the same as one filled with zeros: sex 0 is itself a criterion, the
    // "not set" box, and does start a search.
    static selection::ArchiveIndexRecord None() { return Viewer::NoFindCriteria(); }
    // Making the row current is enough for the menu handlers, which work on the current row; no
    // mouse event is needed.
    void Select(Form_ArhDataMDB& w, int row) { w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(row, 0)); }
};

TEST_F(AllArchivesWindow, WidthsAreKeptAcrossASort) {
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    const fs::path widths = App() / "KwlMDB.dat";
    ASSERT_EQ(fs::file_size(widths), 42u);
    std::string defaults;
    // Each of the 21 columns takes two bytes, low byte first: DC 05 is 0x05DC = 1500, and 21 × 2
    // gives the 42 bytes checked above. At 15 units to the pixel, 1500 is the 100 pixels expected
    // next.
    for (int i = 0; i < 21; ++i) defaults += "\xDC\x05";  // 1500
    EXPECT_EQ(testkit::ReadBytes(widths), defaults);
    EXPECT_EQ(w->DBGrid1->columnWidth(4), 100);

    // The width is changed before the header click, so the sort has to carry it over. 40 pixels ×
    // 15 are the 600 expected in ColumnWidths.
    w->DBGrid1->setColumnWidth(4, 40);
    w->DBGrid1_HeadClick(4);
    // The grid shows surnames in capitals, Cyrillic ones too, and sorts them by character code:
    // digits first, then Latin, then Cyrillic.
    EXPECT_EQ(Column(*w, 4), (std::vector<std::string>{"100%_*", "IVANOV", "O'BRIEN", "PETROVA", "ИВАНОВ"}));
    EXPECT_EQ(w->DBGrid1->columnWidth(4), 40);
    EXPECT_EQ(w->ColumnWidths[4], 600);
    // A file too short for every column counts as missing.
    testkit::WriteBytes(widths, "\x10\x00");
    // The two bytes would give column 0 a width of 16 units, about one pixel. The expected 100
    // pixels show that the whole file is passed over for the defaults, not read as far as it goes.
    w->ПостроитьКонтролы();
    EXPECT_EQ(w->DBGrid1->columnWidth(0), 100);
}

TEST_F(AllArchivesWindow, CaptionsComeFromTheLanguageFiles) {
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        // The main window of the previous pass is dropped after the language is set, so that Open
        // does not go on with captions loaded for the other language.
        main.reset();
        Form_ArhDataMDB* w = Open();
        ASSERT_NE(w, nullptr);
        for (int c = 0; c < 21; ++c)
            EXPECT_FALSE(w->DBGrid1->model()->headerData(c, Qt::Horizontal).toString().isEmpty()) << lang << c;
        // Separators carry no text, so they are exempt from the check.
        for (QAction* a : w->Menu_ShotcatMain->actions())
            EXPECT_TRUE(a->isSeparator() || !a->text().isEmpty()) << lang << a->objectName().toStdString();
        EXPECT_EQ(w->Menu_Statistics->text().toStdString(), std::string(lang) == "Rus" ? "Статистика" : "Statistics");
        w->close();
    }
}

TEST_F(AllArchivesWindow, MenuStates) {
    // With ExtendedArc at 0 the quick view item is disabled; the quick view test sets it to 1
    // before opening the window.
    Set("MAIN", "ExtendedArc", "0");
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Menu_QuickView->isEnabled());
    EXPECT_FALSE(w->Menu_Restore->isEnabled());
    EXPECT_FALSE(w->Menu_Data->isEnabled());
    EXPECT_FALSE(w->Menu_ShotcatExport1->isEnabled());
    // The item is switched off by hand so that the effect of each button shows: a left click
    // leaves it off, a right click turns it on again.
    w->Menu_ShotcatExport->setEnabled(false);
    w->DBGrid1_MouseUp(Qt::LeftButton, {});
    EXPECT_FALSE(w->Menu_ShotcatExport->isEnabled());
    w->DBGrid1_MouseUp(Qt::RightButton, {});
    EXPECT_TRUE(w->Menu_ShotcatExport->isEnabled());
    w->Menu_ShotcatMain->close();
}

TEST_F(AllArchivesWindow, FindMatchesWhatTheCriteriaSay) {
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    // Each case edits a blank criteria record, so the fields it names are the only ones that
    // narrow the search. The IDs are compared as an exact list, order included.
    struct Case {
        const char* what;
        std::function<void(selection::ArchiveIndexRecord&)> set;
        std::vector<std::string> ids;  // column 20, in ID order
    };
    const auto ids = [](std::initializer_list<int> n) {
        std::vector<std::string> out;
        for (int i : n) out.push_back(IdOf(i));
        return out;
    };
    // The second name matches anywhere: "ovn" is inside both female patronymics. The first name
    // matches from its start: "AN" finds records 1 and 4 but not record 3, which has it in the
    // middle. "1*" finds nothing, because as a literal it does not begin "100%_*"; as a wildcard
    // it would find record 5. The overlong surname has 7 + 28 = 35 letters, and its first 30 still
    // include 23 x's, so no row matches.
    const std::vector<Case> cases = {
        {"second name anywhere", [](auto& c) { c.secondName = "ovn"; }, ids({1, 4})},
        {"first name from its beginning", [](auto& c) { c.firstName = "AN"; }, ids({1, 4})},
        {"Cyrillic in any case", [](auto& c) { c.surname = "иван"; }, ids({2})},
        {"an apostrophe", [](auto& c) { c.surname = "o'b"; }, ids({4})},
        {"% and _ literal", [](auto& c) { c.surname = "100%_"; }, ids({5})},
        {"* literal", [](auto& c) { c.surname = "1*"; }, ids({})},
        {"a surname past its field: its first 30 letters", [](auto& c) { c.surname = "Petrova" + std::string(28, 'x'); },
         ids({})},
        {"sex female", [](auto& c) { c.sex = 1; }, ids({1, 4})},
        {"result norm", [](auto& c) { c.analysisResult = 2; c.organName = "sk"; }, ids({1})},
    };
    for (const Case& c : cases) {
        auto criteria = None();
        c.set(criteria);
        Find(*w, criteria);
        EXPECT_EQ(Column(*w, 20), c.ids) << c.what;
        EXPECT_TRUE(w->Found()) << c.what;
        // A narrowed list switches Find off until Restore, so one search is not stacked on
        // another.
        EXPECT_FALSE(w->Menu_Find->isEnabled()) << c.what;
        // The -1 set by the hook has to be back at 0, otherwise a later dialog closed without a
        // search could pass for a confirmed one.
        EXPECT_EQ(v->FindConfirmed, 0) << c.what;
        // Restore ends each pass because the next case must start from all five rows with Find
        // enabled.
        w->Menu_Restore_Click();
        EXPECT_EQ(w->DBGrid1->RowCount(), 5);
        EXPECT_FALSE(w->Found());
        EXPECT_TRUE(w->Menu_Find->isEnabled());
        EXPECT_FALSE(w->Menu_Restore->isEnabled());
    }
}

TEST_F(AllArchivesWindow, FindThatNarrowsNothing) {
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    Find(*w, None());  // nothing given: no search at all
    EXPECT_EQ(w->DBGrid1->RowCount(), 5);
    auto boxZero = None();
    boxZero.sex = 0;  // "not set" ticked: every row
    Find(*w, boxZero);
    EXPECT_EQ(w->DBGrid1->RowCount(), 5);
    // A search that returns the complete list does not count as found: Find stays enabled and
    // header clicks go on sorting.
    EXPECT_FALSE(w->Found());
    EXPECT_TRUE(w->Menu_Find->isEnabled());
    // In the normal state a header sorts; in the found state it does not.
    w->DBGrid1_HeadClick(4);
    EXPECT_EQ(Column(*w, 4).front(), "100%_*");
    auto female = None();
    female.sex = 1;
    Find(*w, female);
    w->DBGrid1_HeadClick(4);
    // By surname record 4 (O'BRIEN) would come before record 1 (PETROVA). The order 1, 4 shows
    // that the click was ignored, and that the search result is in ID order although the full list
    // had just been sorted by surname.
    EXPECT_EQ(Column(*w, 20), (std::vector<std::string>{IdOf(1), IdOf(4)}));
    // The closing of the dialog has to be arranged first, since the Statistics click does not
    // return while its modal dialog is open.
    CloseNextModal();
    w->Menu_Statistics_Click();
    // The cancelled dialog changes nothing.
    w->runFindDialog = [](search::Form_FindMDB& d) { d.Command_Cancel_Click(); };
    w->Menu_Find_Click();
    // The two rows are the result of the search for female patients: Cancel neither brings the
    // full list back nor runs another search.
    EXPECT_EQ(w->DBGrid1->RowCount(), 2);
}

// More examinations than the grid draws, the index not in examination order: rows past the
// first screen, a sort with many equal keys, Find, Statistics and the tree of a far row.
TEST_F(AllArchivesWindow, AnArchiveOfMoreRowsThanTheGridDraws) {
    constexpr int kExams = 600;
    const char* const surnames[] = {"Ivanov", "Petrov", "Sidorov"};
    std::vector<selection::ArchiveIndexRecord> r;
    std::vector<std::string> ids;
    // The index is written from 600 down to 1, so the ascending IDs expected in the grid cannot
    // come from the order of writing. The remainder i % 3 picks the surname, which gives 200
    // records to each of the three.
    for (int i = kExams; i >= 1; --i) r.push_back(Exam(surnames[i % 3], "N" + std::to_string(i), "", IdOf(i)));
    for (int i = 1; i <= kExams; ++i) ids.push_back(IdOf(i));
    WriteIndex(r);
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->DBGrid1->RowCount(), kExams);
    EXPECT_EQ(Column(*w, 20), ids);

    // Row 549 counts from zero and holds examination 550. 550 % 3 = 1 picks the second surname, as
    // the label shows.
    Select(*w, 549);
    // The timer handler is called directly, so the test does not wait for the interval.
    w->Timer1_Timer();
    EXPECT_EQ(main->Label2->text().toStdString(), "PETROV N550 1961/03/07 M");

    w->DBGrid1_HeadClick(4);
    const std::vector<std::string> sorted = Column(*w, 4);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    // Surnames in order do not prove that every row survived the sort. Sorting the IDs again and
    // comparing them with the full list shows that none was lost or doubled among the equal keys.
    std::vector<std::string> all = Column(*w, 20);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, ids);

    auto petrov = None();
    petrov.surname = "petr";
    Find(*w, petrov);
    EXPECT_EQ(w->DBGrid1->RowCount(), kExams / 3);
    EXPECT_TRUE(w->Found());
    // The matching records are those with i % 3 = 1, from 1 to 598, since 598 = 3 × 199 + 1. The
    // last of the 200 rows is therefore 598, again in ID order after the surname sort.
    EXPECT_EQ(w->DBGrid1->Cell(kExams / 3 - 1, 20), IdOf(598));
    w->Menu_Restore_Click();
    EXPECT_EQ(w->DBGrid1->RowCount(), kExams);
}

TEST_F(AllArchivesWindow, ImageAndReportAreFoundUnderTheLocations) {
    // The test puts nothing on G:, the image on O: and the report on F:, so each search has to go
    // on past locations that lack its file.
    Set("MAIN", "ArcDrive01", "G:");
    Set("MAIN", "ArcDrive02", "O:");
    Set("MAIN", "ArcDrive03", "F:");
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    fs::create_directories(Drive("F") / "RTF");
    testkit::WriteBytes(Drive("F") / "RTF" / (IdOf(1) + ".rtf"), "{\\rtf1 Report of Petrova\\par}");
    fs::create_directories(Drive("O") / "IXO");
    testkit::WriteBytes(Drive("O") / "IXO" / (IdOf(1) + ".ixo"), "ixo");
    Select(*w, 0);
    w->Menu_Report_Click();
    // Two subwindows are expected, the archives window and the report; the list is in order of
    // creation, so the report is the last. This local hides the fixture's member of the same name,
    // hence this->windows below.
    const auto windows = main->mdiArea->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    auto* report = dynamic_cast<viewers::Form2*>(windows.back()->widget());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle().toStdString(), "2004/12/25 PETROVA " + IdOf(1) + " |Report");

    w->Menu_Image_Click();
    ASSERT_EQ(this->windows.images.size(), 1u);
    // Both paths are resolved before the comparison, so a different spelling of the same file does
    // not fail the test.
    EXPECT_EQ(platform::ResolvePath(this->windows.images[0]), platform::ResolvePath("O:\\IXO\\" + IdOf(1) + ".ixo"));
    EXPECT_EQ(this->windows.captions[0], "2004/12/25  PETROVA ANNA 1961/03/07 F  " + IdOf(1) + " |Image");

    // The count of opened images stays at 1 after this row: a missing file gives a message and no
    // window.
    Select(*w, 1);  // no files anywhere
    w->Menu_Report_Click();
    w->Menu_Image_Click();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Report not found", "Image is not found"}));
    EXPECT_EQ(this->windows.images.size(), 1u);
}

// The report does lie on the second location, but the first key is missing, and the list ends
// there. A gap in the ArcDrive numbers hides the locations after it.
TEST_F(AllArchivesWindow, TheLocationsEndAtTheFirstEmptyKey) {
    Remove("MAIN", "ArcDrive01");
    Set("MAIN", "ArcDrive02", "F:");
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    fs::create_directories(Drive("F") / "RTF");
    testkit::WriteBytes(Drive("F") / "RTF" / (IdOf(1) + ".rtf"), "{\\rtf1 x}");
    Select(*w, 0);
    w->Menu_Report_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Report not found"});
    // A hundred locations, none holding it.
    for (std::string& p : v->ArchivePaths) p = "G:";
    // With every entry filled there is no empty one to stop at, so the search has to end with the
    // array itself. The earlier report message is cleared to leave the image message alone.
    boxes.Clear();
    w->Menu_Image_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Image is not found"});
}

TEST_F(AllArchivesWindow, AnIdThatIsNoExamIdNeverBecomesAPath) {
    WriteIndex({Exam("A", "B", "C", "..\\..\\x"), Exam("D", "E", "F", IdOf(9))});
    ASSERT_NE(Open(), nullptr);
    // Another writer of the database may leave the date empty.
    ASSERT_TRUE(Execute(Database(), "UPDATE Examination_Archives SET DateXRay = '' WHERE ID = '" + IdOf(9) + "'"));
    fs::create_directories(Drive("E") / "IXO");
    // Appended to a location's IXO folder, the ID "..\..\x" would climb out of it. This file is
    // there to be found if the ID were used as a path, so "Image is not found" is not just due to
    // a missing file.
    testkit::WriteBytes(Drive("x.ixo"), "ixo");
    // The image of record 9 exists, so when nothing opens for it below, the empty date is the
    // cause.
    testkit::WriteBytes(Drive("E") / "IXO" / (IdOf(9) + ".ixo"), "ixo");
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    Select(*w, 0);  // "..\..\x"
    w->Menu_Image_Click();
    w->Menu_Report_Click();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Image is not found", "Report not found"}));
    boxes.Clear();
    Select(*w, 1);  // no X-ray date: nothing opens, nothing is said
    // Confirms that the record with the emptied date really is in row 1 before its silence is
    // tested.
    ASSERT_EQ(w->DBGrid1->Cell(1, 20), IdOf(9));
    w->Menu_Image_Click();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(this->windows.images.empty());
}

TEST_F(AllArchivesWindow, QuickViewShowsTheMonthFolderFiles) {
    Set("MAIN", "ExtendedArc", "1");
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    // The month folder comes from the X-ray date: 2004/12/25 gives 200412. The RTF and IXO folders
    // of the tests above have no such level.
    fs::create_directories(Drive("D") / "TXT" / "200412");
    testkit::WriteBytes(Drive("D") / "TXT" / "200412" / (IdOf(1) + ".txt"), "Chest clear");
    Select(*w, 0);
    w->ShowQuickView();
    const auto windows = main->mdiArea->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    auto* view = dynamic_cast<viewers::Form_QuikView*>(windows.back()->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle().toStdString(), "2004/12/25 PETROVA " + IdOf(1) + " |Quick view");
    EXPECT_NE(view->RText_TXT->toPlainText().toStdString().find("Chest clear"), std::string::npos);
}

TEST_F(AllArchivesWindow, ClosingDeletesTheWorkingCopyAndAllowsAReopening) {
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(fs::exists(WorkingCopy()));
    w->close();
    // The cleanup is checked only after pending events have run, because closing a window may
    // leave its deletion to the event loop.
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(WorkingCopy()));
    // The flag marks the window as open; it has to be cleared together with the working copy for
    // the next Open to bring up a window.
    EXPECT_FALSE(v->AllArchivesShown);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(fs::exists(WorkingCopy()));
}

// The tree of the patient in the main window's panel: every examination of the patient,
// the hidden ones too, and no rebuild for the same patient.
TEST_F(AllArchivesWindow, PatientTree) {
    std::vector<selection::ArchiveIndexRecord> r;
    for (int i : {1, 2, 3}) r.push_back(Exam("O'Hara", "Anna", "Ivanovna", IdOf(i), 1));
    r.push_back(Exam("O'Hara", "Anna", "Petrovna", IdOf(4), 1));  // second name differs
    r.push_back(Exam("Other", "X", "Y", IdOf(5)));
    WriteIndex(r);
    // Examinations 1 and 2 get a preview named "s" plus the ID in the month folder. Number 3 is
    // left without one to reach the "Not found" picture.
    for (int i : {1, 2}) {
        fs::create_directories(Drive("D") / "BMPS" / "200412");
        QImage small(64, 64, QImage::Format_Grayscale8);
        small.fill(100);
        ASSERT_TRUE(small.save(QString::fromStdString((Drive("D") / "BMPS" / "200412" / ("s" + IdOf(i) + ".bmp")).string())));
    }
    Form_ArhDataMDB* w = Open();
    ASSERT_NE(w, nullptr);
    auto hide = None();
    hide.surname = "o'hara";
    hide.sex = 1;
    hide.secondName = "ivanovna";
    Find(*w, hide);  // rows 1-3 shown
    Select(*w, 0);
    // The double click only starts Timer1; the tree and the labels are filled by its handler. The
    // handler also stops the timer, so one double click leads to one build.
    w->DBGrid1_DblClick();
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1_Timer();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(main->Label1->text().toStdString(), "All archives");
    EXPECT_EQ(main->Label2->text().toStdString(), "O'HARA ANNA 1961/03/07 F");
    EXPECT_EQ(main->Label3->text().toStdString(), "2004/12/25 O'HARA");
    ASSERT_EQ(main->TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = main->TreeView1->topLevelItem(0);
    EXPECT_EQ(root->data(0, Qt::UserRole).toString().toStdString(), "Patient");
    // Three nodes, not four: the record with the other second name is left out of the tree.
    ASSERT_EQ(root->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(root->child(i)->data(0, Qt::UserRole).toString().toStdString(), "node" + IdOf(i + 1));
    EXPECT_EQ(main->OvImageList1->count(), 3);
    // The image list counts from 1, so key 3 belongs to the third examination, the one without a
    // preview.
    EXPECT_EQ(main->OvImageList1->KeyOf(3), "Not found");
    EXPECT_EQ(main->ImageList3.Count(), 1 + 1 + 3);
    // Each icon is the preview halved (the 64 × 64 picture fills a quarter of it, the rest
    // reads as black), the one without a preview the patient's picture; both are written
    // to the program's Temp folder.
    for (int i : {0, 1}) {
        EXPECT_EQ(IconGrey(root->child(i)->icon(0), 10, 10), 100) << i;
        EXPECT_EQ(IconGrey(root->child(i)->icon(0), 100, 100), 0) << i;
    }
    // QIcon has no comparison of its own, so both icons are rendered at the same size and compared
    // as images.
    EXPECT_EQ(root->child(2)->icon(0).pixmap(128).toImage(), root->icon(0).pixmap(128).toImage());
    for (const char* file : {"tmpri.bmp", "tmprip.bmp"}) EXPECT_TRUE(fs::exists(App() / "Temp" / file)) << file;

    // The same patient's other row, or one whose second name differs: no rebuild.
    main->TreeView1->topLevelItem(0)->setText(0, "kept");
    // Restore is needed before row 3 can be selected, since the search result has just three rows.
    // Row 1 is examination 2, and row 3 is the record with the other second name, which also
    // counts as the patient already shown.
    w->Menu_Restore_Click();
    for (int row : {1, 3}) {
        Select(*w, row);
        w->DBGrid1_DblClick();
        w->Timer1_Timer();
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_EQ(main->TreeView1->topLevelItem(0)->text(0).toStdString(), "kept") << row;
    }
}

}  // namespace
}  // namespace archiveviewer::testing
