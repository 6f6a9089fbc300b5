// The second-monitor view of the installed main window: its frame only with [MAIN]
// AddMonitor, the copy of the shown image with the main view's blinds, its own sliders,
// the millimetre line, the drag of its picture into the report, which the assistant may
// not do, and the shutter handles.
#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "installed_station.h"
#include "testkit/window_check.h"
#include "platform/ui/rich_text_caret.h"
#include "workstation/imagetools/form_addmonitor.h"
#include "workstation/imagetools/monitor_view.h"
#include "workstation/pictures/output_pictures.h"

namespace shell_test {
namespace {

struct MonitorStation {
    explicit MonitorStation(bool addMonitor = true, int userMode = 1) : st("Eng") {
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.AddMonitorOn = addMonitor;
        st.ws.settings.UserMode = userMode;
        st.WriteExposedList(2);
        w = st.LoadMainWindow();
        if (!w) return;
        w->show();
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        st.boxes.Clear();  // the installed folder's missing pick lists
    }
    imagetools::Form_AddMonitor* Copy() {
        w->Comd_2Image->click();
        QApplication::processEvents();
        return st.ws.addMonitor;
    }
    static std::set<QRgb> Colours(const QImage& img) {
        std::set<QRgb> out;
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 7) out.insert(img.pixel(x, y));
        return out;
    }

    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

void Press(QWidget* on, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent e(type, QPointF(at), on->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), keys);
    QApplication::sendEvent(on, &e);
}

TEST(SecondMonitor, TheFrameIsThereOnlyWithTheSetting) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        MonitorStation m(on);
        ASSERT_TRUE(m.w) << m.st.Shown();
        EXPECT_EQ(m.w->Frame_Monitor->isVisible(), on);
        EXPECT_EQ(m.w->Comd_2Image->isEnabled(), on);
        EXPECT_EQ(m.w->Comd_View2Monitor->isEnabled(), on);
        if (!on) continue;
        const QRect monitor(m.w->Frame_Monitor->mapTo(m.w.get(), QPoint(0, 0)), m.w->Frame_Monitor->size());
        for (QWidget* other : std::initializer_list<QWidget*>{m.w->Frame_Servise, m.w->Frame_XRayMess}) {
            const QRect r(other->mapTo(m.w.get(), QPoint(0, 0)), other->size());
            EXPECT_FALSE(monitor.intersects(r)) << other->objectName().toStdString();
        }
    }
}

TEST(SecondMonitor, CopyShowsTheImageWithTheBlindsAndShowHideToggles) {
    MonitorStation m;
    ASSERT_TRUE(m.w) << m.st.Shown();
    m.st.ws.mainDisplay->state().blinds = {600, 20, 500, 900};
    // A second screen right of the first: the window opens there.
    platform::WriteProfileString(m.st.ws.ctx.MainIniPath, "MAIN", "LeftAddMonitor", "24000", m.st.ws.ctx.codePage);
    imagetools::Form_AddMonitor* f = m.Copy();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pos(), QPoint(1600, 22));
    EXPECT_FALSE(f->isVisible());  // made by the copy, shown by its own button
    EXPECT_GT(m.Colours(f->Picture_Main->Image()).size(), 20u);
    EXPECT_EQ(f->Shutters().Stored(), (imagetools::ShutterPositions{500, 20, 500, 900}));
    EXPECT_EQ(m.w->Label_Comd_View2Monitor->text(), "Show");
    m.w->Comd_View2Monitor->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m.w->Label_Comd_View2Monitor->text(), "Hide");
    const auto faults = testkit::WindowFaults(*f, [](const std::string&, const std::string&) { return ""; });
    EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    // Its own area holds the palette strip under the picture and leaves the design's height
    // for the window system's caption; a frame that would pass the screen's lower edge (a
    // caption taller than the room left) moves up onto the screen.
    EXPECT_LE(f->height(), 17625 / 15 - 8);
    f->hide();
    f->move(1600, 100);
    f->show();
    QApplication::processEvents();
    EXPECT_TRUE(QRect(1600, 0, 1600, 1200).contains(f->frameGeometry())) << f->frameGeometry().y();
    for (QWidget* b : {static_cast<QWidget*>(m.w->Comd_View2Monitor), static_cast<QWidget*>(m.w->Comd_2Image)})
        EXPECT_FALSE(static_cast<QPushButton*>(b)->icon().isNull()) << b->objectName().toStdString();
    m.w->Comd_View2Monitor->click();
    QApplication::processEvents();
    EXPECT_FALSE(m.st.ws.addMonitor);
    EXPECT_EQ(m.w->Label_Comd_View2Monitor->text(), "Show");
}

