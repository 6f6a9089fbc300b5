// The exposure wait and the warm-up wait, driven tick by tick against the simulated camera.
#include "workstation/acquisition/form_capture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "acquisition_fixture.h"
#include "platform/helper/lpt.h"
#include "workstation/acquisition/form_delay_capture.h"

using namespace acquisition;

namespace {

// The exam id given to the form; the log keys are made of a short prefix, this id and the clock's
// time, as kTail spells them.
constexpr const char* kId = "0012024031409300000";

class CaptureWait : public acquisition::testing::Station {
  protected:
    CaptureWait() {
        acquisition::testing::EnsureQApplication();
        // The tests read their outcome from Camera.log, which needs logging switched on.
        s.WriteLogFile = 1;
        record.imageTaken = 0;
    }
    // A powered, armed camera with these settings.
    void Camera(std::string_view text) {
        // The order matters: the camera is reset, then powered through the port, and only then can
        // it be armed. A failed ASSERT leaves only this helper, so the test body still runs on.
        ASSERT_EQ(st->grava.GrabReset(CameraIni(text)), 1);
        platform::LptWrite(6);
        ASSERT_GT(st->grava.GrabStartInput(), 0);
    }
    // Activates the form without showing it, so ticks come from direct calls. The form keeps the
    // pointer to the fixture's record, which is why a test can change imageTaken afterwards and
    // the next tick sees it.
    std::unique_ptr<Form_Capture> Form() {
        auto f = std::make_unique<Form_Capture>(ctx, s, xs, st->grava, nullptr);
        f->SetExam(kId, &record, 4);
        f->Form_Activate();
        return f;
    }
    std::string CameraLog(const std::string& key) const {
        return GetIn((App() / "Error" / "Camera.log").string(), "2024.03.14", key);
    }
    static constexpr const char* kTail = "0012024031409300000 09:30:00";

    XRayState xs;
    examstore::ExamRecord record = examstore::BlankExamRecord();
};

}  // namespace

TEST_F(CaptureWait, FrameOnTheFirstTick) {
    Camera("FrameDelayMs=0\r\n");
    auto f = Form();
    f->Timer_Capture_Timer();
    EXPECT_TRUE(xs.FrameCaptured);
    EXPECT_EQ(record.imageTaken, 1);
    EXPECT_FALSE(f->Timer_Capture->isActive());
    // In the entry tm counts the ticks and s the re-armings, so a frame on the first tick gives 1
    // and 0.
    EXPECT_EQ(CameraLog(std::string("IsCap") + kTail), "3 N_Xray4 TimEnab=False Capture=True tm=1 s=0");
    // Later ticks change nothing.
    f->Timer_Capture_Timer();
    EXPECT_TRUE(xs.FrameCaptured);
}

TEST_F(CaptureWait, ReArmsWhenAskedThenTakesTheFrame) {
    Camera("FrameDelayMs=0\r\n[Faults]\r\nRearmRequests=2\r\n");
    auto f = Form();
    f->Timer_Capture_Timer();
    f->Timer_Capture_Timer();
    EXPECT_FALSE(xs.FrameCaptured);
    // Each request uses up one tick for arming again, so with two of them the frame comes on the
    // third tick.
    EXPECT_EQ(f->RearmCount, 2);
    f->Timer_Capture_Timer();
    EXPECT_TRUE(xs.FrameCaptured);
    EXPECT_EQ(CameraLog(std::string("IsCap") + kTail), "3 N_Xray4 TimEnab=False Capture=True tm=3 s=2");
}

TEST_F(CaptureWait, RefusedReArmEndsWithoutFrame) {
    Camera("FrameDelayMs=0\r\n[Faults]\r\nRearmRequests=1\r\n");
    auto f = Form();
    // Set only after the camera was armed once, so that the failure hits the re-arming asked for
    // on the tick and not the preparation.
    st->grava.Settings().armFailures = -1;  // from now on every arming fails
    f->Timer_Capture_Timer();
    EXPECT_FALSE(xs.FrameCaptured);
    EXPECT_FALSE(f->Timer_Capture->isActive());
    EXPECT_EQ(CameraLog(std::string("IsCap") + kTail + " GSI1:0"), "0, N_Xray:4");
}

TEST_F(CaptureWait, TimesOutOnTick1201) {
    Camera("[Faults]\r\nNoFrame=1\r\n");
    auto f = Form();
    // The limit is passed, not reached: 1200 ticks fill the bar and leave the timer running, and
    // the next one gives up and logs under TOut.
    for (int i = 0; i < 1200; ++i) f->Timer_Capture_Timer();
    EXPECT_TRUE(f->Timer_Capture->isActive());
    EXPECT_EQ(f->ProgressBar_XRay->value(), 1200);
    f->Timer_Capture_Timer();
    EXPECT_FALSE(xs.FrameCaptured);
    EXPECT_FALSE(f->Timer_Capture->isActive());
    EXPECT_EQ(CameraLog(std::string("TOut") + kTail), "0 N_Xray4 TimEnab=False Capture=False tm=1201");
}

