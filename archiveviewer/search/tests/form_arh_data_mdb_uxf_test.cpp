// A legacy store's patient window as the main window opens it: the grid over the rebuilt
// database, captions and widths, the search by name or case-history number, sorting,
// Restore, Statistics, the refused object lists, the export, and two stores at once.
#include <sys/stat.h>

#include <QHeaderView>
#include <QTest>

#include "archiveviewer/search/database_export.h"
#include "archiveviewer/search/form_find_mdb_uxf.h"
#include "archiveviewer/search/tests/legacy_store_fixture.h"

namespace archiveviewer::search::testing {
namespace {

// "Иванов", "Иванова", "Пётр", "Ёлкин", "ёлкин" in cp1251 for the store, UTF-8 for typing.
constexpr const char* kIvanova = "\xC8\xE2\xE0\xED\xEE\xE2\xE0";
// Ё needs a case of its own: in cp1251 most Cyrillic capitals lie 0x20 below their small letters
// (И is C8, и is E8), but Ё is A8 and ё is B8, only 0x10 apart.
constexpr const char* kYolkin = "\xA8\xEB\xEA\xE8\xED";

// Ten patients in a fixed order, which the grid keeps: rows 8 and 9 are the archival and the
// deleted one. Tests name patients by the last argument of Patient, the case-history number shown
// in column 6.
class LegacyWindow : public LegacyStation {
  public:
    LegacyWindow() {
        ManRecord ivanov = Patient(archivedb_test::kIvanov, archivedb_test::kPyotr, "", "12", "3", "1956", "12345");
        ivanov.sex = 2;
        ManRecord ivanova = Patient(kIvanova, "Anna", "", "1", "1", "1960", "22");
        ivanova.sex = 1;
        ManRecord archival = Patient("Old", "Tom", "", "1", "1", "1930", "30");
        archival.archived = 1;
        ManRecord deleted = Patient("Gone", "Ann", "", "1", "1", "1940", "40");
        deleted.deleted = true;
        // "100%" stands beside "1000" and "A_B" beside "AXB" because each pair differs just where
        // a database wildcard would match both. A search that fails to take the sign literally
        // finds two patients where one is expected.
        WriteStore({ivanov, ivanova, Patient("O'Neil", "Sean", "", "1", "1", "1970", "50"),
                    Patient("100%", "Pct", "", "1", "1", "1971", "60"), Patient("1000", "Kilo", "", "1", "1", "1972", "61"),
                    Patient("A_B", "Und", "", "1", "1", "1973", "70"), Patient("AXB", "Ex", "", "1", "1", "1974", "71"),
                    Patient(kYolkin, "Ivan", "", "1", "1", "1975", "80"), archival, deleted});
    }
    Form_ArhDataMDB_UXF* Open(const char* lang = "Eng") {
        Main(lang);
        return OpenStore(1);
    }
    // Find through the dialog as a person fills it.
    void Find(Form_ArhDataMDB_UXF& w, std::function<void(Form_FindMDB_UXF&)> fill) {
        // The handler plays the user inside the modal dialog. The cast to a reference throws if a
        // different dialog comes up, and pressing Find ends the dialog so that Menu_Find_Click can
        // return.
        answer = [fill](QDialog& d) {
            auto& f = dynamic_cast<Form_FindMDB_UXF&>(d);
            fill(f);
            f.Command_Find_Click();
        };
        w.Menu_Find_Click();
        // The handler is removed at once; left in place, it would also be given the Statistics
        // dialog, and its cast would fail.
        answer = nullptr;
    }
    static std::vector<std::string> Column(const Form_ArhDataMDB_UXF& w, int c) {
        std::vector<std::string> out;
        for (int r = 0; r < w.DBGrid1->RowCount(); ++r) out.push_back(w.DBGrid1->Cell(r, c));
        return out;
    }
};

TEST_F(LegacyWindow, StoreOneOpensFromItsEntryOverItsOwnFiles) {
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr) << ::testing::PrintToString(Shown());
    EXPECT_EQ(w->windowTitle(), "Uxf1");
    // Stores are numbered from 1 for the user but from 0 in the flags and file names: store 1 uses
    // UxfStoreOpen[0], Base(0) and KwlMDB_UXF0.dat.
    EXPECT_TRUE(v->UxfStoreOpen[0]);
    EXPECT_TRUE(fs::exists(Base(0)));
    EXPECT_EQ(w->DBGrid1->RowCount(), 10);
    EXPECT_EQ(w->RecordCount(), 10);
    EXPECT_EQ(Column(*w, 0).front(), "000001");
    EXPECT_EQ(w->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), "Surname");
    EXPECT_EQ(w->Menu_ImageColor->text(), "Color image of Selection");
    EXPECT_FALSE(w->Menu_Data->isEnabled());
    EXPECT_FALSE(w->Menu_Restore->isEnabled());
    // A new width file: 19 widths of 1500 twips and two zeros.
    std::ifstream widths(App() / "KwlMDB_UXF0.dat", std::ios::binary);
    // The parentheses around the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(widths)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 42u);
    // Low byte first: 0xDC + 0x05 × 256 = 220 + 1280 = 1500. The casts matter because char may be
    // signed, and 0xDC would then turn negative.
    EXPECT_EQ(std::uint8_t(bytes[0]) | std::uint8_t(bytes[1]) << 8, 1500);
    // The 19 widths take 38 bytes; the last four are the two zero entries that bring the file to
    // 42.
    EXPECT_EQ(bytes.substr(38), std::string(4, '\0'));
    EXPECT_EQ(w->DBGrid1->columnWidth(3), 100);
}

