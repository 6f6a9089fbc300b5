// The loupe and the histogram window on the real main window of an installed program
// folder: switching on, dragging, the option sets, the report drop, the mode steps, the
// drag band, the histogram option with its markers, scale, automatic window and "R", and
// what a station that may not write the image leaves alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/rich_text_caret.h"
#include "workstation/display/form_histogramm.h"
#include "workstation/display/loupe_pipelines.h"
#include "workstation/exambook/exam_locks.h"
#include "workstation/imagetools/loupe_sharpen.h"
#include "workstation/shell/tests/installed_station.h"

namespace shell_test {
namespace {

using display::BytePicture;

// Drives the loupe and the histogram window through synthesized mouse events and button clicks,
// then compares what is on screen with what reached the disk. Tests build a Loaded, which owns the
// station folder, the workstation state and the main window, and read files, pixmaps and a
// recomputed reference picture through it. Mouse events are delivered synchronously, so a check
// can follow straight after a drag, while the modal histogram window has to be worked from inside
// its own event loop by WithHistogram. The IXO library's calls take no handle and share one open
// file, so the library is reset before the station is built and again after it is gone.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// The main window loaded on three examinations with images; the last one is shown.
struct Loaded {
    // The login flag and the examination list are put in place before the window is made, because
    // Form_Load reads the station as it finds it. A load that ends otherwise is reported with
    // EXPECT, since the fatal ASSERT macros cannot be used in a constructor.
    explicit Loaded(const std::string& lang = "Eng") : st(lang) {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(3);
        w = std::make_unique<shell::Form_Main>(st.ws);
        EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    }
    display::Loupe& loupe() { return *st.ws.loupe; }
    std::string Id(int row) const { return st.ws.store.ExamList[std::size_t(row)].ExamId; }
    // Rows count from 0 in ExamList, so with three examinations the one shown after loading is row
    // 2, the row most tests here inspect.
    fs::path File(int row) const { return st.Work() / "IXO" / (Id(row) + ".ixo"); }
    std::string Bytes(int row) const { return testkit::ReadBytes(File(row)); }
    // A missing preview reads as an empty string, so before and after can be compared without
    // first asking whether the file exists.
    std::string Preview(int row) const {
        const fs::path p = st.Work() / "BMP" / ("m" + Id(row) + ".bmp");
        return fs::exists(p) ? testkit::ReadBytes(p) : std::string();
    }
    bool Said(const std::string& text) const { return st.Shown().find(text) != std::string::npos; }
    // The loupe picture as written to Temp\sm.bmp, rows bottom first.
    std::vector<std::uint8_t> LoupeFile() const {
        const std::string bytes = testkit::ReadBytes(st.App() / "Temp" / "sm.bmp");
        // An 8-bit BMP has 14 + 40 bytes of headers and a palette of 256 * 4 bytes, 1078 in all,
        // before the 256 * 256 pixels. A file of another size gives an empty vector, which then
        // fails the comparison instead of being read at wrong offsets.
        if (bytes.size() != 1078 + 65536) return {};
        return std::vector<std::uint8_t>(bytes.begin() + 1078, bytes.end());
    }
    // The loupe picture as the loupe shows it, rows bottom first.
    std::vector<std::uint8_t> Shown() const {
        // One byte per pixel makes the pixmap comparable with the bytes of the file, whatever
        // format the pixmap itself has.
        const QImage shown = w->Image_Lupa->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
        // A cleared pixmap gives a null image of size 0 by 0 and so ends here with an empty
        // result.
        if (shown.size() != QSize(256, 256)) return {};
        std::vector<std::uint8_t> out;
        // Going from row 255 up to row 0 gives the order of the BMP file. Each row is copied as
        // exactly 256 bytes, so padding at the end of a scan line would not get in.
        for (int y = 255; y >= 0; --y) out.insert(out.end(), shown.constScanLine(y), shown.constScanLine(y) + 256);
        return out;
    }
    // What the pipeline of the ticked options gives at the loupe's place.
    std::vector<std::uint8_t> Expected() {
        // The options are read from the check boxes at the moment of the call. The result
        // therefore matches the loupe's file only after a release that followed the last ticking.
        display::LoupeOptions o{w->Check_Zoom->isChecked(), w->Check_Zoom1->isChecked(),
                                w->Check_Contrast->isChecked(), w->Check_HF->isChecked()};
        const auto& sp = st.ws.values.SharpenParams;
        const bool full = st.ws.mainDisplay->state().FullResolutionOn;
        // Full resolution doubles the aperture: 35 becomes a radius of 70, while the other
        // parameters stay as they are.
        const std::int32_t radius = full ? 2 * sp.Apert : sp.Apert;
        display::LoupeSharpen sharpen = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                            BytePicture& out) {
            // The grid takes its size from the picture handed in, so the pipeline must have set
            // width and height before it calls this function.
            imagetools::ByteGrid g(out.width, out.height);
            imagetools::ВычислитьЧетко(loupe().ViewPicture().pixels, x0, y0, x1, y1,
                                       {radius, sp.KoefS, sp.KoefHF, sp.Shift}, g);
            out.pixels = g.pixels;
        };
        BytePicture out;
        // The loupe's position can be fractional, but the pipeline takes whole pixels; lround
        // takes halves away from zero, so 12.5 becomes 13.
        EXPECT_TRUE(display::ComputeLoupePicture(loupe().ViewPicture(), int(std::lround(loupe().Left())),
                                                 int(std::lround(loupe().Top())), o, loupe().ZoomMode(), full,
                                                 sharpen, out));
        return out.pixels;
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the window goes first, then the station whose workspace it was given, and the
    // library is reset last.
    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

// Sends the event straight to the widget, past the event queue, so its handlers have finished on
// return. As with real input, a release reports no button as still held, while a press and a move
// report the given one.
void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(w, &e);
}

// A right-button drag of the loupe by (dx, dy) pixels, the pointer pressed at (100, 100).
void DragLoupe(QWidget* lupa, double dx, double dy) {
    Mouse(lupa, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton);
    Mouse(lupa, QEvent::MouseMove, {100 + dx, 100 + dy}, Qt::RightButton);
    // The release repeats the position of the move, so a drag counts its distance once: (50, 30)
    // moves the loupe by 50 and 30, not by double.
    Mouse(lupa, QEvent::MouseButtonRelease, {100 + dx, 100 + dy}, Qt::RightButton);
}

// Follows one loupe from switching on to switching off. The file in Temp is compared with a fresh
// run of the pipeline after each step that should compute, and with its own earlier content where
// nothing should.
TEST(LoupeWindow, OnDraggedOptionsAndOff) {
    Loaded l;
    shell::Form_Main& w = *l.w;
    ASSERT_TRUE(w.Image_Lupa->isHidden());
    ASSERT_TRUE(w.Check_HF->isEnabled()) << "the options are no placeholders any more";
    w.Command_OvLup->click();
    EXPECT_EQ(w.Command_OvLup->toolTip().toStdString(), l.st.ws.values.OvLupTip1);
    EXPECT_FALSE(w.Image_Lupa->isHidden());
    EXPECT_FALSE(w.Frame_XRayMess->isEnabled());
    // The blinds' corner moved into the band (12 … 748 with the small-structure set).
    EXPECT_GE(l.loupe().Left(), 12);
    EXPECT_GE(l.loupe().Top(), 12);
    EXPECT_FALSE(w.Image_Lupa->pixmap().isNull()) << "the first picture is never empty";
    EXPECT_EQ(l.LoupeFile(), l.Expected());

    // A drag clears the picture and shows the crosshair; the release computes anew.
    const double left = l.loupe().Left(), top = l.loupe().Top();
    // The three events are sent one by one instead of through DragLoupe, because the state between
    // the move and the release is what is being looked at.
    Mouse(w.Image_Lupa, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton);
    Mouse(w.Image_Lupa, QEvent::MouseMove, {150, 130}, Qt::RightButton);
    EXPECT_TRUE(w.Image_Lupa->pixmap().isNull());
    auto* cross = w.Picture_Main->findChild<QLabel*>("Line_LupaV");
    ASSERT_TRUE(cross);
    EXPECT_FALSE(cross->isHidden());
    EXPECT_EQ(w.Image_Lupa->cursor().shape(), Qt::BitmapCursor);
    Mouse(w.Image_Lupa, QEvent::MouseButtonRelease, {150, 130}, Qt::RightButton);
    // The loupe follows the pointer one to one: from (100, 100) to (150, 130) it moves by 50 and
    // 30.
    EXPECT_DOUBLE_EQ(l.loupe().Left(), left + 50);
    EXPECT_DOUBLE_EQ(l.loupe().Top(), top + 30);
    EXPECT_TRUE(cross->isHidden());
    EXPECT_EQ(l.LoupeFile(), l.Expected());

    // Every option set, each at the release that follows its ticking.
    struct Set {
        bool zoom, zoom1, contrast, hf;
    };
    // Zoom1 is ticked only together with Zoom here. Neighbouring sets differ in at least one
    // option, which the comparison with the previous picture below relies on.
    const Set sets[] = {{false, false, false, true}, {false, false, true, true}, {true, false, false, true},
                        {true, false, true, true},   {true, false, false, false}, {false, false, true, false},
                        {true, false, true, false},  {true, true, true, false},   {true, true, false, false},
                        {true, true, false, true}};
    std::vector<std::vector<std::uint8_t>> seen;
    for (const Set& s : sets) {
        w.Check_Zoom->setChecked(s.zoom);
        w.Check_Zoom1->setChecked(s.zoom1);
        w.Check_Contrast->setChecked(s.contrast);
        w.Check_HF->setChecked(s.hf);
        const std::vector<std::uint8_t> before = l.LoupeFile();
        // The small drag supplies the release that takes over the ticks. Ten sets move the loupe
        // by 30 and 20 pixels in all.
        DragLoupe(w.Image_Lupa, 3, 2);
        const std::vector<std::uint8_t> shown = l.LoupeFile();
        // Three checks together: the file equals the pipeline's result, the screen equals the
        // file, and the picture differs from the one before, so a stale file cannot pass.
        EXPECT_EQ(shown, l.Expected()) << s.zoom << s.zoom1 << s.contrast << s.hf;
        EXPECT_EQ(l.Shown(), shown) << s.zoom << s.zoom1 << s.contrast << s.hf;
        EXPECT_NE(shown, before) << s.zoom << s.zoom1 << s.contrast << s.hf;
        seen.push_back(shown);
    }
    // Ticking alone recomputes nothing.
    const std::vector<std::uint8_t> kept = l.LoupeFile();
    w.Check_HF->setChecked(!w.Check_HF->isChecked());
    EXPECT_EQ(l.LoupeFile(), kept);

    w.Command_OvLup->click();
    EXPECT_TRUE(w.Image_Lupa->isHidden());
    EXPECT_EQ(w.Command_OvLup->toolTip().toStdString(), l.st.ws.values.OvLupTip0);
    EXPECT_FALSE(w.Check_HF->isChecked());
    EXPECT_TRUE(w.Frame_XRayMess->isEnabled());
}

TEST(LoupeWindow, ShiftDragDropsThePictureIntoTheReportAtTheCaret) {
    struct Case {
        const char* name;
        int userMode;
        bool zoom;
        bool inserted;
    };
    // User modes 1 and 2 may drop a picture and mode 3 may not. The zoomed case also covers the
    // second file in Temp.
    for (const Case c : {Case{"physician", 2, false, true}, Case{"zoomed", 1, true, true},
                         Case{"assistant", 3, false, false}}) {
        Loaded l;
        shell::Form_Main& w = *l.w;
        l.st.ws.settings.UserMode = c.userMode;
        w.Check_Zoom->setChecked(c.zoom);
        w.Command_OvLup->click();
        QTextEdit& report = *w.RichTextBox_Report;
        report.setPlainText("abcdef");
        QTextCursor cursor = report.textCursor();
        cursor.setPosition(2);
        // The anchor is at 2 and the caret at 5, so a drop that replaced the selection would lose
        // "cde" and show up in the text compared below.
        cursor.setPosition(5, QTextCursor::KeepAnchor);  // "cde" selected
        report.setTextCursor(cursor);
        const std::vector<std::uint8_t> before = l.LoupeFile();

        Mouse(w.Image_Lupa, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::ShiftModifier);
        const Qt::CursorShape pointer = w.Image_Lupa->cursor().shape();
        // Either pointer shape is accepted, the bitmap one or Qt's own move pointer.
        EXPECT_TRUE(pointer == Qt::BitmapCursor || pointer == Qt::SizeAllCursor) << c.name;
        // The drag takes the keyboard to the report, whoever drags; only the drop asks the role.
        w.show();
        // The window must be active for a widget in it to hold the focus. The focus is first put
        // on the loupe button and checked to be away from the report, so that finding it there
        // after the move can only be the drag's doing.
        w.activateWindow();
        w.Command_OvLup->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(report.hasFocus()) << c.name;
        Mouse(w.Image_Lupa, QEvent::MouseMove, {60, 60}, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_TRUE(report.hasFocus()) << c.name;
        Mouse(w.Image_Lupa, QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::ShiftModifier);
        if (c.inserted) {
            // All six letters survive: the picture stands as one object character after "abc",
            // followed by a line break and "def".
            EXPECT_EQ(report.toPlainText(), QString("abc") + QChar(QChar::ObjectReplacementCharacter) + "\ndef")
                << c.name;
            EXPECT_EQ(platform::ui::RichTextCaret(report).PictureCount(), 1) << c.name;
        } else {
            EXPECT_EQ(report.toPlainText(), "abcdef") << c.name;
            EXPECT_EQ(platform::ui::RichTextCaret(report).PictureCount(), 0) << c.name;
        }
        // The second file is expected in the zoomed case and must be absent in the others, while
        // the loupe's own picture stays untouched by the drop.
        EXPECT_EQ(fs::exists(l.st.App() / "Temp" / "smb.bmp"), c.zoom) << c.name;
        EXPECT_EQ(l.LoupeFile(), before) << c.name;
    }
}

// Guards against state left over from the forced switch-off: the loupe must come on, drag and
// compute again as it did the first time.
TEST(LoupeWindow, WorksAgainAfterTheAnalysisTab) {
    Loaded l;
    shell::Form_Main& w = *l.w;
    w.Command_OvLup->click();
    w.SSTab1->setCurrentIndex(1);
    w.SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(w.Image_Lupa->isHidden()) << "a tab change switches the loupe off";
    w.Command_OvLup->click();
    ASSERT_FALSE(w.Image_Lupa->isHidden());
    DragLoupe(w.Image_Lupa, 40, 40);
    EXPECT_FALSE(w.Image_Lupa->pixmap().isNull());
    EXPECT_EQ(l.LoupeFile(), l.Expected());
}

TEST(LoupeWindow, LeftClicksStepTheModeOnlyWithTheTestSwitch) {
    // The station is built anew for each value, and the switch is set before the loupe comes on.
    for (int switchZoom : {0, 1}) {
        Loaded l;
        l.st.ws.settings.SwitchZoom = switchZoom;
        shell::Form_Main& w = *l.w;
        w.Check_Zoom->setChecked(true);
        w.Command_OvLup->click();
        auto* label = w.Picture_Main->findChild<QLabel*>("Label_ZoomType");
        ASSERT_TRUE(label);
        // The label is read once before the clicks and once after each of four, which gives five
        // digits. With the switch on, the mode runs 0, 1, 2, 3 and wraps to 0; with it off, it
        // stays at 0.
        std::string modes = label->text().toStdString();
        for (int i = 0; i < 4; ++i) {
            const std::vector<std::uint8_t> before = l.LoupeFile();
            Mouse(w.Image_Lupa, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
            Mouse(w.Image_Lupa, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton);
            modes += label->text().toStdString();
            EXPECT_EQ(l.LoupeFile(), l.Expected()) << switchZoom << " " << i;
            if (switchZoom == 0) {
                EXPECT_EQ(l.LoupeFile(), before);
            }
        }
        EXPECT_EQ(modes, switchZoom ? "01230" : "00000");
    }
}

TEST(LoupeWindow, DragBandKeepsTheAxisThatWouldLeaveIt) {
    struct Case {
        const char* name;
        bool structures;  // the middle-structure set (aperture 35)
        bool fullResolution;
        double low, high;
    };
    // Each band is symmetrical, low and high adding up to 760: 12 + 748, 16 + 744 and 42 + 718.
    // The sharpening set and the resolution are chosen before the loupe is switched on.
    for (const Case c : {Case{"L", false, false, 12, 748}, Case{"L full", false, true, 16, 744},
                         Case{"S", true, false, 42, 718}}) {
        Loaded l;
        shell::Form_Main& w = *l.w;
        if (c.structures) {
            auto& p = l.st.ws.values.SharpenParams;
            p.Kind = "S";
            p.Apert = 35;
            p.KoefS = 0;
            p.Shift = 128;
        }
        if (c.fullResolution) w.Check_BigResolution->setChecked(true);
        w.Command_OvLup->click();
        // Onto the low edge, then one step past it: refused, the other axis still moves.
        DragLoupe(w.Image_Lupa, c.low - l.loupe().Left(), c.low - l.loupe().Top());
        EXPECT_DOUBLE_EQ(l.loupe().Left(), c.low) << c.name;
        EXPECT_DOUBLE_EQ(l.loupe().Top(), c.low) << c.name;
        // From 12 the step would lead to 11.5, so the horizontal part is dropped, while the
        // vertical part goes from 12 to 17. The axes are judged separately.
        DragLoupe(w.Image_Lupa, -0.5, 5);
        EXPECT_DOUBLE_EQ(l.loupe().Left(), c.low) << c.name;
        EXPECT_DOUBLE_EQ(l.loupe().Top(), c.low + 5) << c.name;
        DragLoupe(w.Image_Lupa, c.high - l.loupe().Left(), 0);
        EXPECT_DOUBLE_EQ(l.loupe().Left(), c.high) << c.name;
        // Half a pixel past the high edge, for instance 748.5, is refused in the same way, and the
        // loupe stays where it is.
        DragLoupe(w.Image_Lupa, 0.5, 0);
        EXPECT_DOUBLE_EQ(l.loupe().Left(), c.high) << c.name;
        EXPECT_EQ(l.LoupeFile(), l.Expected()) << c.name;
    }
}

// Opens the histogram window through the option and runs `act` on it while it is up.
void WithHistogram(Loaded& l, const std::function<void(display::Form_Histogramm&)>& act) {
    bool opened = false;
    // Queued before the click, because the click does not return while the modal window is up. The
    // timer fires inside that window's event loop, runs the checks there and closes the window,
    // which lets the click below return.
    QTimer::singleShot(0, [&] {
        auto* h = dynamic_cast<display::Form_Histogramm*>(QApplication::activeModalWidget());
        // Without the expected window the action is skipped and `opened` stays false, so the check
        // at the end reports it.
        if (!h) return;
        opened = true;
        act(*h);
        h->Command_Close->click();
    });
    l.w->SSTab1->setCurrentIndex(1);
    // The option lies in Frame_XRayMess, which is disabled while the loupe is on, so callers must
    // have the loupe switched off.
    auto* option = l.w->Frame_XRayMess->findChild<QRadioButton*>("Option_Hist");
    ASSERT_TRUE(option);
    option->click();
    EXPECT_TRUE(opened);
}

// Positions are in the marker's own coordinates, so dx is the distance it should travel, in pixels
// of the histogram.
void DragMarker(QWidget* marker, double dx) {
    Mouse(marker, QEvent::MouseButtonPress, {6, 6}, Qt::LeftButton);
    Mouse(marker, QEvent::MouseMove, {6 + dx, 6}, Qt::LeftButton);
    Mouse(marker, QEvent::MouseButtonRelease, {6 + dx, 6}, Qt::LeftButton);
}

struct StoredWindow {
    std::int32_t low = 0, high = 0, mid = 0, res = 0;
};

// Resetting the library first makes the values come from the file on disk and not from what the
// library had open. The file is left open in mode 0, so a caller that goes on working with the
// window must reopen it. If opening fails, all four values stay 0.
StoredWindow StoredIn(const fs::path& file) {
    platform::ixo::ResetIxoLibrary();
    StoredWindow s;
    if (platform::IxoOpenFile(file.string(), 0) >= 1) platform::IxoGetGravaPrm(s.low, s.high, s.mid, s.res);
    return s;
}

TEST(HistogramWindow, MarkersFromTheWindowAndAReleaseThatStoresIt) {
    Loaded l;
    const std::string preview = l.Preview(2);
    WithHistogram(l, [&](display::Form_Histogramm& h) {
        // A marker's left edge is the grey value / 64 - 6: the low end 1000 gives 9.625, and 244
        // for the high end stands for (244 + 6) * 64 = 16000.
        EXPECT_DOUBLE_EQ(h.Markers().low, 1000 / 64.0 - 6);
        EXPECT_DOUBLE_EQ(h.Markers().high, 244);
        EXPECT_FALSE(h.Picture_Hist->pixmap().isNull());
        EXPECT_TRUE(fs::exists(l.st.App() / "Temp" / "hist.bmp"));
        DragMarker(h.Image_Max, 100);
        EXPECT_DOUBLE_EQ(h.Markers().high, 344);
    });
    display::DisplayState& s = l.st.ws.mainDisplay->state();
    // Dragging by 100 puts the marker at 344, and (344 + 6) * 64 = 22400. The main window's own
    // marker uses another scale, 22400 / 32 - 10 = 690, which is the same as 350 * 2 - 10.
    EXPECT_EQ(s.window.DisplayMax, 350 * 64);
    EXPECT_DOUBLE_EQ(s.markers.maxLeft, 350 * 64 / 32.0 - 10);
    EXPECT_EQ(l.w->Image_Max->x(), int(350 * 2 - 10));
    EXPECT_EQ(l.w->Image_Max->toolTip(), QString::number(350 * 64));
    EXPECT_NE(l.Preview(2), preview) << "the release rewrites the previews";
    const StoredWindow stored = StoredIn(l.File(2));
    EXPECT_EQ(stored.high, 350 * 64);
    EXPECT_EQ(stored.low, 1000);
}

TEST(HistogramWindow, StoredTopOf65535StandsFor65000AndTheDragStopsAt1018) {
    Loaded l;
    // Writes into the examination the library has open after loading, so the histogram window
    // finds this range when it opens.
    platform::IxoSetGravaPrm(2000, 65535, 30000, 0);
    WithHistogram(l, [&](display::Form_Histogramm& h) {
        // 65000 / 64 - 6 = 1009.625, so the drag of 8.375 that follows ends exactly at the stop of
        // 1018. There (1018 + 6) * 64 = 65536, one more than 16 bits can hold, and the tooltip
        // shows 65535.
        EXPECT_DOUBLE_EQ(h.Markers().high, 65000 / 64.0 - 6);
        DragMarker(h.Image_Max, 8.375);
        EXPECT_DOUBLE_EQ(h.Markers().high, 1018);
        EXPECT_EQ(h.Image_Max->toolTip(), "65535") << "one below what the release stores";
        DragMarker(h.Image_Max, 1);
        EXPECT_DOUBLE_EQ(h.Markers().high, 1018);
    });
    // The display's top ends at 65000 even though the marker stood at the stop.
    EXPECT_EQ(l.st.ws.mainDisplay->state().window.DisplayMax, 65000);
}

TEST(HistogramWindow, ScaleButtonsAutomaticWindowAndWidenedView) {
    Loaded l;
    WithHistogram(l, [&](display::Form_Histogramm& h) {
        h.Command_RestoreHist->click();
        const double fitting = h.Scale();
        // The fitting scale is the unit for the steps below, which are compared as multiples of
        // it.
        ASSERT_GT(fitting, 1);
        std::vector<double> scales;
        const QString hist = QString::fromStdString((l.st.App() / "Temp" / "hist.bmp").string());
        for (int i = 0; i < 5; ++i) {
            h.Command_ReduceHistDown->click();
            scales.push_back(h.Scale() / fitting);
            // The window shows what the file holds, the bars standing on the bottom line.
            const QImage shown = h.Picture_Hist->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
            // The file is read again on each press, so a window that redrew without writing, or
            // wrote without redrawing, fails here.
            EXPECT_EQ(shown, QImage(hist).convertToFormat(QImage::Format_Grayscale8)) << "press " << i;
            const uchar* bottom = shown.constScanLine(shown.height() - 1);
            EXPECT_NE(std::find(bottom, bottom + shown.width(), 0), bottom + shown.width()) << "press " << i;
        }
        // Four presses double the scale up to 16 times the fitting one, and the fifth wraps round
        // to it. One press of the other button then halves it.
        EXPECT_EQ(scales, (std::vector<double>{2, 4, 8, 16, 1}));
        h.Command_ReduceHistUp->click();
        EXPECT_DOUBLE_EQ(h.Scale(), fitting / 2);

        // No organ histogram yet: the automatic window finds nothing and stores nothing.
        const StoredWindow before = StoredIn(l.File(2));
        // StoredIn has reset the library and left the file open in mode 0. It is reopened in mode
        // 1 so that the button works on the examination as before; the same is needed after the
        // next StoredIn.
        platform::IxoOpenFile(l.File(2).string(), 1);
        const display::HistMarkers markers = h.Markers();
        h.Command_AutoMMM->click();
        EXPECT_DOUBLE_EQ(h.Markers().high, markers.high);
        EXPECT_EQ(StoredIn(l.File(2)).high, before.high);
        platform::IxoOpenFile(l.File(2).string(), 1);

        EXPECT_EQ(h.width(), 535);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.Picture_Hist, &dbl);
        EXPECT_EQ(h.width(), 1045);
        EXPECT_EQ(h.Picture_Hist->width(), 1025);
        // Now the organ curve exists and the automatic window finds one.
        h.Command_AutoMMM->click();
    });
}

TEST(HistogramWindow, HalvingAsksFirstAndRefusesUnderTheStructureFilter) {
    Loaded l;
    const std::string before = l.Bytes(2);
    // With the structure filter on, the refusal must come before the question, so the question's
    // text must not appear and the file must stay byte for byte the same.
    l.w->Check_HFFrame->setChecked(true);
    WithHistogram(l, [&](display::Form_Histogramm& h) { h.Commd_Reduce->click(); });
    EXPECT_TRUE(l.Said("Switch off controls of transformation of image!")) << l.st.Shown();
    EXPECT_FALSE(l.Said("You are sure, what want to reduce"));
    EXPECT_EQ(l.Bytes(2), before);

    l.w->Check_HFFrame->setChecked(false);
    l.st.boxes.Clear();
    l.st.boxes.Answer(platform::ui::MsgResult::No);
    WithHistogram(l, [&](display::Form_Histogramm& h) { h.Commd_Reduce->click(); });
    EXPECT_TRUE(l.Said("You are sure, what want to reduce of the image?")) << l.st.Shown();
    // The second button is the default, so pressing Enter alone does not choose the first one.
    EXPECT_EQ(l.st.boxes.shown().back().defaultButton, platform::ui::MsgDefault::Second);
    EXPECT_EQ(l.Bytes(2), before);

    // An empty text in the language file gets the built-in one back.
    platform::WriteProfileString((l.st.App() / "Lang" / "Form_Main.Eng").string(), "Messages", "String1065", " ",
                                 l.st.ws.ctx.codePage);
    l.st.boxes.Clear();
    l.st.boxes.Answer(platform::ui::MsgResult::Yes);
    WithHistogram(l, [&](display::Form_Histogramm& h) { h.Commd_Reduce->click(); });
    EXPECT_EQ(core::LangText(l.st.ws.ctx, "Form_Main", "Messages", "String1065"),
              "You are sure, what want to reduce of the image?");
    EXPECT_NE(l.Bytes(2), before) << "the values were halved";
}

TEST(HistogramWindow, AStationThatMayNotWriteShowsButStoresNothing) {
    Loaded l;
    core::StationSettings& s = l.st.ws.settings;
    s.ConsoleNum = 2;
    s.ConsoleCur = 2;
    s.UserMode = 2;
    // Copied after the console count and user mode are set, so the two settings differ in the
    // console number alone. The lock is then taken in the name of console 1 while this station is
    // console 2.
    core::StationSettings first = s;
    first.ConsoleCur = 1;
    bool heldThere = false;
    exambook::ПроверитьЗафиксироватьИсследование(l.st.ws.ctx, first, l.st.ws.Mode(), l.Id(2), heldThere);
    // Row 2 was already shown when the lock appeared. Going to row 1 and back opens it again, and
    // that is when the hold is noticed.
    l.st.ws.book->SelectRow(1);
    l.st.ws.book->ListView_Exam_ItemClick(1);
    l.st.ws.book->SelectRow(2);
    l.st.ws.book->ListView_Exam_ItemClick(2);
    ASSERT_TRUE(l.st.ws.book->ExamLockedElsewhere) << l.st.Shown();
    // Taken after the row has been opened again, so that changes made by opening it are not blamed
    // on the drag.
    const std::string file = l.Bytes(2), preview = l.Preview(2);
    // The option is hidden on this station; the window itself still refuses to store.
    WithHistogram(l, [&](display::Form_Histogramm& h) {
        EXPECT_FALSE(h.Commd_Reduce->isEnabled());
        DragMarker(h.Image_Max, 50);
    });
    // The marker went from 244 to 294, which is 300 * 64 = 19200. The display follows the drag,
    // while the file and the preview keep their bytes.
    EXPECT_EQ(l.st.ws.mainDisplay->state().window.DisplayMax, (244 + 50 + 6) * 64) << "shown";
    EXPECT_EQ(l.Bytes(2), file);
    EXPECT_EQ(l.Preview(2), preview);
}

TEST(HistogramWindow, NothingEmptyClippedOrUntranslatedInEitherLanguage) {
    for (const std::string lang : {"Rus", "Eng"}) {
        Loaded l(lang);
        l.w->show();
        l.w->Command_OvLup->click();
        QApplication::processEvents();
        std::vector<std::string> faults = l.st.Faults(*l.w, "Form_Main");
        // Overlaps between two Picture_Storka controls are accepted, and both names must match. An
        // overlap of one of them with some other control remains a fault.
        std::erase_if(faults, [](const std::string& f) {
            return f.starts_with("Picture_Storka") && f.find(" and Picture_Storka") != std::string::npos &&
                   f.ends_with(" overlap");
        });
        EXPECT_TRUE(faults.empty()) << lang << " loupe on\n" << testkit::Lines(faults);
        // The loupe has to be off again before the histogram is opened, because it keeps the frame
        // with the histogram option disabled.
        l.w->Command_OvLup->click();
        WithHistogram(l, [&](display::Form_Histogramm& h) {
            h.show();
            QApplication::processEvents();
            std::vector<std::string> normal = l.st.Faults(h, "Form_Histogramm");
            EXPECT_TRUE(normal.empty()) << lang << "\n" << testkit::Lines(normal);
            EXPECT_FALSE(h.windowTitle().isEmpty());
            for (QPushButton* b : {h.Command_ReduceHistUp, h.Command_ReduceHistDown, h.Command_RestoreHist})
                EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
            EXPECT_FALSE(h.Image_Max->pixmap().isNull());
            // Calls the double-click handler directly, so the widened layout goes through the same
            // search for faults as the normal one.
            h.Picture_Hist_DblClick();
            QApplication::processEvents();
            std::vector<std::string> wide = l.st.Faults(h, "Form_Histogramm");
            EXPECT_TRUE(wide.empty()) << lang << " widened\n" << testkit::Lines(wide);
        });
    }
}

}  // namespace
}  // namespace shell_test
