// The patient panel as a list window leaves it: a node's preview, and an examination's
// image found in the working folder, the temporary drive or an archive location, handed to
// a new image window with its caption, rotation and origin.
#include <gtest/gtest.h>

#include <QImage>

#include "archiveviewer/shell/catalogue_tables.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "platform/sys/codepage.h"

namespace archiveviewer::testing {
namespace {

// Drives the main window's patient panel by writing its labels, tree and thumbnails as a list
// window would, then calling its event methods. Set, Image and the catalogue files prepare the
// drives, Load starts the viewer and builds the window, and Fill supplies the patient. An opened
// examination reaches ImageWindows, which records the viewer's state at that moment for
// comparison. Archive locations are set before Load, because the settings are read there. This one
// id ties together the tree node, the thumbnail, the image file and the preview.
constexpr const char* kId = "0012004031512345678";

// The image window as a stand-in: it records what it was handed at its load.
class ImageWindows final : public ViewerWindows {
  public:
    // Keeps a reference to the owning pointer, not to the Viewer itself. The recorder is built
    // with the fixture, before Load calls Start, and so reads whichever Viewer v holds when a
    // window is created.
    explicit ImageWindows(std::unique_ptr<Viewer>& v) : v_(v) {}
    bool Available(ViewerWindowKind) const override { return true; }
    // Copies the values at once, because the next opening overwrites the same viewer fields. The
    // path is taken with its full length, so the terminating zero is part of what is compared. The
    // plain widget is given to the caller, which places it in the MDI area.
    QWidget* CreateImageWindow() override {
        const auto& b = v_->ViewerImagePathBytes;
        opened.push_back({std::string(b.begin(), b.end()), v_->ViewerWindowCaption, v_->ViewerRotateDefault,
                          v_->ImageFromWorkingData});
        return new QWidget;
    }
    QWidget* CreateExamListWindow() override { return nullptr; }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override { return nullptr; }
    void ShowCalendar() override {}

    struct Opened {
        std::string pathBytes;  // with its terminating zero
        std::string caption;
        std::int32_t rotate;
        bool fromWork;
        // Lets EXPECT_EQ compare whole vectors of openings, so their order and number are checked
        // along with the fields.
        bool operator==(const Opened&) const = default;
    };
    std::vector<Opened> opened;

  private:
    std::unique_ptr<Viewer>& v_;
};

class PatientPanel : public ViewerStation {
  public:
    // Uses EXPECT_EQ, since ASSERT_EQ cannot be used in a function that returns a value. The
    // recorder is installed and the settings are loaded before MDIForm_Load runs.
    std::unique_ptr<MDIForm1> Load() {
        EXPECT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        v->windows = &windows;
        LoadSettingsAfterLogin(*v, nullptr);
        auto w = std::make_unique<MDIForm1>(*v);
        w->MDIForm_Load();
        return w;
    }
    // What a list window writes into the panel for one patient.
    static void Fill(MDIForm1& w, const std::string& from) {
        w.Label1->setText(QString::fromStdString(from));
        w.Label3->setText("IVANOV I.I.");
        w.TreeView1->clear();
        auto* root = new QTreeWidgetItem(w.TreeView1, QStringList{"Double click to here"});
        root->setData(0, Qt::UserRole, "Patient");
        auto* node = new QTreeWidgetItem(root, QStringList{"Chest"});
        // The role data, not the visible text, tells the nodes apart: the root carries "Patient",
        // the examination "node" followed by its id. The tree owns both items, and clear() deletes
        // them on the next Fill.
        node->setData(0, Qt::UserRole, QString("node") + kId);
        w.OvImageList1->Clear();
        // Item events count thumbnails from 1: event 1 means kId, event 2 the "Not found" entry.
        w.OvImageList1->Add(kId, "", "");
        w.OvImageList1->Add("Not found", "", "");
    }
    // Image("G", "Arc") makes Arc/IXO/0012004031512345678.ixo on drive G. Its content is no real
    // picture, which is enough because the recorder never opens the file.
    void Image(std::string_view drive, std::string_view folder = "") {
        const fs::path dir = Drive(drive) / folder / "IXO";
        fs::create_directories(dir);
        testkit::WriteBytes(dir / (std::string(kId) + ".ixo"), "ixo");
    }
    // Appends a zero byte that counts towards the length, to match the recorded path bytes.
    static std::string Z(std::string s) { return s + std::string(1, '\0'); }

