// The ring buffer window of an installed capture station in Russian and English, both views:
// nothing a person would see wrong (a blank button or picture, a lost text, a cut caption,
// overlapping controls), the texts of its warnings shipped, and, run by hand, pictures for a
// person to look at: under Xvfb at 1600 × 1200 × 24 with QT_QPA_PLATFORM=xcb,
// --gtest_also_run_disabled_tests --gtest_filter='*RingBufferScreens*'; the pictures go to
// $XR_SCREENSHOT_DIR (default /tmp) as ring_buffer_<view>_<language>.png.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "core/language.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "testkit/screen_shot.h"
#include "workstation/acquisition/form_ring_buffer.h"

namespace shell_test {
namespace {

using testkit::Lines;

// The capture station's main window with the ring buffer on; `inRing` runs while the
// window is open after `frames` grab steps.
void WithRingBuffer(InstalledStation& st, int frames,
                    const std::function<void(acquisition::Form_RingBuffer&)>& inRing) {
    platform::ixo::ResetIxoLibrary();
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(3, true);
    shell::Form_Main w(st.ws);
    ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    st.ws.settings.LoginFlag = '1';
    testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
    st.ws.settings.CameraOnOff = 1;
    ASSERT_EQ(st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string()), 1);
    st.ws.xrayLinks.runModal = [&](QDialog& d, QTimer&) {
        auto* ring = dynamic_cast<acquisition::Form_RingBuffer*>(&d);
        if (!ring) return;
        for (int i = 0; i < frames; ++i) ring->Timer_XRay_Timer();
        ring->move(0, 0);
        ring->show();
        QApplication::processEvents();
        inRing(*ring);
        ring->Command_Close->click();
    };
    w.Check_UseBuffer->setChecked(true);
    w.Command_XRay->click();
    platform::ixo::ResetIxoLibrary();
}

class RingBufferScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(RingBufferScreens, BothViewsShowEveryTextAndPictureWithoutFaults) {
    InstalledStation st(GetParam());
    bool opened = false;
    WithRingBuffer(st, 5, [&](acquisition::Form_RingBuffer& f) {
        opened = true;
        EXPECT_EQ(Lines(st.Faults(f, "Form_RingBuffer")), "") << "grid view";
        for (QPushButton* b :
             {f.Check_AllOrOne, f.Check_Negat, f.Image_Gamma, f.Image_Contrast, f.Image_Brigh})
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_FALSE(f.Picture_Buffer[3]->pixmap().isNull());
        f.Check_AllOrOne->click();
        f.List_Image->setCurrentRow(3);
        f.List_Image_Click();
        QApplication::processEvents();
        EXPECT_EQ(Lines(st.Faults(f, "Form_RingBuffer")), "") << "single view";
        EXPECT_FALSE(f.Image_Min->pixmap().isNull());
        EXPECT_FALSE(f.Image_Max->pixmap().isNull());
        EXPECT_TRUE(f.Image_Min->isVisible());
    });
    EXPECT_TRUE(opened) << st.Shown();
    EXPECT_EQ(st.EmptyBoxes(), 0);
    for (const char* key : {"String1032", "String1034", "String1035"})
        EXPECT_FALSE(core::LangText(st.ws.ctx, "Form_Main", "Messages", key).empty()) << key;
}

TEST_P(RingBufferScreens, DISABLED_Screenshots) {
    const std::string lang = GetParam();
    InstalledStation st(lang);
    WithRingBuffer(st, 9, [&](acquisition::Form_RingBuffer& f) {
        // Grabbing stopped, as for looking through the frames.
        f.Cmd_XRayOff->click();
        f.Picture_Buffer_Click(6);
        EXPECT_TRUE(testkit::ShootScreen("ring_buffer_grid", lang));
        f.Check_AllOrOne->click();
        f.List_Image->setCurrentRow(4);
        f.List_Image_Click();
        EXPECT_TRUE(testkit::ShootScreen("ring_buffer_single", lang));
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, RingBufferScreens, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