TEST_F(LegacyWindow, SearchesMatchAsTypedInAnyCase) {
    Form_ArhDataMDB_UXF* w = Open("Rus");
    ASSERT_NE(w, nullptr);
    // The text fields go into the dialog as UTF-8, while the store holds cp1251, so the cases also
    // cover the conversion between the two. An empty field does not narrow the search.
    struct Case {
        const char* what;
        const char* surname;
        const char* name;
        int sex;  // box to tick, -1 none
        std::vector<std::string> ids;
    };
    // "иван" finds both spellings of the surname, and ticking sex box 1 leaves number 22. "100%"
    // must not find "1000", nor "a_" find "AXB", but the asterisk stands for any text, so "a*b"
    // finds both 70 and 71. The all-archives window differs here and takes the asterisk literally.
    const Case cases[] = {
        {"a lower-case Cyrillic beginning", "иван", "", -1, {"12345", "22"}},
        {"ё finds its stored upper case", "ёлк", "", -1, {"80"}},
        {"the name's ё", "", "пёт", -1, {"12345"}},
        {"with the sex box", "иван", "", 1, {"22"}},
        {"a quote", "o'n", "", -1, {"50"}},
        {"a percent sign", "100%", "", -1, {"60"}},
        {"an underscore", "a_", "", -1, {"70"}},
        {"the user's * still works", "a*b", "", -1, {"70", "71"}},
    };
    for (const Case& c : cases) {
        // Each case needs the full list, because a search result disables Find. On the first pass
        // there is nothing to restore yet.
        w->Menu_Restore_Click();
        Find(*w, [&](Form_FindMDB_UXF& f) {
            f.Text_SurName->setText(QString::fromUtf8(c.surname));
            f.Text_Name->setText(QString::fromUtf8(c.name));
            if (c.sex >= 0) f.sex.Check_Sex[std::size_t(c.sex)]->setChecked(true);
        });
        EXPECT_EQ(Column(*w, 6), c.ids) << c.what;
        EXPECT_TRUE(w->DBGrid1->Filtered()) << c.what;
        EXPECT_FALSE(w->Menu_Find->isEnabled()) << c.what;
    }
}