    ImageWindows windows{v};
};

// Three copies exist at first, and removing the one just found forces the search on to the next
// place: working folder D, temporary drive F, then archive location G:\Arc. Only the copy from D
// sets the working-data flag.
TEST_F(PatientPanel, TheSearchOrderAndWhatTheWindowIsHanded) {
    Set("MAIN", "ArcDrive01", "G:\\Arc");
    Image("D");
    Image("F");
    Image("G", "Arc");
    auto w = Load();
    Fill(*w, "Current Examinations");
    w->OvImageList1_ItemEvent(1);
    fs::remove_all(Drive("D") / "IXO");
    w->OvImageList1_ItemEvent(1);
    fs::remove_all(Drive("F") / "IXO");
    // The double-click handler takes no argument and works on the current item, so the examination
    // node must be selected first. This also shows that the tree and the thumbnails lead to the
    // same opening.
    w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(0)->child(0));
    w->TreeView1_DblClick();
    const std::string caption = std::string("IVANOV I.I. ") + kId + " |Image";
    EXPECT_EQ(windows.opened, (std::vector<ImageWindows::Opened>{
                                  {Z(std::string("D:\\IXO\\") + kId + ".ixo"), caption, 0, true},
                                  {Z(std::string("F:\\IXO\\") + kId + ".ixo"), caption, 0, false},
                                  {Z(std::string("G:\\Arc\\IXO\\") + kId + ".ixo"), caption, 0, false},
                              }));
    EXPECT_FALSE(v->ImageFromWorkingData);
    EXPECT_EQ(w->mdiArea->subWindowList().size(), 3);
    EXPECT_TRUE(Shown().empty());
}

// No image is written anywhere, so the search runs out of places and ends in a single warning
// instead of a window.
TEST_F(PatientPanel, NotFoundAfterTheLastConfiguredLocation) {
    Set("MAIN", "ArcDrive01", "G:");
    auto w = Load();
    Fill(*w, "Temporary Examinations");
    w->OvImageList1_ItemEvent(1);
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Image is not found"});
    EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Warning);
}

TEST_F(PatientPanel, ThePathTheWindowCannotTakeWholeIsNotFound) {
    // The file does exist, but its path is 271 characters long: 3 for the drive, 240 for the
    // folder, 5 for \IXO\, 19 for the id and 4 for the extension. The folder name stays below the
    // usual limit of 255 for one name, so it can still be created.
    const std::string deep(240, 'a');
    Set("MAIN", "ArcDrive01", "G:\\" + deep);
    Image("G", deep);
    auto w = Load();
    Fill(*w, "Current Examinations");
    w->OvImageList1_ItemEvent(1);
    EXPECT_TRUE(windows.opened.empty()) << "never a cut path";
    EXPECT_EQ(Shown(), std::vector<std::string>{"Image is not found"});
}

