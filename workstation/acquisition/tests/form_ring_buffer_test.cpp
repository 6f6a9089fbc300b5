// The ring buffer window on the simulated camera, its ticks run one by one or by its own timer.
#include "workstation/acquisition/form_ring_buffer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <memory>
#include <optional>

#include "acquisition_fixture.h"
#include "platform/devices/dantor_generator.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/ixofile/phantom.h"
#include "platform/serial/port_map.h"
#include "workstation/acquisition/ring_buffer_slots.h"
#include "workstation/exposure/exposure_devices.h"
#include "workstation/exposure/exposure_tables.h"

namespace acquisition::testing {
namespace {

// Station for the ring buffer window. It stands in for the main window: the links hand out and
// record the state the window asks for or changes, and saved collects the slot names passed to the
// save callback.
class RingBuffer : public Station {
  protected:
    RingBuffer() {
        EnsureQApplication();
        // The image library keeps state for the whole process, so it is reset before and after
        // each test to keep one test's open file out of the next.
        platform::ixo::ResetIxoLibrary();
        fs::create_directories(App() / "RingBuffer");
        // The window takes its warnings from the main window's language file, so these texts are
        // what the message boxes must show.
        testkit::WriteBytes(App() / "Lang" / "Form_Main.Eng",
                            "[Messages]\r\nString1032=Not armed\r\nString1034=Nothing captured\r\n");
        // The flag is read whenever the window asks, so a test can change grabbing at any time
        // before it opens a window.
        links.useBuffer = [this] { return grabbing; };
        links.enableXRayButton = [this](bool on) { xrayButton = on; };
    }
    ~RingBuffer() override { platform::ixo::ResetIxoLibrary(); }

    // The camera powered and armed, delivering at once.
    void Camera(const std::string& faults = "") {
        // The given lines land in the Faults section, which must stay last in the text. Power
        // comes before arming here too.
        ASSERT_EQ(st->grava.GrabReset(CameraIni("FrameDelayMs=0\r\n[Faults]\r\n" + faults)), 1);
        st->grava.GrabSetPower(1);
        ASSERT_EQ(st->grava.GrabStartInput(), 1);
    }
    // The window before its load, with the exposure devices when COM1 matters.
    Form_RingBuffer& Make(exposure::ExposureDevices* devices = nullptr) {
        // The new window is fully built before the assignment destroys the old one, so for a
        // moment both exist on the same camera and view.
        form = std::make_unique<Form_RingBuffer>(
            RingBufferScope{ctx, s, xray, st->grava, devices, view, links, nullptr,
                            [this](const std::string& slot) { saved.push_back(slot); }});
        return *form;
    }
    // Loads the window without an event loop: its timer may be active, but it ticks only when a
    // test calls the handler.
    Form_RingBuffer& Open(exposure::ExposureDevices* devices = nullptr) {
        Make(devices).Form_Load();
        return *form;
    }
    // Slot b04 holding a phantom without a stored window, shown alone, nothing grabbed.
    Form_RingBuffer& ViewSlot4() {
        // Writes the slot first and switches grabbing off before the load, so the window opens for
        // viewing only. The palette and the markers work in the single view, hence the click
        // before the row is chosen.
        platform::ixo::Error err;
        EXPECT_TRUE(platform::ixo::WriteIxoFile(App() / "RingBuffer" / "b04.ixo", platform::ixo::NewHeader(),
                                                platform::ixo::MakeChestPhantom(2).pixels, false, err));
        grabbing = false;
        Form_RingBuffer& f = Open();
        f.Check_AllOrOne->click();
        f.List_Image->setCurrentRow(4);
        f.List_Image_Click();
        return f;
    }
    bool Slot(int n) const { return fs::exists(App() / "RingBuffer" / (RingSlotName(n) + ".ixo")); }
    int Slots() const {
        int k = 0;
        for (int i = 0; i < kRingSlots; ++i) k += Slot(i);
        return k;
    }
    // Ticks until the window stops grabbing, at most `limit`.
    int TicksUntilStopped(int limit) {
        // Counts the ticks that ran, including the one that stopped the timer. The limit ends the
        // loop if nothing does.
        int n = 0;
        while (form->Timer_XRay->isActive() && n < limit) {
            form->Timer_XRay_Timer();
            ++n;
        }
        return n;
    }

