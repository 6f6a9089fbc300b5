// The measurements on the real main window of an installed program folder: the mode
// buttons, the clicks on the picture and what they write at the report's caret, the pan of
// the full-resolution view, the drop into the report, the object selection's thresholds,
// and the groups' texts and pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <regex>

#include "core/control_text.h"
#include "core/settings_reading.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "platform/ui/rich_text_caret.h"
#include "testkit/screen_shot.h"
#include "testkit/temp_dir.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/shell/tests/installed_station.h"

namespace imagetools {
namespace {

namespace fs = std::filesystem;
using shell_test::InstalledStation;

// The main window on three examinations with images, the last one shown and calibrated
// (5400 pixels per metre), the measurement settings read as the start reads them.
struct Station {
    // The order matters: settings, examination list and the images' resolution are in place before
    // the main window is loaded, because the window shows an examination at once and the tests
    // expect its calibration to be known.
    explicit Station(const std::string& lang = "Eng", std::int32_t resolution = 5400, int userMode = 1,
                     int readOnly = 0)
        : st(lang) {
        // The image library is called through free functions without a handle, so its state is
        // shared by the tests in this process; it is reset before use, after the images are
        // written to, and again in the destructor.
        platform::ixo::ResetIxoLibrary();
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.UserMode = userMode;
        st.ws.settings.ReadOnlyMode = readOnly;
        st.ws.settings.TabAnalyseAssEnabled = 1;  // as the start reads a settings file without it
        // Must precede the loop below, which walks over the image files in the IXO folder.
        st.WriteExposedList(3);
        for (const auto& image : fs::directory_iterator(st.Work() / "IXO")) {
            EXPECT_EQ(platform::IxoOpenFile(image.path().string(), 1), 1);
            // The call names no file and so relies on the open just before it. The last argument
            // is the resolution that the view later reports as ImageResolution; 0 makes the
            // examination uncalibrated.
            EXPECT_EQ(platform::IxoSetGravaPrm(1000, 16000, 8000, resolution), 1);
        }
        platform::ixo::ResetIxoLibrary();
        core::ValidateMeasurementSection(st.ws.ctx, st.ws.settings);
        w = st.LoadMainWindow();
        EXPECT_TRUE(w) << st.Shown();
        // The measurement controls sit on tab 1; leaving that tab closes their frames.
        w->SSTab1->setCurrentIndex(1);
    }
    ~Station() { platform::ixo::ResetIxoLibrary(); }
    Measurements& m() { return *st.ws.measurements; }
    const MeasurementControls& c() { return m().controls(); }
    display::DisplayState& view() { return st.ws.mainDisplay->state(); }
    QWidget* picture() { return w->Picture_Main; }
    std::string Report() const { return w->RichTextBox_Report->toPlainText().toStdString(); }
    int Pictures() const { return platform::ui::RichTextCaret(*w->RichTextBox_Report).PictureCount(); }
    // Sends the event straight to the picture, so its handler has finished when this returns. As
    // in Qt, a release reports no button as held and a move names no button of its own. A move
    // sent through here does report the given button, the left by default, as held.
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, at, picture()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, mods);
        QApplication::sendEvent(picture(), &e);
    }
    // Press and release only; a double click has to be sent separately by the test.
    void Click(QPointF at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, button, mods);
        Mouse(QEvent::MouseButtonRelease, at, button, mods);
    }
    // A polygon of three corners closed by a double click: 27.x cm² at this calibration.
    void MeasureArea() {
        // The right triangle with legs of 200 covers about 20000 view pixels, or 80000 image
        // pixels; divided by 2916 per cm² this makes about 27.4. The double click falls on the
        // third corner, which was already clicked.
        c().Option_MessPlatz->click();
        Click({200, 700});
        Click({400, 700});
        Mouse(QEvent::MouseButtonPress, {400, 900});
        Mouse(QEvent::MouseButtonRelease, {400, 900});
        Mouse(QEvent::MouseButtonDblClick, {400, 900});
    }
    std::uint8_t ViewAt(int column, int line) { return view().ViewBuffer1024[std::size_t(1023 - line) * 1024 + std::size_t(column)]; }

    InstalledStation st;
    // Declared after st so that it is destroyed first, while the workstation it works on still
    // exists.
    std::unique_ptr<shell::Form_Main> w;
};