TEST_F(PatientPanel, TheRootNodeAndAThumbnailWithoutExaminationDoNothing) {
    // With a findable image in place, the empty result below can only come from the ignored
    // events, not from a missing file.
    Image("D");
    auto w = Load();
    Fill(*w, "Current Examinations");
    w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(0));
    w->TreeView1_DblClick();
    w->TreeView1_Click();
    w->OvImageList1_ItemEvent(2);   // "Not found"
    w->OvImageList1_ItemEvent(0);   // a right press
    w->OvImageList1_ItemEvent(-1);
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PatientPanel, TheRotationComesFromTheCatalogueOfTheListsPlace) {
    // The working folder and the temporary drive name examination 2 differently.
    fs::create_directories(Drive("D") / "Exams");
    fs::create_directories(Drive("F") / "Exams");
    // Writes a catalogue whose examination 2 has the given caption and whose projection 1 is
    // Front. Those two numbers select OrganAuto02_01.ini, so the captions on the panel decide
    // whether its rotation is reached.
    auto catalogue = [&](std::string_view drive, std::string_view caption) {
        const std::string f = (Drive(drive) / "Exams/organ.ini").string();
        platform::WriteProfileString(f, "Examinations", "NumExam", "2", platform::CodePage::Cp1251);
        platform::WriteProfileString(f, "Examinations", "ExamCaption02", caption, platform::CodePage::Cp1251);
        platform::WriteProfileString(f, "Projection", "NumProjection", "1", platform::CodePage::Cp1251);
        platform::WriteProfileString(f, "Projection", "ProjectionCaption01", "Front", platform::CodePage::Cp1251);
    };
    catalogue("D", "Skull");
    catalogue("F", "Chest");
    fs::create_directories(App() / "Organ");
    platform::WriteProfileString((App() / "Organ/OrganAuto02_01.ini").string(), "View", "RotateDefault", "3",
                                 platform::CodePage::Cp1251);
    // The image is on F alone, so both events open the same file and only the list named in Label1
    // differs. Chest is examination 2 on F and gives rotation 3; on D examination 2 is Skull,
    // Chest is not found and the rotation is 0.
    Image("F");
    auto w = Load();
    v->location = {};
    LoadLocationCatalogue(*v, "F:");  // as the temporary list loads it
    Fill(*w, "Temporary Examinations");
    w->Label4->setText("Chest");
    w->Label5->setText("Front");
    w->OvImageList1_ItemEvent(1);
    Fill(*w, "Current Examinations");
    w->Label4->setText("Chest");
    w->Label5->setText("Front");
    w->OvImageList1_ItemEvent(1);
    // Stops the test before the two indexed reads if an opening is missing.
    ASSERT_EQ(windows.opened.size(), 2u);
    EXPECT_EQ(windows.opened[0].rotate, 3) << "the temporary drive's catalogue knows Chest";
    EXPECT_EQ(windows.opened[1].rotate, 0) << "the working folder's does not";
}

TEST_F(PatientPanel, AClickShowsTheSmallPreview) {
    // The folder name 200403 is the fourth to ninth digit of kId, and the file name is the id with
    // an "s" in front.
    const fs::path month = Drive("D") / "BMPS/200403";
    fs::create_directories(month);
    QImage preview(8, 8, QImage::Format_RGB32);
    preview.fill(Qt::red);
    ASSERT_TRUE(preview.save(QString::fromStdString((month / (std::string("s") + kId + ".bmp")).string()), "BMP"));
    auto w = Load();
    Fill(*w, "Current Examinations");
    w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(0)->child(0));
    w->TreeView1_Click();
    EXPECT_FALSE(w->Picture3->pixmap().isNull());
    // BMP keeps the colour exactly, so a red pixel proves that this very file is shown and not
    // some other picture.
    EXPECT_EQ(w->Picture3->pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
}

TEST_F(PatientPanel, ClearingKeepsThePermanentPicture) {
    auto w = Load();
    // Adds two icons on top of what loading left in the list. Clearing must drop both and leave
    // "double" as the only entry.
    w->ImageList3.Add("x icon", QIcon());
    w->ImageList3.Add("y icon", QIcon());
    w->ОчиститьListImage();
    ASSERT_EQ(w->ImageList3.Count(), 1);
    EXPECT_EQ(w->ImageList3.images[0].first, "double");
}

}  // namespace
}  // namespace archiveviewer::testing