    XRayState xray;
    display::DisplayState view;
    XRayLinks links;
    bool grabbing = true;
    bool xrayButton = true;
    std::vector<std::string> saved;
    // Declared last and so destroyed first, while the state, view and links it works on still
    // exist.
    std::unique_ptr<Form_RingBuffer> form;
};

TEST_F(RingBuffer, AFrameAfterImage15GoesIntoSlot00AndOverwritesIt) {
    // The old content is no readable image, so reading the slot successfully later proves that the
    // file was replaced and not just found.
    testkit::WriteBytes(App() / "RingBuffer" / "b00.ixo", "old");
    Camera();
    Form_RingBuffer& f = Open();
    // The selected row is the slot filled last, and a step writes to the one after it, wrapping
    // from 15 to 0.
    f.List_Image->setCurrentRow(15);
    f.Timer_XRay_Timer();
    EXPECT_EQ(f.List_Image->currentRow(), 0);
    platform::ixo::IxoImage image;
    platform::ixo::Error err;
    EXPECT_TRUE(platform::ixo::ReadIxoFile(App() / "RingBuffer" / "b00.ixo", false, image, err)) << err.text;
    // Larger than 65536 bytes, the pixels of a 256 by 256 picture at one byte each, because the
    // headers come on top.
    EXPECT_GT(fs::file_size(App() / "RingBuffer" / "b00.bmp"), 256u * 256u);
    EXPECT_EQ(Slots(), 1);
    EXPECT_EQ(f.SlotImagePath, ctx.AppPath + "\\RingBuffer\\b00.ixo");
    // Re-armed at binning 2 for the next frame.
    EXPECT_EQ(st->grava.GrabGetCameraState(), platform::grabber::Grava::kStateArmed);
    EXPECT_EQ(st->grava.Binning(), 2);
}

// The frame of a grab step is shown from memory: the view, the histogram and a marker
// release must be those of the slot file as a later opening reads it, for a save mask that
// turns or mirrors the frame as for one that leaves it.
TEST_F(RingBuffer, AGrabbedFrameIsShownAndWindowedAsItsSlotFileHoldsIt) {
    // The empty key matches none of the three settings, so the first round runs with all of them
    // at 0; each later round switches on just one.
    for (const char* key : {"", "Rotate", "FlipHor", "Rotate90"}) {
        SCOPED_TRACE(key);
        for (const char* k : {"Rotate", "FlipHor", "Rotate90"})
            Set("Preprocessing", k, std::string_view(k) == key ? "1" : "0");
        // Each round starts with a reset library, a blank view and an empty folder, so a picture
        // or window from the round before cannot make a comparison pass.
        platform::ixo::ResetIxoLibrary();
        view = display::DisplayState{};
        fs::remove_all(App() / "RingBuffer");  // no old slot content shown for a moment
        fs::create_directories(App() / "RingBuffer");
        Camera();
        Form_RingBuffer& f = Open();
        f.Check_AllOrOne->click();
        // A copy, because the tick puts the frame's own window into the view, while the picture
        // was rendered with the one before.
        display::DisplayWindow before = view.window;  // the window the frame is rendered with
        f.Timer_XRay_Timer();
        ASSERT_EQ(f.List_Image->currentRow(), 1);
        const std::string slot = ctx.AppPath + "\\RingBuffer\\b01.ixo";

        // A separate library instance reads the slot from disk, so its picture, window and
        // histogram owe nothing to what the form holds in memory.
        platform::ixo::IxoLibrary fresh;
        ASSERT_EQ(fresh.OpenFile(slot, 0), 1);
        // One byte for each shown pixel: 2048 by 2048 reduced by 2 gives 1024 by 1024.
        std::vector<std::uint8_t> shown(1024 * 1024);
        ASSERT_EQ(fresh.MakeBmpBits(shown, 2048, 2048, 2, 1, before.DisplayMin, before.DisplayMax,
                                    before.DisplayMid, before.ImageResolution),
                  1);
        EXPECT_TRUE(f.BufferView == shown);
        std::int32_t low = 0, high = 0, mid = 0, resolution = 0;
        ASSERT_EQ(fresh.GetGravaPrm(low, high, mid, resolution), 1);
        // One counter for each 16-bit value. The counts are comparable only over the same area, so
        // the rectangle is taken from the form.
        std::vector<std::int32_t> counts(65536);
        const auto& r = f.BufferHistRect;
        fresh.CalcHist(counts, r.Left, r.Top, r.Width, r.Height);
        EXPECT_TRUE(view.ImageHistogram == counts);
        EXPECT_EQ(std::make_pair(view.window.DisplayMin, view.window.DisplayMax), std::make_pair(low, high));

        // The window of a released marker goes into that file.
        f.Image_Max_MouseDown(0);
        // A move to the left lowers the upper limit, so the stored value must lie below the one
        // the file held before.
        f.Image_Max_MouseMove(-1500);
        f.Image_Max_MouseUp();
        platform::ixo::IxoImage image;
        platform::ixo::Error err;
        ASSERT_TRUE(platform::ixo::ReadIxoFile(App() / "RingBuffer" / "b01.ixo", false, image, err)) << err.text;
        const auto tags = platform::ixo::TagStore::Parse(image.header);
        // A header that cannot be parsed and one without a window both end as an empty optional,
        // so the single ASSERT covers the two.
        const auto stored = tags ? platform::ixo::ReadView(*tags) : std::nullopt;
        ASSERT_TRUE(stored);
        EXPECT_LT(view.window.DisplayMax, high);
        EXPECT_EQ(stored->high, view.window.DisplayMax);
    }
}

TEST_F(RingBuffer, TheTimeLimitGivesItsGrabStepsThenClosesWithString1034) {
    struct Case {
        const char* limit;
        int maximum, steps;
    };
    // The bar's maximum is 120 steps for each unit of the limit plus 1, so 2 gives 241. The limit
    // is held between 1 and 30, which turns 0 into 121 and 45 into 3601, and an empty text counts
    // as 15, giving 1801.
    for (const Case c :
         {Case{"0", 121, 122}, Case{"45", 3601, 3602}, Case{"2", 241, 242}, Case{"", 1801, 1802}}) {
        SCOPED_TRACE(c.limit);
        boxes.Clear();
        Set("MAIN", "TimeLimitRingBuffer", c.limit);
        Camera("NoFrame=1\r\n");
        Form_RingBuffer& f = Open();
        EXPECT_EQ(f.ProgressBar_XRay->maximum(), c.maximum);
        // The step after the last closes the window and warns.
        EXPECT_EQ(TicksUntilStopped(10000), c.steps + 1);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Nothing captured"});
        // The counter is back at 0 after closing. Without that the next window would start with
        // part of its time used up.
        EXPECT_EQ(f.GrabTickCount, 0);
    }
}

TEST_F(RingBuffer, DemonstrationFramesComeOnSteps1_7_13WithoutArming) {
    xray.DemoMode = 1;
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(App() / "chudo.ixo", platform::ixo::NewHeader(),
                                            platform::ixo::MakeChestPhantom(3).pixels, false, err));
    // The camera is reset but neither powered nor armed, so a frame that arrives here cannot come
    // from it.
    ASSERT_EQ(st->grava.GrabReset(CameraIni("FrameDelayMs=0\r\n")), 1);
    // A re-arming would set binning 2, so a value still at 1 after the run shows that none took
    // place.
    st->grava.GrabSetBinning(1);
    Form_RingBuffer& f = Open();
    std::vector<int> framed;
    for (int step = 1; step <= 13; ++step) {
        const int before = Slots();
        // Three frames fill slots that did not exist before, so a growing number of files marks
        // the steps that brought one; here every sixth step after the first.
        f.Timer_XRay_Timer();
        if (Slots() > before) framed.push_back(step);
    }
    EXPECT_EQ(framed, (std::vector<int>{1, 7, 13}));
    EXPECT_TRUE(Slot(1) && Slot(2) && Slot(3));
    EXPECT_EQ(st->grava.Binning(), 1);
    EXPECT_NE(st->grava.GrabGetCameraState(), platform::grabber::Grava::kStateArmed);
}

TEST_F(RingBuffer, WithUseCom1ADemonstrationFrameComesOnEveryStepUnlessCom1StaysSilent) {
    xray.DemoMode = 1;
    Set("Demo", "UseCom1", "1");
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(App() / "chudo.ixo", platform::ixo::NewHeader(),
                                            platform::ixo::MakeChestPhantom(3).pixels, false, err));
    ASSERT_EQ(st->grava.GrabReset(CameraIni("FrameDelayMs=0\r\n")), 1);
    exposure::ExposureTables tables;
    exposure::ExposureDevices devices(ctx, s, tables);
    // An open port that never replies differs from a missing one: the silent device holds the
    // frames back, while no COM1 at all lets them through.
    platform::devices::DantorGenerator silent;  // takes the probe byte and never answers
    ASSERT_TRUE(silent.Start());
    platform::serial::PortMap com1;
    com1.Map(1, silent.SlavePath());
    // Kept in an optional so that the mapping can be taken away in the middle of the test.
    auto ports = std::make_optional<platform::serial::ScopedPortMap>(com1);
    Form_RingBuffer& f = Open(&devices);
    f.Timer_XRay_Timer();
    f.Timer_XRay_Timer();
    EXPECT_EQ(Slots(), 0);
    // Without a COM1 the probe lets every step through.
    ports.reset();
    // An empty map also hides a real COM1 of the machine running the test. It is set up only after
    // the former mapping has ended, so the two scopes do not overlap.
    platform::serial::ScopedPortMap none{platform::serial::PortMap{}};
    f.Timer_XRay_Timer();
    f.Timer_XRay_Timer();
    EXPECT_TRUE(Slot(1) && Slot(2));
    EXPECT_EQ(Slots(), 2);
}

