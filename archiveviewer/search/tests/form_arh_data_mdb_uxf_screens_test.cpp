// The legacy store's windows as a person sees them, in Russian and English: no visible
// control without its text, cut off or overlapping; pictures of the store window with its
// search dialog and of a document's object list (run by hand under a virtual screen).
#include "archiveviewer/search/form_find_mdb_uxf.h"
#include "archiveviewer/search/tests/legacy_store_fixture.h"
#include "core/language.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace archiveviewer::search::testing {
namespace {

// The test parameter is the language, "Rus" or "Eng", and each test hands it to Main before the
// store is opened.
class LegacyScreens : public LegacyStation, public ::testing::WithParamInterface<const char*> {
  public:
    LegacyScreens() {
        // The store keeps its text in cp1251, so the one Cyrillic surname is given as bytes. It
        // appears among Latin ones to put both scripts in the grid.
        const char* rus = "\xC8\xE2\xE0\xED\xEE\xE2";
        std::vector<ManRecord> records;
        const char* names[] = {"Smith", "Brown", rus, "Taylor", "Wilson", "Davies", "Evans", "Thomas"};
        for (int i = 0; i < 24; ++i) {
            // The remainders keep days within 1 to 28 and months within 1 to 12, so every date
            // exists. Record 23, for example, is born on 24.12.1963 and has number 1023.
            ManRecord m = Patient(names[i % 8], i % 2 ? "John" : "Mary", "", std::to_string(1 + i % 28), std::to_string(1 + i % 12),
                                  std::to_string(1940 + i), std::to_string(1000 + i));
            m.sex = std::uint8_t(1 + i % 2);
            m.address = "12 High Street, flat " + std::to_string(i);
            // One archived and one deleted record are included, neither of them in row 0: the
            // tests open the documents of row 0, and such patients get no object list.
            m.archived = i == 5;
            m.deleted = i == 7;
            records.push_back(m);
        }
        WriteStore(records);
        // Each line is a title padded to 19 characters, seven digits and a file name. Both names
        // have a matching file in Docum, so the entries can be opened.
        testkit::WriteBytes(Store() / "Man" / "0000000.d",
                            "Chest X-ray report 1234567DOC0001.TXT\r\nFollow-up visit    1234567DOC0002.TXT\r\n");
        testkit::WriteBytes(Store() / "Docum" / "DOC0001.TXT",
                            "CHEST X-RAY, TWO PROJECTIONS\r\n\r\nNo focal changes in the lungs.\r\nHeart of normal size.\r\n");
        testkit::WriteBytes(Store() / "Docum" / "DOC0002.TXT", "Follow-up in six months.\r\n");
    }
    std::string Lang() const { return GetParam(); }
    testkit::LanguageText Texts(const char* window) {
        // The returned function keeps the fixture and the window name as pointers, so it must not
        // outlive the test, and the name should be a string literal.
        return [this, window](const std::string& section, const std::string& key) {
            return core::LangTextNoFallback(v->ctx, window, section, key);
        };
    }
};

TEST_P(LegacyScreens, EveryVisibleControlShowsItsText) {
    // The main window is shown first because Qt treats a child as visible only when its ancestors
    // are, and the check looks at visible controls.
    Main(GetParam()).show();
    Form_ArhDataMDB_UXF* w = OpenStore(1);
    ASSERT_NE(w, nullptr);
    // The second call only builds the failure message and runs only when the check fails.
    EXPECT_TRUE(testkit::WindowFaults(*w, Texts("Form_ArhData")).empty())
        << testkit::Lines(testkit::WindowFaults(*w, Texts("Form_ArhData")));
    for (int c = 0; c < 19; ++c)
        EXPECT_FALSE(w->DBGrid1->model()->headerData(c, Qt::Horizontal).toString().isEmpty()) << c;
    for (QAction* a : w->Menu_ShotcatMain->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
        }
    }
    // The dialog is created directly and shown without its modal loop, so the test can inspect it.
    // Its texts are looked up under Form_DataExam, the name the examination card uses too.
    Form_FindMDB_UXF find(*v);
    find.show();
    EXPECT_TRUE(testkit::WindowFaults(find, Texts("Form_DataExam")).empty())
        << testkit::Lines(testkit::WindowFaults(find, Texts("Form_DataExam")));
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    w->Menu_Report_Click();
    ASSERT_NE(w->LastObjectList(), nullptr);
    EXPECT_TRUE(testkit::WindowFaults(*w->LastObjectList(), Texts("Form_ListImageUXF")).empty())
        << testkit::Lines(testkit::WindowFaults(*w->LastObjectList(), Texts("Form_ListImageUXF")));
}

// The DISABLED_ prefix makes GoogleTest skip the test unless disabled tests are asked for.
TEST_P(LegacyScreens, DISABLED_StoreWindowWithItsSearchDialog) {
    archiveviewer::MDIForm1& m = Main(GetParam());
    m.ShowMaximized();
    Form_ArhDataMDB_UXF* w = OpenStore(1);
    ASSERT_NE(w, nullptr);
    // The size is set on the parent, the MDI subwindow with the frame around the store window.
    w->parentWidget()->resize(1250, 520);
    Form_FindMDB_UXF find(*v, &m);
    // The title is set by hand, since the dialog is not opened through the store window's Find
    // menu.
    find.setWindowTitle("Find |Uxf1");
    find.Text_SurName->setText(Lang() == "Rus" ? QString::fromUtf8("иван") : "smi");
    find.show();
    // Subtracting (0, -120) puts the dialog's top left corner 120 pixels below the centre, which
    // leaves the upper grid rows in the picture.
    find.move(m.geometry().center() - QPoint(0, -120));
    EXPECT_TRUE(testkit::ShootScreen("legacy_store_window", Lang()));
}

TEST_P(LegacyScreens, DISABLED_DocumentPreview) {
    archiveviewer::MDIForm1& m = Main(GetParam());
    m.ShowMaximized();
    Form_ArhDataMDB_UXF* w = OpenStore(1);
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    w->Menu_Report_Click();
    ASSERT_NE(w->LastObjectList(), nullptr);
    w->LastObjectList()->parentWidget()->move(700, 40);
    EXPECT_TRUE(testkit::ShootScreen("legacy_document_list", Lang()));
    w->LastObjectList()->ListView1_DblClick();
    EXPECT_TRUE(testkit::ShootScreen("legacy_document_opened", Lang()));
}

// Without this line the TEST_P bodies have no parameter to run with; each enabled test runs once
// for each language.
INSTANTIATE_TEST_SUITE_P(Languages, LegacyScreens, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace archiveviewer::search::testing
