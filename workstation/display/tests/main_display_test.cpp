// The display pipeline on real widgets (offscreen) and real image files made from the phantom.
#include "workstation/display/main_display.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ixofile/ixo_calls.h"
#include "workstation/exambook/exam_list_view.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/numtext.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace display {
namespace {

namespace ixo = platform::ixo;
using platform::ui::MsgResult;

// The id names the exam's files: IXO/<id>.ixo for the image, BMP/m<id>.bmp for the preview and
// del<id>.tmp for the deletion marker.
constexpr const char* kId = "0011226120000000001";

// Qt allows one application object per process, so all tests share this one. It keeps references
// to argc and argv, which is why these are static as well and outlive the call.
QApplication& App() {
    static int argc = 1;
    static char name[] = "display_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Made once and shared, as the tests only read it; a test that needs other pixels passes its own
// to WriteImage.
const std::vector<std::uint16_t>& PhantomPixels() {
    static const auto p = ixo::MakeChestPhantom(5).pixels;
    return p;
}

// A small station in a temporary folder: settings, language file and one exam selected in the
// list, with a MainDisplay working on real controls. Each test gets a new one, and changes the
// settings, the record or the files before calling Open. The display sees such changes without
// being rebuilt, because it works on the fixture's own objects.
class Station : public ::testing::Test {
  protected:
    Station() {
        App();
        std::filesystem::create_directories(dir / "app" / "Lang");
        std::filesystem::create_directories(dir / "app" / "Temp");
        std::filesystem::create_directories(dir / "work" / "IXO");
        std::filesystem::create_directories(dir / "work" / "BMP");
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = (dir / "app" / "Lumbra.Ini").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.codePage = platform::CodePage::Cp1251;
        ctx.messages = &boxes;
        ctx.ErrorText = "Error: ";
        ctx.AddressText = " call service";
        testkit::WriteBytes(
            dir / "app" / "Lang" / "Form_Main.Rus",
            "[Captions]\r\nCaption1003=Deleted\r\nCaption1004=No image\r\nCaption1005=Not exposed\r\n"
            "[Messages]\r\nString1050=Select an exam\r\nString1016=Choose a colour\r\n"
            "[StatusBar]\r\nPanels(1)=Gamma\r\nPanels(2)=Contrast\r\nPanels(3)=Brightness\r\n");
        testkit::WriteBytes(dir / "app" / "Lumbra.Ini", "[MAIN]\r\nLang=Rus\r\n");
        settings.SaveEditMaxMin = 1;
        // The widest field the blinds may open to; tests narrow it to 100 … 900 to see stored
        // positions limited.
        settings.BlindMinLeft = 10;
        settings.BlindMinTop = 16;
        settings.BlindMaxRight = 1013;
        settings.BlindMaxBottom = 1008;
        settings.BlindFix = 1;
        settings.UserMode = 1;
        auto& r = store.ExamList[0];
        r.ExamId = kId;
        r.imageTaken = 1;
        r.gammaPercent = "100";
        store.ExamCount = 1;
        store.CurExamIndex = 0;

        controls.form = &form;
        CreateMissingControls(controls);
        list = new exambook::ExamListView(exambook::kBookColumns, &form);
        std::array<std::string, exambook::kBookColumns> texts;
        // Column 1 is the exposure time. Tests empty it to make the exam one that was not exposed.
        texts[1] = "16.12.2026 10:00";
        texts[2] = "Ivanov";
        texts[3] = "Ivan";
        texts[11] = kId;
        texts[12] = "Chest PA";
        list->Model().AppendFixedRow(texts, exambook::kNoIcon, exambook::RowColour::Default);
        list->SelectRow(0);
        controls.ListView_Exam = list;
        // Reads `locked` at the time of the call, so a test can have another station take the exam
        // halfway through.
        neighbours.ExamLockedByOther = [this] { return locked; };
        display = std::make_unique<MainDisplay>(ctx, settings, store, controls, neighbours);
        // The table has to be prepared before the first picture is shown; a test that builds its
        // own display repeats this call.
        display->ПодготовитьПалитру();
        display->УстановитьШторкиИсходно();
    }

    std::filesystem::path ImageFile() const { return dir / "work" / "IXO" / (std::string(kId) + ".ixo"); }

    // The phantom as the exam's image; a stored window when low < high.
    void WriteImage(std::int32_t low = 0, std::int32_t high = 0,
                    const std::vector<std::uint16_t>& pixels = PhantomPixels()) {
        ixo::Error err;
        // A failed ASSERT in a helper leaves only the helper, and the test goes on with the file
        // as it is.
        ASSERT_TRUE(ixo::WriteIxoFile(ImageFile(), ixo::NewHeader(), pixels, false, err)) << err.text;
        // With the default 0 and 0 no window is stored, and the display has to fall back on its
        // own. IxoSetGravaPrm takes no path: it writes to the file opened just before, so the two
        // calls stay together in this order.
        if (low < high) {
            ASSERT_EQ(platform::IxoOpenFile(ImageFile().string(), 1), 1);
            platform::IxoSetGravaPrm(low, high, (low + high) / 2, 5400);
        }
    }

    // Shows the current exam from the start: first the opening state, then the picture. Calling it
    // again reads the file, the record and the settings afresh.
    void Open() {
        display->УстановитьНачальныеДанныеВыводаКартинки();
        display->ОткрытьРастр1024();
    }

    std::string Info() const { return controls.Label_InfoFrame->text().toStdString(); }
    DisplayState& S() { return display->state(); }

    // Members are built before the constructor's body runs, so the App() call there would come too
    // late for `form`. This member has to stay ahead of every widget.
    struct AppFirst {
        AppFirst() { App(); }
    } appFirst;  // widgets need the application first
    testkit::TempDir dir;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    platform::ui::ScriptedMessageBoxes boxes;
    // Never shown itself, so the tests ask isVisibleTo, which tells whether a control would be
    // seen if its parent were; isVisible would be false throughout.
    QWidget form;
    DisplayControls controls;
    DisplayNeighbours neighbours;
    // Owned by `form` as its parent, so it is not deleted here.
    exambook::ExamListView* list = nullptr;
    bool locked = false;
    // Declared last and therefore destroyed first, while the controls, settings and store it works
    // on still exist.
    std::unique_ptr<MainDisplay> display;
};

bool AllBytes(const std::vector<std::uint8_t>& b, std::uint8_t v) {
    return std::all_of(b.begin(), b.end(), [v](std::uint8_t x) { return x == v; });
}

TEST_F(Station, ImagesThatCannotBeShownGiveLevel64AndTheirCaption) {
    struct Row {
        const char* state;
        bool exposed, marker;
        const char* caption;
        bool tabs, previewButton;
    };
    // The preview is there for every row, so the button depends on the exam's state alone. 1078
    // bytes come before the 512 × 512 pixels.
    testkit::WriteBytes(dir / "work" / "BMP" / ("m" + std::string(kId) + ".bmp"),
                        std::string(1078 + 512 * 512, 'a'));
    for (const Row r :
         {Row{"", false, false, "Not exposed", true, false}, Row{"Delt", true, false, "Deleted", false, true},
          Row{"Удал", true, false, "No image", false, true}, Row{"", true, true, "Deleted", false, true},
          Row{"", true, false, "No image", false, true}}) {
        // The state in the record, the exposure time and the marker file are set anew for each
        // row, as the rows share one station and would otherwise inherit from the row before.
        store.ExamList[0].imageState = r.state;
        list->SetText(0, 1, r.exposed ? "16.12.2026 10:00" : "");
        const auto marker = dir / "work" / ("del" + std::string(kId) + ".tmp");
        if (r.marker)
            testkit::WriteBytes(marker, "");
        else
            std::filesystem::remove(marker);
        Open();
        EXPECT_EQ(Info(), r.caption) << r.state << " exposed=" << r.exposed;
        EXPECT_EQ(controls.SSTab1->isEnabled(), r.tabs) << r.caption;
        EXPECT_EQ(controls.Command_OpenSmoolImage->isVisibleTo(controls.Picture_Main), r.previewButton)
            << r.caption;
        // The view is filled with 64, and the table still being plain, the painted picture shows
        // the same grey.
        EXPECT_TRUE(AllBytes(S().ViewBuffer1024, 64));
        EXPECT_FALSE(controls.Image_Min->isVisibleTo(&form));
        EXPECT_EQ(S().picture.pixel(500, 500), qRgb(64, 64, 64));
        // The marker file alone is enough: the record had an empty state in this row, and opening
        // the exam writes "Delt" into it.
        if (r.marker) {
            EXPECT_EQ(store.ExamList[0].imageState, "Delt");
        }
    }
    // Rendering again without the opening step gives an unexposed exam the level 128, where Open
    // gives 64.
    list->SetText(0, 1, "");
    display->ПереоткрытьIXO();
    EXPECT_TRUE(AllBytes(S().ViewBuffer1024, 128));

    // With no exam chosen the caption is the same as for a missing image, and a message asks for a
    // choice. The boxes are cleared first so that the count covers this one call.
    store.CurExamIndex = -1;
    boxes.Clear();
    Open();
    EXPECT_EQ(Info(), "No image");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Select an exam");
}

TEST_F(Station, PreviewButtonOfAnImageNotShownFollowsTheFilesThere) {
    // An image file that cannot be shown (cut short here) still offers the preview, also when
    // another station spelt its name in other letters; the button goes with both files gone.
    struct Row {
        const char* imageName;  // nullptr: none
        bool preview;
        bool button;
    };
    const std::string upper = std::string(kId) + ".IXO";
    const auto bmp = dir / "work" / "BMP" / ("m" + std::string(kId) + ".bmp");
    for (const Row r : {Row{nullptr, false, false}, Row{nullptr, true, true}, Row{"same", false, true},
                        Row{"upper", false, true}}) {
        // The whole folder goes, so that neither spelling of the image's name is left over from
        // the row before.
        std::filesystem::remove_all(dir / "work" / "IXO");
        std::filesystem::create_directories(dir / "work" / "IXO");
        std::filesystem::remove(bmp);
        if (r.preview) testkit::WriteBytes(bmp, std::string(1078 + 512 * 512, 'a'));
        if (r.imageName)
            testkit::WriteBytes(std::string(r.imageName) == "same" ? ImageFile() : dir / "work" / "IXO" / upper,
                                "IXO cut short");
        Open();
        EXPECT_EQ(Info(), "No image");
        EXPECT_EQ(controls.Command_OpenSmoolImage->isVisibleTo(controls.Picture_Main), r.button)
            << (r.imageName ? r.imageName : "no image file") << " preview=" << r.preview;
    }
}

TEST_F(Station, ShownImageTakesItsStoredWindowWidenedAndPlacesTheMarkers) {
    // Every pixel 4995: black in the stored window, a dark grey in the widened one.
    WriteImage(5000, 5005, std::vector<std::uint16_t>(ixo::kPixelCount, 4995));
    Open();
    // The low limit is widened to 4993 while the high one stays 5005, so 4995 lies 2 above the
    // bottom of a range of 12.
    EXPECT_TRUE(AllBytes(S().ViewBuffer1024, 43)) << int(S().ViewBuffer1024[0]);  // 255 · 2 / 12, halves up
    EXPECT_EQ(S().window.DisplayMax, 5005);
    EXPECT_TRUE(controls.Label_InfoFrame->text().isEmpty());
    EXPECT_TRUE(controls.Image_Min->isVisibleTo(&form));
    EXPECT_FALSE(AllBytes(S().ViewBuffer1024, 64));

    WriteImage();  // no stored window
    Open();
    EXPECT_EQ(S().window.DisplayMin, 1000);
    EXPECT_EQ(S().window.DisplayMax, 16000);
    // The strip shows 32 values per pixel: 1000 / 32 = 31.25. The high marker's left edge stands
    // 10 before its value: 16000 / 32 − 10 = 490.
    EXPECT_DOUBLE_EQ(S().markers.minLeft, 31.25);
    EXPECT_DOUBLE_EQ(S().markers.maxLeft, 490);
    EXPECT_EQ(controls.Image_Max->x(), 490);
    // Window is the width, 16000 − 1000, and level the middle, (1000 + 16000) / 2.
    EXPECT_EQ(controls.Image_WinLevelMin->toolTip(), "Window=15000");
    EXPECT_EQ(controls.Image_WinLevelMed->toolTip(), "Level=8500");
    // Lung values (12000 … 13999) are inside the window, air (30000 …) above it: white.
    EXPECT_EQ(*std::max_element(S().ViewBuffer1024.begin(), S().ViewBuffer1024.end()), 255);
}

TEST_F(Station, MarkerReleaseStoresTheWindowUnlessAnotherStationHoldsTheExam) {
    WriteImage();
    Open();
    display->Image_Max_MouseDown(0);
    // Mouse positions come in fifteenths of a pixel. The 600 moves ask for more than the strip
    // has, so the marker runs into its limit.
    for (int i = 0; i < 600; ++i) display->Image_Max_MouseMove(15);  // one pixel each
    display->Image_Max_MouseUp();
    // The marker stops at 1013, and (1013 + 10) × 32 = 32736. The level below is (1000 + 32736) /
    // 2 = 16868.
    EXPECT_EQ(S().window.DisplayMax, 32736);
    EXPECT_EQ(controls.StatusPanel[5]->text().toStdString(), "  Window=31736  Level=16868");
    // IxoGetGravaPrm reads from the file opened last, so the image is opened again before each
    // look at what was stored.
    platform::IxoOpenFile(ImageFile().string(), 0);
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    ASSERT_EQ(platform::IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_EQ(hi, 32736);

    // Bar marker dragged far above the bar: stored as the strip marker shows it.
    Open();
    display->Image_WinLevelMax_MouseDown(0);
    display->Image_WinLevelMax_MouseMove(-15 * 5000);
    display->Image_WinLevelMax_MouseUp();
    platform::IxoOpenFile(ImageFile().string(), 0);
    ASSERT_EQ(platform::IxoGetGravaPrm(lo, hi, mid, res), 1);
    // 33056 is (1023 + 10) × 32: the strip marker stands at 1023, ten pixels beyond the place
    // where its own drag ended.
    EXPECT_EQ(hi, 33056);

    // The whole file is compared, since neither the window nor the blinds may be written while
    // another station has the exam.
    const std::string before = testkit::ReadBytes(ImageFile());
    locked = true;
    Open();
    display->Image_Min_MouseDown(0);
    display->Image_Min_MouseMove(15 * 10);
    display->Image_Min_MouseUp();
    display->СохранитьШторки();
    EXPECT_EQ(testkit::ReadBytes(ImageFile()), before);
}

// The release of a marker would store the window, and on a file without write permission it has to
// give up quietly. Both the bytes and the mode are compared, as lifting the permission to write
// would show in either.
TEST_F(Station, ReadOnlyImageIsOpenedWithoutTouchingItsPermissions) {
    WriteImage();
    ::chmod(ImageFile().c_str(), 0444);
    const std::string before = testkit::ReadBytes(ImageFile());
    Open();
    EXPECT_TRUE(controls.Label_InfoFrame->text().isEmpty());
    display->Image_Min_MouseDown(0);
    display->Image_Min_MouseMove(15 * 20);
    display->Image_Min_MouseUp();
    struct stat st {};
    ASSERT_EQ(::stat(ImageFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(testkit::ReadBytes(ImageFile()), before);
    ::chmod(ImageFile().c_str(), 0644);
}

TEST_F(Station, StoredBlindsAreLimitedAndMissingOnesAreNotCopiedFromTheImageBefore) {
    WriteImage();
    const std::string path = ImageFile().string();
    // The stored 1, 1, 1023, 1023 lie outside the field on all four sides, so each position is
    // brought to its own limit.
    for (auto [key, v] : {std::pair{"Blind1", 1}, {"Blind2", 1}, {"Blind3", 1023}, {"Blind4", 1023}})
        platform::IxoSetDword(path, "Blinds", key, v);
    Open();
    EXPECT_EQ(S().blinds, (BlindPositions{10, 16, 1013, 1008}));
    // The first blind is as wide as the left position, and the fourth begins at the bottom one.
    EXPECT_EQ(controls.Picture_Storka[0]->width(), 10);
    EXPECT_EQ(controls.Picture_Storka[3]->y(), 1008);

    settings.BlindMinLeft = settings.BlindMinTop = 100;
    settings.BlindMaxRight = settings.BlindMaxBottom = 900;
    for (auto [key, v] : {std::pair{"Blind1", 10}, {"Blind2", 16}, {"Blind3", 1013}, {"Blind4", 1008}})
        platform::IxoSetDword(path, "Blinds", key, v);
    Open();
    EXPECT_EQ(S().blinds, (BlindPositions{100, 100, 900, 900}));

    // A second image without blinds: shown with the blinds left on screen, but not written.
    WriteImage();
    Open();
    std::int32_t v = 0;
    // A result of 0 means the key is not in the file: opening the image did not write the blinds
    // of the one before into it.
    EXPECT_EQ(platform::IxoGetDword(path, "Blinds", "Blind1", v), 0);
    // With these two settings on, opening the same image reports that its blinds are missing and
    // then writes those on screen, 100 for the left one.
    settings.XRayBlindFixOff = 1;
    settings.MessageErrorStateBlind = 1;
    boxes.Clear();
    Open();
    ASSERT_EQ(platform::IxoGetDword(path, "Blinds", "Blind1", v), 1);
    EXPECT_EQ(v, 100);
    ASSERT_GE(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Blinds state is not found");
    EXPECT_NE(boxes.shown()[1].text.find(", Code="), std::string::npos);
}

TEST_F(Station, BlindHandleDragNarrowsWithBlindFixAndReleaseStores) {
    WriteImage();
    settings.BlindMinLeft = settings.BlindMinTop = 100;
    settings.BlindMaxRight = settings.BlindMaxBottom = 900;
    display->УстановитьШторкиИсходно();
    Open();
    display->Image_Storka1_MouseDown(0, 0);
    display->Image_Storka1_MouseMove(-15 * 50, -15 * 50);  // beyond the configured field: refused
    // Each move counts from where the handle now stands. The refused move left it at 100, 100, so
    // this one ends at 130, 120.
    display->Image_Storka1_MouseMove(15 * 30, 15 * 20);
    display->Image_Storka1_MouseUp();
    EXPECT_EQ(S().blinds, (BlindPositions{130, 120, 900, 900}));
    std::int32_t v = 0;
    ASSERT_EQ(platform::IxoGetDword(ImageFile().string(), "Blinds", "Blind2", v), 1);
    EXPECT_EQ(v, 120);
    // A double click on one handle puts all four positions back to the configured field, so the
    // drag of handle 1 is undone too.
    display->Image_Storka3_DblClick();
    EXPECT_EQ(S().blinds, (BlindPositions{100, 100, 900, 900}));
}

TEST_F(Station, SlidersRecomputeTheTableAndTheGammaIsKeptInTheRecord) {
    WriteImage();
    Open();
    // Setting a value runs the same handler as a user's drag, so the table and the status line
    // follow at once.
    controls.FlatScrollBar_Contrast->setValue(10);
    EXPECT_EQ(S().DisplayLut[255], 102);
    EXPECT_EQ(controls.StatusPanel[1]->text().toStdString(), "Contrast=40%");
    controls.FlatScrollBar_Contrast->setValue(25);
    // 51 × 5 = 255 is added to each entry, which makes even entry 0 white; the slider goes back to
    // 0 before gamma is tried.
    controls.FlatScrollBar_Brigh->setValue(51);
    EXPECT_EQ(S().DisplayLut[0], 255);
    EXPECT_EQ(controls.StatusPanel[2]->text().toStdString(), "Brightness=200%");
    controls.FlatScrollBar_Brigh->setValue(0);

    controls.FlatScrollBar_Gamma->setValue(80);
    // Position 80 is a gamma of 3.109, or 310.9 %: the record keeps it cut down to 310, while the
    // label rounds it to 311.
    EXPECT_EQ(store.ExamList[0].gammaPercent, "310");
    EXPECT_EQ(controls.Lbl_GammaValue->text(), "311%");
    controls.Check_Negat->setChecked(true);
    EXPECT_EQ(S().DisplayLut[0], 255);
    // The button brings gamma back to 1 but keeps the negative on, so entry 10 is 255 − 10.
    controls.Command_Gamma->click();
    EXPECT_EQ(S().view.ViewGamma, 1.0);
    EXPECT_EQ(S().DisplayLut[10], 245);

    // 15 and 500 end up at the slider's ends, and text that is no number is taken as the neutral
    // position.
    for (const auto& [percent, position] : {std::pair{"100", 50}, {"15", 20}, {"500", 80}, {"xyz", 50}}) {
        store.ExamList[0].gammaPercent = percent;
        display->УстановитьЛифтГамма();
        EXPECT_EQ(controls.FlatScrollBar_Gamma->value(), position) << percent;
    }
}

TEST_F(Station, FullResolutionShowsTheCentreWithConfiguredBlindsAndBack) {
    WriteImage();
    const std::string path = ImageFile().string();
    for (auto [key, v] : {std::pair{"Blind1", 200}, {"Blind2", 200}, {"Blind3", 800}, {"Blind4", 800}})
        platform::IxoSetDword(path, "Blinds", key, v);
    Open();
    // The zoom slider ticks the full-resolution box, and that fills the 2048 view. The window
    // starts in the centre: (2048 − 1024) / 2 = 512.
    controls.FlatScrollBar_Zoom->setValue(1);
    EXPECT_TRUE(controls.Check_BigResolution->isChecked());
    EXPECT_TRUE(S().FullResolutionOn);
    EXPECT_EQ(S().ViewBuffer2048.size(), 2048u * 2048u);
    EXPECT_EQ(S().PanLeft, 512);
    EXPECT_EQ(controls.StatusPanel[3]->text(), "Zoom=2");
    EXPECT_FALSE(controls.Command_Rotate->isEnabled());
    // In full resolution the configured field applies, not the 200 … 800 stored in the image;
    // those return once the box is cleared.
    EXPECT_EQ(S().blinds, (BlindPositions{10, 16, 1013, 1008}));

    S().PanLeft = 700;
    display->ПереоткрытьIXO();
    EXPECT_EQ(S().PanLeft, 700) << "a re-render keeps a moved pan";

    // Leaving full resolution also frees its buffer, four million bytes.
    controls.Check_BigResolution->setChecked(false);
    EXPECT_TRUE(S().ViewBuffer2048.empty());
    EXPECT_EQ(controls.StatusPanel[3]->text(), "Zoom=1");
    EXPECT_EQ(S().blinds, (BlindPositions{200, 200, 800, 800}));
}

TEST_F(Station, PaintChoosesTheViewAndRoundsThePan) {
    S().ViewBuffer2048.assign(2048 * 2048, 0);
    // Each byte tells its column modulo 256, so the pixel painted at the left edge shows which
    // column the pan was rounded to.
    for (int x = 0; x < 2048; ++x) S().ViewBuffer2048[x] = std::uint8_t(x & 0xff);  // bottom row
    S().FullResolutionOn = true;
    // Halves go to the even neighbour: 512.5 becomes 512, which reads 0, and 513.5 becomes 514,
    // which reads 2.
    for (const auto& [pan, column] : {std::pair{512.5f, 512}, {513.5f, 514}}) {
        S().PanLeft = pan;
        S().PanTop = 0;
        display->Picture_Main_Paint();
        // The views keep their bottom row first, so with PanTop at 0 that row is painted as the
        // last line, 1023.
        EXPECT_EQ(qGray(S().picture.pixel(0, 1023)), column & 0xff) << pan;
    }
    S().ViewBuffer512.assign(512 * 512, 200);
    // Full resolution is still on here, so this also settles which of the two views comes first.
    S().SmallPictureShown = true;
    display->Picture_Main_Paint();
    EXPECT_EQ(qGray(S().picture.pixel(1023, 0)), 200) << "the small picture wins, doubled";
}

// Whatever way a paint takes (a view of one grey filled at once, a picture of one colour
// kept on the label, or drawn pixel by pixel), the label shows the shown window of the view
// through the table, top line first.
TEST_F(Station, PaintedPictureIsTheViewThroughTheTableAfterEveryChange) {
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool kept = false;  // the label keeps the pixmap it had
    };
    auto poke = [this](std::vector<std::uint8_t>& view, std::size_t at, std::uint8_t v) { view[at] = v; };
    // The steps build on one another and cannot be reordered: each changes the view, the table or
    // the label as the step before left it.
    const Step steps[] = {
        {"a view of one grey", [&] { S().ViewBuffer1024.assign(1024 * 1024, 64); }},
        {"the same again", [] {}, true},
        {"the table changed", [&] { S().DisplayLut[64] = 10; }},
        {"another picture put on the label", [&] {
             // View and table stay the same in this step, so a paint that compared only those
             // would leave this other picture on the label.
             QImage other(1024, 1024, QImage::Format_RGB32);
             other.fill(qRgb(1, 2, 3));
             controls.Picture_Main->setPixmap(QPixmap::fromImage(other));
         }},
        {"the last byte differs", [&] { poke(S().ViewBuffer1024, 1024 * 1024 - 1, 200); }},
        {"the first byte differs", [&] { S().ViewBuffer1024.assign(1024 * 1024, 64); poke(S().ViewBuffer1024, 0, 7); }},
        {"a line's last byte differs", [&] { S().ViewBuffer1024.assign(1024 * 1024, 64); poke(S().ViewBuffer1024, 1023, 9); }},
        {"one grey once more", [&] { S().ViewBuffer1024.assign(1024 * 1024, 64); }},
        {"full resolution, one grey within the window only", [&] {
             S().ViewBuffer2048.assign(2048 * 2048, 64);
             // The window covers rows and columns 512 … 1535. These two bytes lie just outside it,
             // at row 511 and column 511, and must not keep it from counting as one grey.
             poke(S().ViewBuffer2048, 511 * 2048 + 700, 1);  // the line below the window
             poke(S().ViewBuffer2048, 800 * 2048 + 511, 1);  // left of it
             S().FullResolutionOn = true;
             S().PanLeft = 512;
             S().PanTop = 512;
         },
         true},  // the same picture as before
        {"full resolution, the window's top right byte differs",
         [&] { poke(S().ViewBuffer2048, (512 + 1023) * 2048 + 512 + 1023, 250); }},
    };
    // A reversed table makes a paint that skipped the table visible: 64 has to come out as 191.
    for (std::size_t i = 0; i < 256; ++i) S().DisplayLut[i] = std::uint8_t(255 - i);
    for (const Step& step : steps) {
        step.apply();
        // Qt gives a pixmap a new key when its contents are replaced, so an equal key shows that
        // the label kept the one it had.
        const qint64 before = controls.Picture_Main->pixmap().cacheKey();
        display->Picture_Main_Paint();
        EXPECT_EQ(controls.Picture_Main->pixmap().cacheKey() == before, step.kept) << step.change;
        const bool full = S().FullResolutionOn;
        const int side = full ? 2048 : 1024, x0 = full ? 512 : 0, y0 = full ? 512 : 0;
        const std::vector<std::uint8_t>& view = full ? S().ViewBuffer2048 : S().ViewBuffer1024;
        const QImage shown = controls.Picture_Main->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(1024, 1024)) << step.change;
        int wrong = 0;
        for (int py = 0; py < 1024; ++py)
            for (int px = 0; px < 1024; ++px) {
                // The picture's top line, py = 0, is the window's highest row, y0 + 1023, because
                // the view starts with its bottom row.
                const std::uint8_t v = view[std::size_t(y0 + 1023 - py) * std::size_t(side) + std::size_t(x0 + px)];
                const int g = S().DisplayLut[v];
                // Wrong pixels are counted and checked once, so that a bad paint gives one failure
                // and not a million.
                wrong += shown.pixel(px, py) != qRgb(g, g, g);
            }
        EXPECT_EQ(wrong, 0) << step.change;
        EXPECT_EQ(S().picture.pixel(0, 0), shown.pixel(0, 0)) << step.change;
    }
}

TEST_F(Station, StructureFilterWithoutImageStaysOffAndObjectSelectionFills) {
    WriteImage();
    Open();
    // The record now says that no image was taken, so the filter box has to clear itself again.
    store.ExamList[0].imageTaken = 0;
    controls.Check_HFFrame->setChecked(true);
    EXPECT_FALSE(controls.Check_HFFrame->isChecked());

    controls.HScroll_Binarization->setValue(200);
    controls.HScroll_Binarization1->setValue(500);
    controls.Option_WC_Binarization->setChecked(true);
    // The sliders run four values to a table entry: 200 / 4 = 50 and 500 / 4 = 125, both ends
    // filled. Entries 49 and 126 keep their own values.
    display->Command_OnBinarization_Click();
    EXPECT_EQ(S().DisplayLut[49], 49);
    EXPECT_EQ(S().DisplayLut[50], 255);
    EXPECT_EQ(S().DisplayLut[125], 255);
    EXPECT_EQ(S().DisplayLut[126], 126);
    // Joining the two sliders remembers the distance between them, 500 − 200.
    controls.Check_Zusamm->click();
    EXPECT_EQ(S().ThresholdGap, 300);
    // Entry 100 lies inside the filled range, so its own value shows that the table was computed
    // anew.
    controls.Command_RestorePalBin->click();
    EXPECT_EQ(S().DisplayLut[100], 100);
}

TEST_F(Station, PreviewIsShownAndTheImageRebuiltOnlyWhenAsked) {
    std::string bmp(1078, 'h');
    // 251 has no common factor with 512, so a shifted start or a wrong row length would change the
    // bytes compared below. The bytes in front are all 'h', which would show up if they were taken
    // as pixels.
    for (int i = 0; i < 512 * 512; ++i) bmp.push_back(char(i % 251));
    testkit::WriteBytes(dir / "work" / "BMP" / ("m" + std::string(kId) + ".bmp"), bmp);
    std::string damaged(9000000, '\0');
    // 9000000 − 2048 × 2048 × 2 = 611392 is where the last stretch begins that the rebuild takes
    // as the pixels.
    for (std::size_t i = 611392; i < damaged.size(); i += 2) damaged[i] = char(0x30);  // value 12336
    testkit::WriteBytes(ImageFile(), damaged);

    Open();
    EXPECT_EQ(Info(), "No image");
    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    boxes.Answer(MsgResult::No);
    display->Command_OpenSmoolImage_Click();
    EXPECT_TRUE(S().SmallPictureShown);
    EXPECT_EQ(S().ViewBuffer512[1], 1);
    EXPECT_EQ(S().ViewBuffer512[300], 300 % 251);
    // After a No the preview is shown, but the damaged file keeps every byte.
    EXPECT_EQ(testkit::ReadBytes(ImageFile()), damaged);

    boxes.Answer(MsgResult::Yes);
    display->Command_OpenSmoolImage_Click();
    EXPECT_FALSE(S().SmallPictureShown);
    // The rebuilt file is a header of 1024 bytes and the pixels; what lay in front of them in the
    // damaged file is gone.
    EXPECT_EQ(std::filesystem::file_size(ImageFile()), 1024 + ixo::kPixelBytes);
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    platform::IxoOpenFile(ImageFile().string(), 0);
    ASSERT_EQ(platform::IxoGetGravaPrm(lo, hi, mid, res), 1);
    // The rebuilt image carries the window 1000 … 16000, the same as an image shown without a
    // stored one.
    EXPECT_EQ(lo, 1000);
    EXPECT_EQ(hi, 16000);
    EXPECT_TRUE(controls.SSTab1->isEnabled());
}

TEST_F(Station, AutomaticWindowCutsTheAirOffThePhantom) {
    WriteImage();
    // The image is never shown here: the file is opened for writing directly, and the window found
    // is stored in it without a view.
    ASSERT_EQ(platform::IxoOpenFile(ImageFile().string(), 1), 1);
    display->ОтсечьВоздухАвтоматически();
    std::int32_t lo = 0, hi = 0, mid = 0, res = 0;
    ASSERT_EQ(platform::IxoGetGravaPrm(lo, hi, mid, res), 1);
    EXPECT_GE(lo, 2000);
    EXPECT_LT(lo, hi);
    // The phantom's air begins at 30000, so a top below that has left it out.
    EXPECT_LT(hi, 30000) << "the direct exposure lies above the window";
    std::int32_t minimum = -1;
    display->НайтиМинимум(minimum);
    EXPECT_EQ(minimum, *std::min_element(PhantomPixels().begin(), PhantomPixels().end()));
}

TEST_F(Station, ReloadWithoutTheFilterKeepsTheOpeningRotation) {
    WriteImage();
    display.reset();
    // Set before the display is built again, so that every image opens with rotation 1.
    neighbours.ImageOrOrganRotation = [](const std::string&, std::int32_t, std::int32_t) { return 1; };
    display = std::make_unique<MainDisplay>(ctx, settings, store, controls, neighbours);
    // The new display starts with a state of its own, so the table and the blinds are prepared
    // again as in the fixture.
    display->ПодготовитьПалитру();
    display->УстановитьШторкиИсходно();
    Open();
    // A copy, because the buffer is written over by each rendering that follows.
    const std::vector<std::uint8_t> opened = S().ViewBuffer1024;
    controls.Check_HFFrame->setChecked(true);
    EXPECT_NE(S().ViewBuffer1024, opened) << "the filter changes the view";
    controls.Command_UndoPalRent->click();  // clears the filter, then rebuilds the view
    EXPECT_FALSE(controls.Check_HFFrame->isChecked());
    EXPECT_EQ(S().ViewBuffer1024, opened);
    // The same return by the other way, clearing the box itself; both ways have to apply the
    // opening rotation again.
    controls.Check_HFFrame->setChecked(true);
    controls.Check_HFFrame->setChecked(false);
    EXPECT_EQ(S().ViewBuffer1024, opened);
}

TEST_F(Station, DataVolumeWarnsNearAndOnceOverTheCriticalSize) {
    // Replaces the fixture's language file with the texts that the volume display uses.
    testkit::WriteBytes(
        dir / "app" / "Lang" / "Form_Main.Rus",
        "[Captions]\r\nCaption1006=Exams\r\n[Messages]\r\nString1059=Nearly full\r\nString1051=Full\r\n");
    std::filesystem::create_directories(dir / "work" / "Dat");
    testkit::WriteBytes(dir / "work" / "Dat" / "a", std::string(100000, 'x'));
    settings.ConsoleCur = 1;
    // With a cluster size of 0 just the bytes count, so the volume is exactly the 100000 of the
    // critical size: near it, but not over.
    settings.ClusterDataSize = 0;
    settings.ArchiveCriticalSize = 100000 * platform::kCurrencyScale;  // bytes as a currency value
    settings.ArchiveWarningSize = 50000 * platform::kCurrencyScale;
    display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    EXPECT_EQ(controls.Label_ExamInList->text(), "Exams 1");
    EXPECT_EQ(controls.Label_CriticalSizeValue->text(), "0.1 Mb");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Nearly full");
    // One byte more goes over the critical size, which adds the second message and switches the
    // exposure button off.
    testkit::WriteBytes(dir / "work" / "Dat" / "b", "y");
    boxes.Clear();
    display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "Full");
    EXPECT_FALSE(controls.Command_XRay->isEnabled());
    EXPECT_NE(controls.Label_DataSize->styleSheet().indexOf("red"), -1);
    boxes.Clear();
    display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    EXPECT_TRUE(boxes.shown().empty()) << "given once; the near warning needs the buttons enabled";

    settings.ConsoleCur = 2;
    // The limit is shown as set, to the byte: no single-precision rounding.
    settings.ArchiveCriticalSize = 123456789 * platform::kCurrencyScale;
    display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    EXPECT_EQ(controls.Label_DataSizeValue->text(), "No data");
    EXPECT_EQ(controls.Label_CriticalSizeValue->text(), "123.456789 Mb");
}

TEST_F(Station, ToolTabsFollowTheRoleTheSideMarkersAndAMissingImage) {
    bool frames = true;
    neighbours.FrameXRayMessEnabled = [&](bool on) { frames = on; };
    // Built again so that the display has the neighbour call set above.
    display = std::make_unique<MainDisplay>(ctx, settings, store, controls, neighbours);
    display->ПодготовитьПалитру();
    list->SetText(0, 1, "");
    Open();
    EXPECT_EQ(Info(), "Not exposed");
    controls.SSTab1->setCurrentIndex(1);  // runs the click handler
    EXPECT_EQ(controls.SSTab1->currentIndex(), 1);
    EXPECT_FALSE(frames) << "no image: the measurement frame is off";
    EXPECT_FALSE(controls.Command_MedicalDisc->isVisibleTo(&form));

    controls.SSTab1->setCurrentIndex(0);
    controls.Lbl_Pict_LM->show();
    controls.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(controls.SSTab1->currentIndex(), 0) << "a side marker being placed keeps the first tab";
    // Hidden again, so that the refusal below comes from the role and not from the marker.
    controls.Lbl_Pict_LM->hide();

    settings.UserMode = 3;
    settings.TabAnalyseAssEnabled = 0;
    controls.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(controls.SSTab1->currentIndex(), 0) << "the assistant keeps the first tab";
    // The disc button belongs to the first tab: it was hidden while the second was open, and is
    // there again because the change was refused.
    EXPECT_TRUE(controls.Command_MedicalDisc->isVisibleTo(&form));
}

}  // namespace
}  // namespace display

namespace display {
namespace {

// Not a test: pictures of the phantom exam's view for a person to look at, at two windows
// and in the negative. Run by hand (under Xvfb or offscreen):
// workstation_display_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*';
// the pictures go to $XR_SCREENSHOT_DIR (default /tmp).
TEST_F(Station, DISABLED_Screenshot) {
    const char* dirEnv = std::getenv("XR_SCREENSHOT_DIR");
    const std::filesystem::path out = dirEnv ? dirEnv : "/tmp";
    struct Shot {
        const char* name;
        std::int32_t low, high;
        bool negative;
    };
    for (const Shot s :
         {Shot{"display_window_default", 0, 0, false}, Shot{"display_window_lung", 11500, 14500, false},
          Shot{"display_window_lung_negative", 11500, 14500, true}}) {
        WriteImage(s.low, s.high);
        Open();
        // All shots use one display, so the negative is set for each, also to switch it off.
        controls.Check_Negat->setChecked(s.negative);
        // Lets pending paint and layout events run before the controls are grabbed.
        QApplication::processEvents();
        // Leaves room beside and below the 1024 × 1024 picture for the level bar and the histogram
        // strip, both placed from 1032.
        QImage shot(1060, 1060, QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter p(&shot);
        p.drawPixmap(0, 0, controls.Picture_Main->grab());
        p.drawPixmap(1032, 0, controls.Picture_WinLevel->grab());
        p.drawPixmap(0, 1032, controls.Picture_Hist->grab());
        // The painter has to let go of the image before it is saved.
        p.end();
        const auto file = out / (std::string(s.name) + ".png");
        EXPECT_TRUE(shot.save(QString::fromStdString(file.string())));
        std::printf("%s\n", file.c_str());
    }
}

}  // namespace
}  // namespace display