TEST_F(RingBuffer, UnderItsOwnEventLoopTheWindowGrabsOnEvery110MsTick) {
    Camera();
    // Only built, not loaded: the load comes with ShowModal, which gives the test time to connect
    // to the timer first.
    Form_RingBuffer& f = Make();
    // Closed within the tick that brings the third frame (connected after the window's own
    // handler, so it runs right after that grab, however late a loaded machine runs the
    // tick), or after five seconds at worst.
    QObject::connect(f.Timer_XRay, &QTimer::timeout, [&] {
        if (Slots() >= 3) f.Command_Close->click();
    });
    // The close button is the context object, so the late call is dropped if the window has gone
    // by then.
    QTimer::singleShot(5000, f.Command_Close, [&] { f.Command_Close->click(); });
    f.ShowModal();
    EXPECT_EQ(f.Timer_XRay->interval(), 110);
    EXPECT_FALSE(f.Timer_XRay->isActive());
    EXPECT_EQ(Slots(), 3);
    EXPECT_EQ(f.GrabTickCount, 3);
    // The bar is one behind the tick counter, so three ticks leave it at 2.
    EXPECT_EQ(f.ProgressBar_XRay->value(), 2);
}

TEST_F(RingBuffer, DraggingTheMaxMarkerStoresTheNewWindowInTheShownSlot) {
    const fs::path slot = App() / "RingBuffer" / "b04.ixo";
    Form_RingBuffer& f = ViewSlot4();
    platform::ixo::Error err;
    const int minX = f.Image_Min->x(), maxX = f.Image_Max->x();
    const auto before = f.BufferView;
    // Sends real mouse events to the marker so that its own event handling is covered as well. A
    // release reports no button as still held, which is how Qt delivers it.
    auto mouse = [&](QEvent::Type type, double x) {
        QMouseEvent e(type, QPointF(x, 4), f.Image_Max->mapToGlobal(QPointF(x, 4)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Image_Max, &e);
    };
    // Two steps of 50 pixels to the left: the label follows the mouse, so each move comes
    // at the same place within it.
    mouse(QEvent::MouseButtonPress, 5);
    mouse(QEvent::MouseMove, -45);
    mouse(QEvent::MouseMove, -45);
    mouse(QEvent::MouseButtonRelease, -45);
    // Each move ends at -45 after a press at 5, which is 50 pixels to the left; as the marker has
    // moved in between, the second adds another 50.
    EXPECT_EQ(f.Image_Max->x(), maxX - 100);
    EXPECT_EQ(f.Image_Min->x(), minX);
    // A slot without a stored window starts at 16000, so the drag must end below it.
    EXPECT_LT(view.window.DisplayMax, 16000);
    EXPECT_NE(f.BufferView, before);  // the brighter picture is shown
    platform::ixo::IxoImage image;
    ASSERT_TRUE(platform::ixo::ReadIxoFile(slot, false, image, err)) << err.text;
    const auto tags = platform::ixo::TagStore::Parse(image.header);
    const auto stored = tags ? platform::ixo::ReadView(*tags) : std::nullopt;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->high, view.window.DisplayMax);
    EXPECT_TRUE(fs::exists(App() / "RingBuffer" / "b04.bmp"));
    // A move without a press drags nothing.
    mouse(QEvent::MouseMove, -300);
    EXPECT_EQ(f.Image_Max->x(), maxX - 100);
}