TEST_F(CaptureWait, CancelAndAnImageTakenMeanwhile) {
    Camera("FrameDelayMs=5000\r\n");
    auto f = Form();
    // At one millisecond a timer that survived the cancel would fire many times within the 50 ms
    // below.
    f->Timer_Capture->setInterval(1);
    f->Timer_Capture_Timer();
    f->Command_CancelXRay_Click();
    clock_.Sleep(6000);  // the frame is ready now
    // However long the event loop runs on, no tick takes the frame after the cancel.
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(f->Timer_Capture->isActive());
    EXPECT_FALSE(xs.FrameCaptured);
    EXPECT_EQ(record.imageTaken, 0);

    // The second form starts after the simulated sleep of six seconds, hence 09:30:06 in its key.
    // An image that appears in the record meanwhile ends the wait without a capture, even though
    // the camera has a frame ready.
    auto g = Form();
    record.imageTaken = 1;
    g->Timer_Capture_Timer();
    EXPECT_FALSE(xs.FrameCaptured);
    EXPECT_EQ(CameraLog(g->CaptureLogKeyHasImage), "1 N_Xray4 TimEnab=True Capture=False tm=1");
    EXPECT_EQ(g->CaptureLogKeyHasImage, "XRay?0012024031409300000 09:30:06");
}

TEST_F(CaptureWait, DemonstrationFrameOnTick41WithoutTheLibrary) {
    xs.DemoMode = 1;
    auto f = Form();  // no reset, no power: the library would refuse everything
    // In demonstration mode the ticks alone decide: 40 pass without a frame and the next one has
    // it. The record is left unmarked, unlike after a frame from the camera.
    for (int i = 0; i < 40; ++i) f->Timer_Capture_Timer();
    EXPECT_FALSE(xs.FrameCaptured);
    f->Timer_Capture_Timer();
    EXPECT_TRUE(xs.FrameCaptured);
    EXPECT_EQ(record.imageTaken, 0);
    EXPECT_EQ(CameraLog(std::string("IsCap") + kTail), "Demo-Cap_True");
    // With UseCom1 and no COM1 at all the frame comes at once.
    Set("Demo", "UseCom1", "1");
    auto g = Form();
    g->Timer_Capture_Timer();
    EXPECT_TRUE(xs.FrameCaptured);
}

TEST_F(CaptureWait, WarmUpClosesOnTick2DelayPlus1) {
    for (const int delay : {1, 30}) {
        // Starts as true to show that the constructor clears the caller's flag.
        bool captured = true;
        Form_DelayCapture f(delay, captured, QPixmap());
        EXPECT_FALSE(captured);
        EXPECT_EQ(f.ProgressBar_XRay->maximum(), 2 * delay);
        // The bar has two steps for each unit of delay, so a delay of 30 gives 60. That many ticks
        // fill it with the window still open, and tick 61 closes the window and puts the bar back
        // to 0.
        for (int i = 0; i < 2 * delay; ++i) f.Timer_Capture_Timer();
        EXPECT_FALSE(f.Unloaded()) << delay;
        EXPECT_EQ(f.ProgressBar_XRay->value(), 2 * delay);
        f.Timer_Capture_Timer();
        EXPECT_TRUE(f.Unloaded()) << delay;
        EXPECT_EQ(f.ProgressBar_XRay->value(), 0);
    }
}

TEST_F(CaptureWait, WarmUpShowsTheButtonPictureUnderARedCross) {
    bool captured = false;
    QPixmap button(32, 32);
    button.fill(Qt::blue);
    Form_DelayCapture f(1, captured, button);
    // Grabbing renders the widget into a picture without showing it, and the positions below are
    // then shifted by the place of Image1 in the window.
    const QImage shot = f.grab().toImage();
    const QRect r = f.Image1->geometry();
    auto at = [&](int x, int y) { return shot.pixelColor(r.left() + x, r.top() + y); };
    const int last = r.width() - 1;
    // Both diagonals, corner to corner, in red over the picture.
    for (int k : {2, last / 4, last / 2, last - 2}) {
        EXPECT_EQ(at(k, k), QColor(Qt::red)) << k;
        EXPECT_EQ(at(last - k, k), QColor(Qt::red)) << k;
    }
    // Off the lines the picture shows.
    EXPECT_EQ(at(last / 2, 4), QColor(Qt::blue));
    // Points between the diagonals: when last is 31, row 4 is crossed at columns 4 and 27, so
    // column 15 is clear of both lines.
    EXPECT_EQ(at(4, last / 2), QColor(Qt::blue));
}