TEST_F(LegacyWindow, ACaseHistoryNumberSearchesByItAlone) {
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr);
    // The number is compared whole: 6 finds neither 60 nor 61.
    Find(*w, [](Form_FindMDB_UXF& f) { f.Text_HistoryNumber->setText("6"); });
    EXPECT_TRUE(Column(*w, 6).empty());
    w->Menu_Restore_Click();
    // The criteria live on the viewer and are shared between dialogs. No patient has this surname,
    // so finding number 60 shows that a history number sets the other criteria aside.
    v->FindCriteria.surname = "NOBODY";  // left by an earlier search of another dialog
    Find(*w, [](Form_FindMDB_UXF& f) { f.Text_HistoryNumber->setText("60"); });
    EXPECT_EQ(Column(*w, 6), std::vector<std::string>({"60"}));
}

TEST_F(LegacyWindow, SortingWorksOnTheFullListOnlyAndRestoreReturnsAll) {
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr);
    // Column 6 is sorted as text: "12345" comes first because 1 precedes 2, and "80" comes last.
    // As numbers, 12345 would be at the end.
    w->DBGrid1_HeadClick(6);
    EXPECT_EQ(Column(*w, 6).front(), "12345");
    EXPECT_EQ(Column(*w, 6).back(), "80");
    // A partial year matches from its start: "197" covers 1970 to 1975, which are six of the ten
    // patients.
    Find(*w, [](Form_FindMDB_UXF& f) { f.Text_Year0->setText("197"); });
    const std::vector<std::string> found = Column(*w, 0);
    EXPECT_EQ(found.size(), 6u);
    w->DBGrid1_HeadClick(2);
    EXPECT_EQ(Column(*w, 0), found) << "a header click does nothing on a search result";
    // Statistics counts what the grid shows.
    w->Menu_Statistics_Click();
    EXPECT_EQ(modal.back(), "Statistics |Uxf1");
    w->Menu_Restore_Click();
    EXPECT_FALSE(w->DBGrid1->Filtered());
    EXPECT_EQ(w->DBGrid1->RowCount(), 10);
    EXPECT_EQ(Column(*w, 0).front(), "000001");
    EXPECT_EQ(w->DBGrid1->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(w->Menu_Find->isEnabled());
}

TEST_F(LegacyWindow, ASearchMatchingEveryRowOrCancelledChangesNothing) {
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr);
    // This box matches all ten rows, and a search that leaves out nobody does not mark the grid as
    // filtered.
    Find(*w, [](Form_FindMDB_UXF& f) { f.sex.Check_Sex[0]->setChecked(true); });
    EXPECT_EQ(w->DBGrid1->RowCount(), 10);
    EXPECT_FALSE(w->DBGrid1->Filtered());
    // The handler is set by hand because the Find helper presses the Find button. The surname
    // typed here would match one patient, so ten rows afterwards mean that Cancel dropped it.
    answer = [](QDialog& d) {
        auto& f = dynamic_cast<Form_FindMDB_UXF&>(d);
        f.Text_SurName->setText("Old");
        f.Command_Cancel_Click();
    };
    w->Menu_Find_Click();
    EXPECT_EQ(w->DBGrid1->RowCount(), 10);
    EXPECT_EQ(modal.front(), "Find |Uxf1");
}

TEST_F(LegacyWindow, DeletedAndArchivalPatientsGetNoObjectList) {
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr);
    for (const auto& [row, text] : {std::pair{8, "Patient is archival!"}, std::pair{9, "Patient is deleted!"}}) {
        boxes.Clear();
        // Rows 8 and 9 are the last two records written by the fixture. The refusal is a message
        // alone: no list is remembered and no child window appears.
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(row, 0));
        w->Menu_Image_Click();
        EXPECT_EQ(Shown(), std::vector<std::string>({text}));
        EXPECT_EQ(w->LastObjectList(), nullptr);
    }
    EXPECT_TRUE(Children<Form_ListImageUXF>().empty());
}