TEST_F(RingBuffer, ARearmRequestRearmsWithoutTakingAFrame) {
    Camera("RearmRequests=2\r\n");
    Form_RingBuffer& f = Open();
    // A tick that meets a re-arm request only arms the camera again, so the frame comes on the
    // third tick and goes into the first free step, slot 1.
    f.Timer_XRay_Timer();
    f.Timer_XRay_Timer();
    EXPECT_EQ(Slots(), 0);
    f.Timer_XRay_Timer();
    EXPECT_TRUE(Slot(1));
    EXPECT_EQ(Slots(), 1);
}

TEST_F(RingBuffer, TwoFailedRearmsWarnDisableTheXRayButtonAndKeepTheWindowForViewing) {
    Camera();
    Form_RingBuffer& f = Open();
    // Switched on after the load, so the camera is still armed from before and delivers one frame;
    // only the arming that follows it fails.
    st->grava.Settings().armFailures = -1;
    f.Timer_XRay_Timer();
    EXPECT_TRUE(Slot(1));  // the frame before is kept
    // The two failed attempts together give one warning, not one each.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Not armed"});
    EXPECT_FALSE(xrayButton);
    EXPECT_FALSE(f.Timer_XRay->isActive());
    EXPECT_EQ(f.ProgressBar_XRay->value(), f.ProgressBar_XRay->minimum());
    // Still there to save the frame.
    f.Cmd_Save_Click();
    // The callback receives the bare slot name, without folder or extension.
    EXPECT_EQ(saved, std::vector<std::string>{"b01"});
}