TEST(MeasurementsWindow, DistanceAngleProfileAndAreaAtTheCaret) {
    Station s;
    ASSERT_EQ(s.view().window.ImageResolution, 5400);
    ASSERT_TRUE(s.c().Option_OffXRayMess->isChecked());
    QTextEdit& report = *s.w->RichTextBox_Report;
    report.clear();

    s.c().Option_MessDist->click();
    // A click is moved by 2 on both axes before it is marked: (102, 502) puts the cross's centre
    // at (100, 500), the pixel looked at below. The length is not affected, as both ends move
    // alike.
    s.Click({102, 502});
    EXPECT_EQ(s.m().MeasureStep(), 1);
    s.Mouse(QEvent::MouseMove, {150, 520});  // the rubber line over the marked picture
    s.Click({202, 502});
    EXPECT_EQ(s.Report(), " 3.7 cm ");
    EXPECT_TRUE(s.ViewAt(100, 500) == 0 || s.ViewAt(100, 500) == 255);  // the cross
    EXPECT_TRUE(fs::exists(s.st.App() / "Temp" / "MyPictE.bmp"));

    report.clear();
    s.c().Option_MessAngle->click();
    // Two clicks make a line, four make an angle: a level line and one falling by 100 over 100
    // pixels meet at 45 degrees. After the fourth click the step is back at 0, ready for the next
    // angle.
    for (QPointF p : {QPointF(302, 302), {402, 302}, {302, 402}, {402, 502}}) s.Click(p);
    EXPECT_EQ(s.m().AngleStep(), 0);
    ASSERT_EQ(s.Report(), " 45 (135) o ");
    QTextCursor mark(report.document());
    // Counting from 0, the "o" of " 45 (135) o " is character 10, so the selection from 10 to 11
    // covers it alone.
    mark.setPosition(10);
    mark.setPosition(11, QTextCursor::KeepAnchor);
    EXPECT_EQ(mark.charFormat().intProperty(platform::ui::kCharOffsetTwips), 50);  // the raised "o"
    // Without a selection the format is that of the character before the cursor, here the closing
    // space; the raising must end with the "o" so that text typed afterwards is level.
    mark.setPosition(12);
    EXPECT_EQ(mark.charFormat().intProperty(platform::ui::kCharOffsetTwips), 0);

    report.clear();
    s.c().Option_MessColor->click();
    // Two clicks on one line make a profile, which enters the report as a picture and not as text.
    s.Click({102, 602});
    s.Click({402, 602});
    EXPECT_EQ(s.Pictures(), 1);
    const QImage chart(QString::fromStdString((s.st.App() / "Temp" / "Profile.bmp").string()));
    EXPECT_EQ(chart.size(), QSize(512, 200));

    report.clear();
    s.MeasureArea();
    EXPECT_FALSE(s.m().PolygonOpen());
    const std::string area = s.Report();
    // The report writes the square as a separate 2, and the plus-minus sign as an underlined plus,
    // which is checked next.
    EXPECT_TRUE(std::regex_match(area, std::regex(R"( 27\.\d cm 2 , o\.d\.=\d+\+\d+ )"))) << area;
    // The text up to the plus is plain ASCII, so the byte index found in the string is also the
    // position in the document.
    const int plus = int(area.find('+'));
    mark.setPosition(plus);
    mark.setPosition(plus + 1, QTextCursor::KeepAnchor);
    EXPECT_TRUE(mark.charFormat().fontUnderline());
    // The fill is red on the picture.
    const QImage shown = s.w->Picture_Main->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(300, 760), QColor(255, 0, 0));
    EXPECT_EQ(s.st.EmptyBoxes(), 0);
}