TEST_F(LegacyWindow, ExportHandsAnOwnerOnlyCopyToTheProgramAsOneArgument) {
    // The program path and the copy's path both contain spaces, so a command line split at spaces
    // would not give the two arguments expected below.
    const fs::path program = tmp_.path() / "base program";
    testkit::WriteBytes(program, "#!/bin/sh\nexit 0\n");
    // The script has to be executable to serve as the external program.
    fs::permissions(program, fs::perms::owner_all);
    // With no program configured, the export stops at its message, before the question and the
    // file dialog.
    Set("External", "PathAccess", "");
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr);
    boxes.Clear();
    w->Menu_ShotcatExport_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>({kExportNotFound}));

    // The path is set on the viewer itself, because the window is already open at this point.
    v->settings.PathAccess = program.string();
    const fs::path copy = tmp_.path() / "out dir" / "a b.mdb";
    fs::create_directories(copy.parent_path());
    boxes.Clear();
    // Both answers are prepared before the click, since the handler asks its question and opens
    // the save dialog within that one call.
    boxes.Answer(platform::ui::MsgResult::Yes);
    dialogs.AnswerSave(copy.string());
    w->Menu_ShotcatExport_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>({kExportQuestion}));
    EXPECT_EQ(dialogs.proposed().back(), (App() / "Temp" / "uxf.mdb").string());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>({program.string(), copy.string()}));
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    // The mask 0777 keeps the permission bits and drops the file type; 0600 is read and write for
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Counting the patients shows that the copy is a complete, readable database and not just a
    // file of that name.
    EXPECT_EQ(ReadRows(copy, "SELECT COUNT(*) FROM PatientArchiv")[0][0], "10");

    // No: nothing copied, nothing started.
    boxes.Answer(platform::ui::MsgResult::No);
    w->Menu_ShotcatExport_Click();
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(LegacyWindow, TwoStoresOpenAtOnceAndEachClosingClearsItsOwnFlag) {
    WriteStore({Patient("Two", "B", "", "1", "1", "1970", "2")}, 2);
    Main();
    Form_ArhDataMDB_UXF* one = OpenStore(1);
    Form_ArhDataMDB_UXF* two = OpenStore(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->DBGrid1->RowCount(), 10);
    EXPECT_EQ(two->DBGrid1->RowCount(), 1);
    // A second request for an open store returns the existing window, so the number of store
    // windows stays at two.
    EXPECT_EQ(OpenStore(1), one) << "a store's window opens once";
    EXPECT_EQ(Children<Form_ArhDataMDB_UXF>().size(), 2u);
    // Store 2 was opened last, store 1 is closed: its own flag goes.
    one->close();
    QCoreApplication::processEvents();
    // The flag has to follow the window being closed, not the store opened last; otherwise store 1
    // would stay marked as open and store 2 would lose its mark.
    EXPECT_FALSE(v->UxfStoreOpen[0]);
    EXPECT_TRUE(v->UxfStoreOpen[1]);
    EXPECT_TRUE(fs::exists(App() / "KwlMDB_UXF1.dat"));
}

TEST_F(LegacyWindow, AFailedBuildHidesTheGridAndKeepsTheWidths) {
    // Without the patient file the database cannot be built. The window still opens, with its grid
    // hidden, and can be closed in the usual way.
    fs::remove(Store() / "man.dat");
    Form_ArhDataMDB_UXF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->BuildFailed());
    EXPECT_TRUE(w->DBGrid1->isHidden());
    EXPECT_EQ(Shown().front(), "DB is not created! Error 100513");
    EXPECT_EQ(Shown().back(), v->ctx.ErrorText + "10051131" + v->ctx.RebootText);
    EXPECT_EQ(ends, 0) << "the program goes on";
    // The width file is removed before closing, so if it were there afterwards, closing would have
    // written it. A window whose build failed must not save widths from its hidden grid.
    fs::remove(App() / "KwlMDB_UXF0.dat");
    w->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fs::exists(App() / "KwlMDB_UXF0.dat"));
    EXPECT_FALSE(v->UxfStoreOpen[0]);
}

}  // namespace
}  // namespace archiveviewer::search::testing