TEST_F(RingBuffer, WithoutCheckUseBufferNothingIsGrabbedAndTheLastThumbnailsShow) {
    Camera();
    // The first window only fills slots 1 and 2. The second replaces it and must find their
    // thumbnails on disk, since it grabs nothing itself.
    Open();
    form->Timer_XRay_Timer();
    form->Timer_XRay_Timer();
    grabbing = false;
    Form_RingBuffer& f = Open();
    EXPECT_FALSE(f.Timer_XRay->isActive());
    EXPECT_FALSE(f.Picture_Buffer[1]->pixmap().isNull());
    EXPECT_FALSE(f.Picture_Buffer[2]->pixmap().isNull());
    EXPECT_TRUE(f.Picture_Buffer[3]->pixmap().isNull());
}

TEST_F(RingBuffer, ClearBufferAnsweredNoChangesNothingAndYesDeletesEverySlot) {
    Camera();
    Form_RingBuffer& f = Open();
    f.Timer_XRay_Timer();
    f.Timer_XRay_Timer();
    ASSERT_EQ(Slots(), 2);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside the handler.
    boxes.Answer(platform::ui::MsgResult::No);
    f.Cmd_ClearBuffer_Click();
    EXPECT_EQ(Slots(), 2);
    EXPECT_FALSE(f.Picture_Buffer[1]->pixmap().isNull());
    EXPECT_EQ(boxes.shown().back().text, "Clear buffer?");
    // The second button is the default, so a hasty Enter does not choose the first one.
    EXPECT_EQ(boxes.shown().back().defaultButton, platform::ui::MsgDefault::Second);
    boxes.Answer(platform::ui::MsgResult::Yes);
    f.Cmd_ClearBuffer_Click();
    EXPECT_EQ(Slots(), 0);
    // The bitmap beside the slot must go too, or the next window would show a thumbnail for a slot
    // that no longer exists.
    EXPECT_FALSE(fs::exists(App() / "RingBuffer" / "b01.bmp"));
    EXPECT_TRUE(f.Picture_Buffer[1]->pixmap().isNull());
}