TEST(SecondMonitor, ItsSlidersChangeOnlyItsOwnTable) {
    MonitorStation m;
    ASSERT_TRUE(m.w) << m.st.Shown();
    imagetools::Form_AddMonitor* f = m.Copy();
    ASSERT_TRUE(f);
    const display::LutArray main = m.st.ws.mainDisplay->state().DisplayLut;
    struct Case {
        QScrollBar* slider;
        int value;
        const char* tip;
    } cases[] = {{f->FlatScrollBar_Gamma, 20, "15%"},     {f->FlatScrollBar_Gamma, 80, "311%"},
                 {f->FlatScrollBar_Contrast, 10, "40%"},  {f->FlatScrollBar_Contrast, 150, "600%"},
                 {f->FlatScrollBar_Brigh, -51, "0%"},     {f->FlatScrollBar_Brigh, 51, "200%"}};
    for (const Case& c : cases) {
        c.slider->setValue(c.value);
        EXPECT_EQ(c.slider->toolTip().toStdString(), c.tip) << c.slider->objectName().toStdString();
    }
    for (QPushButton* reset : {f->Image_Gamma, f->Image_Contrast, f->Image_Brigh}) reset->click();
    // Opened with the organ program's negative; the second monitor's own switch turns it on.
    if (f->Check_Negat->isChecked()) f->Check_Negat->click();
    f->Check_Negat->click();
    EXPECT_EQ(f->MonitorLut()[0], 255);
    EXPECT_EQ(f->MonitorLut()[255], 0);
    EXPECT_EQ(m.st.ws.mainDisplay->state().DisplayLut, main);
}

TEST(SecondMonitor, TheMeasuringLineShowsMillimetres) {
    MonitorStation m;
    ASSERT_TRUE(m.w) << m.st.Shown();
    imagetools::Form_AddMonitor* f = m.Copy();
    ASSERT_TRUE(f);
    m.w->Comd_View2Monitor->click();
    Press(f->Picture_Main, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
    Press(f->Picture_Main, QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton);
    EXPECT_TRUE(f->Label_Dist->isVisible());
    Press(f->Picture_Main, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton);
    const auto expected = imagetools::MonitorLengthText(100, f->MonitorResolution(), false);
    EXPECT_EQ(f->Label_Dist->text().toStdString(), expected ? *expected : "");
    // The orange cross of the second point.
    EXPECT_EQ(f->Picture_Main->Image().pixel(400, 296), qRgb(255, 128, 0));
}

TEST(SecondMonitor, ShiftDragPutsThePictureIntoTheReportButNotForTheAssistant) {
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        MonitorStation m(true, mode);
        ASSERT_TRUE(m.w) << m.st.Shown();
        m.st.ws.mainDisplay->state().blinds = {10, 10, 1013, 1013};
        imagetools::Form_AddMonitor* f = m.Copy();
        ASSERT_TRUE(f);
        m.w->Comd_View2Monitor->click();
        Press(f->Picture_Main, QEvent::MouseButtonPress, {500, 500}, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(f->DraggingToReport(), mode != 3);
        Press(f->Picture_Main, QEvent::MouseButtonRelease, {500, 500}, Qt::LeftButton, Qt::ShiftModifier);
        platform::ui::RichTextCaret report(*m.w->RichTextBox_Report);
        EXPECT_EQ(report.PictureCount(), mode == 3 ? 0 : 1);
        EXPECT_FALSE(f->Label_Dist->isVisible());  // no measuring either
        const QImage picture(QString::fromStdString((m.st.App() / "Temp" / "tempAM.bmp").string()));
        if (mode != 3) {
            EXPECT_EQ(picture.size(), QSize(504, 501));
        }
    }
}

TEST(SecondMonitor, TheTopLeftHandleDragsTwoEdgesAndADoubleClickOpensAll) {
    MonitorStation m;
    ASSERT_TRUE(m.w) << m.st.Shown();
    m.st.ws.mainDisplay->state().blinds = {100, 100, 900, 900};
    imagetools::Form_AddMonitor* f = m.Copy();
    ASSERT_TRUE(f);
    m.w->Comd_View2Monitor->click();
    QWidget* handle = f->Image_Storka2;
    Press(handle, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton);
    Press(handle, QEvent::MouseMove, {58, 28}, Qt::LeftButton);
    Press(handle, QEvent::MouseButtonRelease, {58, 28}, Qt::LeftButton);
    EXPECT_EQ(f->Shutters().Stored(), (imagetools::ShutterPositions{150, 120, 900, 900}));
    EXPECT_EQ(f->Picture_Storka[0]->width(), 150);
    EXPECT_EQ(f->Picture_Storka[1]->height(), 120);
    Press(handle, QEvent::MouseButtonDblClick, {8, 8}, Qt::LeftButton);
    Press(handle, QEvent::MouseButtonRelease, {8, 8}, Qt::LeftButton);
    EXPECT_EQ(f->Shutters().Stored(), (imagetools::ShutterPositions{10, 10, 1013, 1013}));
}

// A button whose picture ICO\ lacks draws that one picture alone; it must be the same as
// the one the installation lays into ICO\ from the whole set.
TEST(OutputPictures, EachDrawnAloneIsTheOneOfTheWholeSet) {
    const std::vector<pictures::ButtonPicture> all = pictures::OutputPictures();
    EXPECT_EQ(all.size(), 11u);
    for (const pictures::ButtonPicture& p : all) {
        SCOPED_TRACE(p.file);
        const QImage alone = pictures::OutputPicture(p.file.c_str());
        ASSERT_FALSE(alone.isNull());
        EXPECT_EQ(alone, p.image);
    }
    EXPECT_TRUE(pictures::OutputPicture("no_such_picture.bmp").isNull());
}

}  // namespace
}  // namespace shell_test