// A result goes into the report only where the report is saved when the examination is
// left; elsewhere (the assistant's station, a read-only station) it shows in the status
// bar and the report stays as it was, so nothing looks kept that is lost at the next
// selection.
TEST(MeasurementsWindow, ResultsGoIntoTheReportOnlyWhereTheReportIsSaved) {
    // Modes 1 and 2 keep results, mode 3 does not, and the read-only setting takes the right away
    // from mode 2 as well.
    struct Case {
        const char* station;
        int userMode, readOnly;
        bool kept;
    } cases[] = {{"assistant and physician", 1, 0, true},
                 {"physician", 2, 0, true},
                 {"assistant", 3, 0, false},
                 {"read-only physician", 2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        Station s("Eng", 5400, c.userMode, c.readOnly);
        ASSERT_TRUE(s.w);
        shell::Workstation& ws = s.st.ws;
        const std::string shown = core::TrimAtControl(ws.store.ShownExamId);
        ASSERT_FALSE(shown.empty());
        // Taken before measuring, because the report of the shown examination need not be empty.
        const std::string before = s.Report();
        QLabel* panel = s.w->StatusBar1->findChild<QLabel*>("StatusBar1_Panel7");
        ASSERT_TRUE(panel);

        s.c().Option_MessDist->click();
        s.Click({102, 502});
        s.Click({202, 502});
        // Measured after the distance, so the status panel is expected to show the area, the later
        // result, and not the length.
        s.MeasureArea();
        EXPECT_EQ(s.Report().find("3.7 cm") != std::string::npos, c.kept) << s.Report();
        if (c.kept) {
            EXPECT_TRUE(panel->text().isEmpty());
        } else {
            EXPECT_EQ(s.Report(), before);
            // The status bar can hold the real signs ² and ±, unlike the report text. Both sides
            // are UTF-8, and the expression compares these signs byte by byte.
            EXPECT_TRUE(std::regex_match(panel->text().toStdString(),
                                         std::regex("  27\\.\\d cm\u00b2, o\\.d\\.=\\d+\u00b1\\d+")))
                << panel->text().toStdString();
        }

        // Another examination, and back: what the report showed is what its file holds.
        const int other = ws.book->FindRowById(ws.store.ExamList[0].ExamId);
        // Going to another examination is what saves the report, so the file can be read only
        // after this click. It must also empty the panel, or a result would seem to belong to the
        // newly shown examination.
        ws.book->ListView_Exam_ItemClick(other);
        ASSERT_NE(core::TrimAtControl(ws.store.ShownExamId), shown);
        EXPECT_TRUE(panel->text().isEmpty()) << "a result of the examination left";
        const std::string file = testkit::ReadBytes(s.st.Work() / "RTF" / (shown + ".rtf"));
        EXPECT_EQ(file.find("3.7 cm") != std::string::npos, c.kept);
        // Coming back loads the report from its file, which shows that a kept result survives the
        // round trip and that a result shown only in the status bar does not appear.
        ws.book->ListView_Exam_ItemClick(ws.book->FindRowById(shown));
        EXPECT_EQ(s.Report().find("3.7 cm") != std::string::npos, c.kept) << s.Report();
    }
}

// Resolution 0 selects the fixed scale of 5.4 pixels per mm: 100 view pixels are 200 image pixels,
// 3.7 cm, shown as the whole number 4.
TEST(MeasurementsWindow, UncalibratedLengthsAndFullResolution) {
    Station s("Eng", 0);
    QTextEdit& report = *s.w->RichTextBox_Report;
    report.clear();
    s.c().Option_MessDist->click();
    s.Click({102, 502});
    s.Click({202, 502});
    EXPECT_EQ(s.Report(), " 4 sm ");

    // Full resolution: image pixels, the cross in the full buffer, no profile.
    s.st.ws.displayControls.Check_BigResolution->setChecked(true);
    ASSERT_TRUE(s.view().FullResolutionOn);
    report.clear();
    s.Click({102, 502});  // the switch asked for a new first point
    // In this view clicks are image pixels and are not doubled: 54 / 5.4 / 10 = 1.
    s.Click({156, 502});
    EXPECT_EQ(s.Report(), " 1 sm ");
    s.c().Option_MessColor->click();
    s.Click({102, 602});
    s.Click({402, 602});
    // Both clicks are taken, but the profile is refused with a message and no picture is inserted.
    EXPECT_EQ(s.Pictures(), 0);
    EXPECT_NE(s.st.Shown().find("reduced view only"), std::string::npos) << s.st.Shown();

    // A text label is not placed in this view.
    s.c().Option_OffXRayMess->click();
    s.w->Check_Text->setChecked(true);
    s.Click({300, 300});
    EXPECT_TRUE(s.w->Lbl_Text->isHidden());
}

TEST(MeasurementsWindow, ClicksAtTheEdgesAndTheStepsAcrossModes) {
    Station s;
    // The cross is drawn white: shown as the values are, the edge it is looked for on is dark.
    s.st.ws.displayControls.Check_Negat->setChecked(false);
    QTextEdit& report = *s.w->RichTextBox_Report;
    report.clear();
    s.c().Option_MessDist->click();
    // Clicks at columns 3 and 1020 are too near the edge and must not count as points. Column 4 is
    // the first accepted on the left: moved by 2, its centre lies at 2 and the arm just reaches
    // column 0.
    s.Click({3, 500});
    s.Click({1020, 500});
    EXPECT_EQ(s.m().MeasureStep(), 0);
    // Read before the click, since the test can only tell that the pixel changed, whatever the
    // image holds there.
    const std::uint8_t before = s.ViewAt(4, 498);
    s.Click({4, 500});
    EXPECT_EQ(s.m().MeasureStep(), 1);
    EXPECT_NE(s.ViewAt(4, 498), before);  // the cross's arm at 2 + 2

    // The first point of a distance is completed by a profile click.
    s.c().Option_MessColor->click();
    // Distance and profile share one step counter. The mode at the second click decides the
    // result, so the point set in distance mode ends here as a profile.
    s.Click({302, 500});
    EXPECT_EQ(s.m().MeasureStep(), 0);
    EXPECT_EQ(s.Pictures(), 1);

    // A new examination: the angle's click uses the restart, the pending distance stays.
    s.c().Option_MessDist->click();
    // Leaves the distance at step 1 on purpose. The new examination then raises ToolViewReset,
    // which the first measuring click consumes, in whichever mode it comes; as that is an angle
    // click, only the angle starts anew.
    s.Click({102, 102});
    s.st.ws.book->SelectRow(1);
    s.st.ws.book->ListView_Exam_ItemClick(1);
    ASSERT_TRUE(s.view().ToolViewReset);
    s.c().Option_MessAngle->click();
    s.Click({302, 302});
    EXPECT_EQ(s.m().AngleStep(), 1);
    EXPECT_FALSE(s.view().ToolViewReset);
    // Loading the examination may have filled the report; emptied here, it can only hold text
    // again if the distance was completed by its second click.
    report.clear();
    s.c().Option_MessDist->click();
    s.Click({202, 102});
    EXPECT_EQ(s.m().MeasureStep(), 0);
    EXPECT_FALSE(s.Report().empty());

    // The grey readout of the profile mode: 0 near the edge.
    s.c().Option_MessColor->click();
    // Near the edge the readout shows a fixed 0 instead of a pixel's value.
    s.Mouse(QEvent::MouseMove, {5, 500});
    EXPECT_EQ(s.st.ws.displayControls.StatusPanel[4]->text(), "  Gray=0");
    s.Mouse(QEvent::MouseMove, {500, 500});
    EXPECT_NE(s.st.ws.displayControls.StatusPanel[4]->text(), "  Gray=0");
    // The position shown is the pointer's own, without the shift of 2 that the marks get.
    EXPECT_EQ(s.st.ws.displayControls.StatusPanel[5]->text(), "  X=500      Y=500");
}

TEST(MeasurementsWindow, ProfileTestDrawsAndTheDistanceStillMeasures) {
    Station s;
    s.st.ws.settings.ProfileTest = 1;
    s.st.ws.settings.ProfileTestSum = 1;
    s.c().Option_MessDist->click();
    // A copy of the view taken before the click; the cross alone can change at most nine pixels,
    // so a higher count proves that the test profile was drawn as well.
    const std::vector<std::uint8_t> before = s.view().ViewBuffer1024;
    s.Click({102, 502});
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != s.view().ViewBuffer1024[i];
    EXPECT_GT(changed, 9u);  // more than the cross: the test profile of line 502
    EXPECT_EQ(s.m().MeasureStep(), 1);
}

TEST(MeasurementsWindow, PanStopsOnOneAxisAtTheBufferEdge) {
    Station s;
    s.st.ws.displayControls.Check_BigResolution->setChecked(true);
    // The start offsets are set directly so that the expected ones can be worked out. Dragging 200
    // to the left adds 200 to PanLeft, giving 300; dragging 150 down adds 150 to PanTop, giving
    // 250.
    s.view().PanLeft = 100;
    s.view().PanTop = 100;
    s.Mouse(QEvent::MouseButtonPress, {500, 500}, Qt::RightButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 650), s.picture()->mapToGlobal(QPointF(300, 650)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(s.picture(), &move);
    EXPECT_EQ(s.view().PanLeft, 300);
    EXPECT_EQ(s.view().PanTop, 250);
    // The column would become 100 + 1200 = 1300. That axis keeps its last value instead of moving
    // up to the limit, while the other still follows the mouse: 100 + 200 = 300.
    QMouseEvent past(QEvent::MouseMove, QPointF(-700, 700), s.picture()->mapToGlobal(QPointF(-700, 700)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(s.picture(), &past);
    EXPECT_EQ(s.view().PanLeft, 300);  // 1300 lies past the buffer
    EXPECT_EQ(s.view().PanTop, 300);
    s.Mouse(QEvent::MouseButtonRelease, {500, 700}, Qt::RightButton);
}

TEST(MeasurementsWindow, PolygonRefusals) {
    Station s;
    s.c().Option_MessPlatz->click();
    // Clicks each corner, then sends the double click that closes the polygon on the last one.
    auto polygon = [&](std::initializer_list<QPointF> vertices) {
        for (QPointF p : vertices) s.Click(p);
        s.Mouse(QEvent::MouseButtonDblClick, *(vertices.end() - 1));
    };
    s.w->RichTextBox_Report->clear();
    // A corner at (0, 0) gets its own message, separate from the numbered error for a corner
    // outside the picture.
    polygon({{0, 0}, {600, 100}, {500, 600}});
    EXPECT_NE(s.st.Shown().find("top left corner"), std::string::npos) << s.st.Shown();
    // Columns run from 0 to 1023, so 1024 is the first one outside. Neither refusal may write to
    // the report.
    polygon({{100, 100}, {1024, 100}, {500, 600}});
    EXPECT_NE(s.st.Shown().find("Error polygon 10011"), std::string::npos);
    EXPECT_EQ(s.Report(), "");

    // At most 499 clicked vertices.
    for (int i = 0; i < 500; ++i) s.Click({100.0 + i, 100.0 + (i % 2) * 50});
    // The count is of coordinates, two for each corner: 499 · 2 = 998. The 500th click is refused
    // with a message and leaves the count as it was.
    EXPECT_EQ(s.m().PolygonPointCount(), 998);
    EXPECT_NE(s.st.Shown().find("at most 499 points"), std::string::npos);
    // The closing double click may still add its point when the limit is reached, which brings the
    // count to 1000.
    s.Mouse(QEvent::MouseButtonDblClick, {599, 150});
    EXPECT_EQ(s.m().PolygonPointCount(), 1000);
}

TEST(MeasurementsWindow, ShiftDragPutsThePictureIntoTheReport) {
    Station s;
    s.w->RichTextBox_Report->clear();
    // Shift at the press turns the left button from measuring to dragging the picture.
    s.Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::ShiftModifier);
    QMouseEvent away(QEvent::MouseMove, QPointF(1060, 300), s.picture()->mapToGlobal(QPointF(1060, 300)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(s.picture(), &away);
    // Positions are relative to the picture, which is 1024 wide: (1060, 300) is outside it but not
    // yet over the report, so the cursor forbids a drop there; (1200, 600) is over the report.
    EXPECT_EQ(s.picture()->cursor().shape(), Qt::ForbiddenCursor);
    QMouseEvent over(QEvent::MouseMove, QPointF(1200, 600), s.picture()->mapToGlobal(QPointF(1200, 600)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(s.picture(), &over);
    EXPECT_NE(s.picture()->cursor().shape(), Qt::ForbiddenCursor);
    s.Mouse(QEvent::MouseButtonRelease, {1200, 600}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(s.Pictures(), 1);
    EXPECT_TRUE(fs::exists(s.st.App() / "Temp" / "temp.bmp"));
    // Released elsewhere: nothing.
    s.Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::ShiftModifier);
    // Ends over the picture itself, so the count must stay at the one picture dropped before.
    s.Mouse(QEvent::MouseButtonRelease, {700, 300}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(s.Pictures(), 1);
}

TEST(MeasurementsWindow, CtrlQSelectsTheNextExamWithoutDescription) {
    Station s;
    s.st.ws.book->SelectRow(0);
    s.st.ws.book->ListView_Exam_ItemClick(0);
    // Ctrl+Q carries character 17 as its text, as a real key press would. It is sent to the
    // picture, so the shortcut must work while the picture has the focus.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QString(QChar(17)));
    QApplication::sendEvent(s.picture(), &key);
    EXPECT_EQ(s.w->ListView_Exam->CurrentRow(), 1);
}

TEST(MeasurementsWindow, ObjectSelectionThresholdsPaintTheTableAlone) {
    Station s;
    // The unpainted table, against which each later state is compared.
    const display::LutArray plain = s.view().DisplayLut;
    const std::vector<std::uint8_t> viewBefore = s.view().ViewBuffer1024;
    s.c().Option_Binarization->click();
    const MeasurementControls& c = s.c();
    EXPECT_TRUE(c.Frame_Binarization->isVisible());
    // The frame takes the very place of the measurement modes' frame, which is why only one of the
    // two may be visible.
    EXPECT_EQ(c.Frame_Binarization->geometry(), QRect(4, 2, 419, 172));
    EXPECT_FALSE(c.Frame_XRayMess->isVisible());
    EXPECT_EQ(c.HScroll_Binarization->pageStep(), 100);
    EXPECT_EQ(c.HScroll_Binarization->value(), 0);
    EXPECT_EQ(c.HScroll_Binarization1->value(), 0);
    c.Option_WC_Binarization->click();

    // The slider value divided by 4, without remainder, gives the table entry: 40 and 103 paint
    // entries 10 to 25, and 1000 ends at entry 250. Both ends are included, so 0 and 0 still paint
    // entry 0, while a lower limit above the upper paints nothing.
    struct Case {
        int low, high, first, last;  // painted entries; none when last < first
    } cases[] = {{0, 0, 0, 0}, {300, 200, 1, 0}, {0, 1000, 0, 250}, {0, 3, 0, 0}, {40, 103, 10, 25}};
    for (const Case& k : cases) {
        c.HScroll_Binarization->setValue(k.low);
        c.HScroll_Binarization1->setValue(k.high);
        // The whole table is checked for each case, so entries painted by the case before must
        // have gone back to their plain values.
        for (int e = 0; e < 256; ++e) {
            const bool painted = e >= k.first && e <= k.last;
            EXPECT_EQ(s.view().DisplayLut[std::size_t(e)], painted ? 255 : plain[std::size_t(e)])
                << k.low << "/" << k.high << " entry " << e;
        }
    }
    EXPECT_EQ(c.Label_Binarization1->text(), "40");
    EXPECT_EQ(c.Label_Binarization2->text(), "103");
    EXPECT_EQ(s.view().ViewBuffer1024, viewBefore);  // the view itself is never painted

    // Linked: the gap of the click is kept while the other slider stays in range.
    c.HScroll_Binarization->setValue(100);
    // Both sliders are set before the link is switched on, because the gap, here 300, is taken at
    // that click.
    c.HScroll_Binarization1->setValue(400);
    c.Check_Zusamm->click();
    ASSERT_TRUE(c.Check_Zusamm->isChecked());
    // 750 would need 1050, so the other slider stays at 950. At 600 it goes to 900, which shows
    // that the gap is still 300 and was not replaced by the 200 that lay between them meanwhile.
    for (const auto& [low, high] : {std::pair{650, 950}, {750, 950}, {600, 900}}) {
        c.HScroll_Binarization->setValue(low);
        EXPECT_EQ(c.HScroll_Binarization1->value(), high) << low;
        EXPECT_EQ(c.Label_Binarization2->text().toInt(), high) << low;
    }
    c.Check_Zusamm->click();  // off
    // With the link off the sliders move freely, so the lower can be put above the upper and a
    // negative gap be taken.
    c.HScroll_Binarization->setValue(500);
    c.HScroll_Binarization1->setValue(200);
    c.Check_Zusamm->click();  // on, gap -300
    c.HScroll_Binarization1->setValue(300);
    // Moving the upper slider subtracts the gap: 300 − (−300) = 600.
    EXPECT_EQ(c.HScroll_Binarization->value(), 600);

    // Closing keeps the painting; the restore button removes it.
    c.Check_Zusamm->click();
    // 0 to 400 paints entries 0 to 100, so entry 50 can show below whether the painting outlives
    // the closing.
    c.HScroll_Binarization->setValue(0);
    c.HScroll_Binarization1->setValue(400);
    c.Command_CloseBin->click();
    EXPECT_FALSE(c.Frame_Binarization->isVisible());
    EXPECT_EQ(c.Frame_XRayMess->geometry(), QRect(4, 2, 419, 172));
    EXPECT_TRUE(c.Option_OffXRayMess->isChecked());
    EXPECT_EQ(s.view().DisplayLut[50], 255);
    s.c().Option_Binarization->click();
    s.st.ws.displayControls.Command_RestorePalBin->click();
    EXPECT_EQ(s.view().DisplayLut, plain);

    // A change of the tab closes the object selection and the measurements.
    s.w->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(c.Frame_Binarization->isVisible());
    // This frame is closed by shrinking it to width 0, so its width is what tells whether it is
    // open. Coming back restores the width with measuring switched off.
    EXPECT_EQ(c.Frame_XRayMess->width(), 0);
    s.w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(c.Frame_XRayMess->width(), 419);
    EXPECT_TRUE(c.Option_OffXRayMess->isChecked());
}

TEST(MeasurementsWindow, GroupsHaveTheirTextsAndPictures) {
    // Both languages are tried, since a text can be lacking in one of them only.
    for (const std::string lang : {"Rus", "Eng"}) {
        Station s(lang);
        s.w->show();
        QWidget& tab = *s.w->SSTab1->widget(1);
        EXPECT_EQ(s.st.Faults(tab, "Form_Main"), std::vector<std::string>{}) << lang << " measurement group";
        for (QRadioButton* mode : {s.c().Option_MessDist, s.c().Option_MessAngle, s.c().Option_MessPlatz,
                                   s.c().Option_MessColor, s.c().Option_Binarization, s.c().Option_OffXRayMess}) {
            EXPECT_FALSE(mode->icon().isNull()) << mode->objectName().toStdString();
            EXPECT_FALSE(mode->toolTip().isEmpty()) << mode->objectName().toStdString();
        }
        // Swaps the frames on the tab, so the same tab is checked a second time with the object
        // selection's controls showing.
        s.c().Option_Binarization->click();
        EXPECT_EQ(s.st.Faults(tab, "Form_Main"), std::vector<std::string>{}) << lang << " object selection";
        for (const char* key : {"String1016", "String1017", "String1045", "String1046", "String1047", "String1048",
                                "String1049", "String1073", "String1074", "PolygonVertexLimit"})
            EXPECT_FALSE(core::LangText(s.st.ws.ctx, "Form_Main", "Messages", key).empty()) << lang << " " << key;
        for (const pictures::ButtonPicture& p : pictures::MeasurementPictures())
            EXPECT_TRUE(fs::exists(s.st.App() / "ICO" / p.file)) << p.file;
    }
}

// Not a test: pictures of the measurements for a person to look at, in Russian and English,
// run by hand on a screen of 1600 × 1200 × 24 (Xvfb, QT_QPA_PLATFORM=xcb) with
// --gtest_also_run_disabled_tests --gtest_filter='*MeasurementScreens*'; the pictures go
// to $XR_SCREENSHOT_DIR as measurements_<kind>_<language>.png.
TEST(MeasurementScreens, DISABLED_DistanceAngleProfileAreaAndObjectSelection) {
    for (const std::string lang : {"Rus", "Eng"}) {
        Station s(lang);
        s.w->move(0, 0);
        s.w->show();
        // Lets the shown window settle before anything is clicked or photographed.
        testkit::Settle();
        s.w->RichTextBox_Report->clear();
        if (auto* reportTabs = s.w->findChild<QTabWidget*>("SSTab2")) reportTabs->setCurrentIndex(2);
        s.c().Option_MessDist->click();
        s.Click({202, 252});
        s.Click({452, 352});
        s.c().Option_MessAngle->click();
        // Both lines start at the same point; the second falls 200 over 150 pixels, which makes an
        // angle of about 53 degrees with the level one.
        for (QPointF p : {QPointF(602, 202), {802, 202}, {602, 202}, {752, 402}}) s.Click(p);
        s.c().Option_MessColor->click();
        s.Click({152, 502});
        s.Click({602, 502});
        s.Mouse(QEvent::MouseMove, {400, 540});
        EXPECT_TRUE(testkit::ShootScreen("measurements_lines", lang));
        s.c().Option_MessPlatz->click();
        for (QPointF p : {QPointF(300, 650), {520, 620}, {600, 820}, {420, 900}, {280, 800}}) s.Click(p);
        // The double click repeats the last corner and closes the five-cornered polygon.
        s.Mouse(QEvent::MouseButtonDblClick, {280, 800});
        EXPECT_TRUE(testkit::ShootScreen("measurements_area", lang));
        s.c().Option_Binarization->click();
        s.c().Option_WC_Binarization->click();
        // These values paint table entries 62 to 137.
        s.c().HScroll_Binarization->setValue(250);
        s.c().HScroll_Binarization1->setValue(550);
        EXPECT_TRUE(testkit::ShootScreen("measurements_object_selection", lang));
    }
    // The assistant's station: the area's result in the status bar, the report untouched.
    for (const std::string lang : {"Rus", "Eng"}) {
        // User mode 3, whose results go to the status bar and not into the report.
        Station s(lang, 5400, 3);
        s.w->move(0, 0);
        s.w->show();
        testkit::Settle();
        s.c().Option_MessPlatz->click();
        for (QPointF p : {QPointF(300, 650), {520, 620}, {600, 820}, {420, 900}, {280, 800}}) s.Click(p);
        s.Mouse(QEvent::MouseButtonDblClick, {280, 800});
        EXPECT_TRUE(testkit::ShootScreen("measurements_assistant", lang));
    }
}

}  // namespace
}  // namespace imagetools