TEST_F(RingBuffer, ASlotWithoutStoredWindowShowsItsMarkersAt1000And16000) {
    Form_RingBuffer& f = ViewSlot4();
    EXPECT_TRUE(f.Frame_Palette->isEnabled());
    // The window is never shown in this test, so visibility is asked relative to the form;
    // isVisible would be false in any view.
    EXPECT_FALSE(f.Picture_Buffer[0]->isVisibleTo(&f));
    // One pixel stands for 32 grey values: the lower marker sits at 1000 / 32 = 31 and the upper
    // one at 500 less 10, which is 490.
    EXPECT_EQ(f.Image_Min->x(), 1000 / 32);
    EXPECT_EQ(f.Image_Max->x(), 16000 / 32 - 10);
    // A missing slot is a grey picture without markers.
    f.List_Image->setCurrentRow(5);
    f.List_Image_Click();
    EXPECT_TRUE(f.Image_Min->isHidden());
    // One sample from inside the view buffer; 128 is the middle grey that fills it when the slot
    // has no file.
    EXPECT_EQ(f.BufferView[12345], 128);
}

TEST_F(RingBuffer, SlidersShowTheirValuesAsTooltipsAndTheResetPicturesRestoreThem) {
    grabbing = false;
    Form_RingBuffer& f = Open();
    // The palette works in the single view only.
    f.Image_Contrast->click();
    f.Check_AllOrOne->click();
    f.FlatScrollBar_Contrast->setValue(50);
    EXPECT_EQ(f.FlatScrollBar_Contrast->toolTip(), "200%");
    // The tooltip and the factor describe the same setting, so 200% goes with a contrast of 2.
    EXPECT_FLOAT_EQ(f.BufferContrast, 2.0f);
    f.FlatScrollBar_Brigh->setValue(51);
    EXPECT_EQ(f.FlatScrollBar_Brigh->toolTip(), "200%");
    f.FlatScrollBar_Gamma->setValue(80);
    EXPECT_GT(f.BufferGamma, 1.5);
    f.Image_Contrast->click();
    f.Image_Brigh->click();
    f.Image_Gamma->click();
    EXPECT_FLOAT_EQ(f.BufferContrast, 1.0f);
    EXPECT_FLOAT_EQ(f.BufferBrightness, 0.0f);
    // Gamma is computed from the slider position, so it is compared with a small tolerance.
    EXPECT_NEAR(f.BufferGamma, 1.0, 1e-9);
    // The table is copied after all three resets, so it is the neutral one and the negative is the
    // only difference left. The negative reads it backwards: entry 0 takes the value of entry 255.
    const auto plain = f.BufferLut;
    f.Check_Negat->click();
    EXPECT_TRUE(f.BufferNegative);
    EXPECT_EQ(f.BufferLut[0], plain[255]);
}

}  // namespace
}  // namespace acquisition::testing
