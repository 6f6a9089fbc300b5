// The busy box against a capture marker that a second process removes, or never removes,
// and the wait and statistics boxes' texts.
#include "archiveviewer/shell/small_boxes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>

#include "archiveviewer/shell/tests/viewer_station.h"

namespace archiveviewer::testing {
namespace {

// Runs the busy box against a marker file on drive D, once with a child process that deletes it in
// real time and otherwise with ticks called by hand. The constructor sets the viewer up without a
// full start, with read control on and station 2, the combination that has to wait. Tests that
// drive the ticks stop Timer1 first, so that no real tick adds to the count.
class Boxes : public ViewerStation {
  public:
    Boxes() {
        Fresh();
        v->ctx.AppPath = App().string();
        v->ctx.WorkPath = "D:";
        v->ctx.LangCode = "Eng";
        v->settings.UseReadControl = true;
        v->settings.ConsoleCur = 2;
    }
    fs::path Marker() const { return Drive("D") / "IsCapture.123"; }
    // The capture station: makes the marker now and removes it after `ms`.
    pid_t CaptureFor(int ms) {
        // The marker is written before the fork, so it is sure to exist when the box opens. The
        // child leaves through _exit, which skips the exit handlers and buffers it inherited from
        // the test process. The caller must wait for the returned pid, or the child stays a
        // zombie.
        testkit::WriteBytes(Marker(), "");
        const pid_t pid = fork();
        if (pid == 0) {
            ::usleep(useconds_t(ms) * 1000);
            ::unlink(Marker().c_str());
            ::_exit(0);
        }
        return pid;
    }
};

TEST_F(Boxes, TheBusyBoxClosesAtTheFirstTickAfterTheMarkerIsGone) {
    // Ticks come about a second apart: those near 1, 2 and 3 seconds still find the marker, and
    // the one near 4 seconds comes after its removal at 3.5.
    const pid_t capture = CaptureFor(3500);
    Form_ServerIsBusy box(*v);
    box.exec();
    waitpid(capture, nullptr, 0);
    EXPECT_EQ(box.Ticks(), 3) << "three ticks saw the marker, the fourth closed the box";
    EXPECT_EQ(box.ProgressBar1->value(), 3);
}

TEST_F(Boxes, TheBusyBoxGivesUpAtTheSixtySeventhTick) {
    testkit::WriteBytes(Marker(), "");
    Form_ServerIsBusy box(*v);
    box.Timer1->stop();  // the ticks are driven here
    box.show();
    // Tick 66 is the last that leaves the box open; the next closes it although the marker is
    // still there.
    for (int i = 0; i < 66; ++i) box.Timer1_Timer();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.ProgressBar1->value(), 66);
    box.Timer1_Timer();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.ProgressBar1->value(), box.ProgressBar1->maximum());
}

TEST_F(Boxes, AMarkerAlreadyGoneClosesAtTheFirstTick) {
    Form_ServerIsBusy box(*v);
    box.Timer1->stop();
    box.show();
    box.Timer1_Timer();
    EXPECT_FALSE(box.isVisible());
    // A tick that finds no marker closes the box without advancing the bar.
    EXPECT_EQ(box.ProgressBar1->value(), 0);
}

TEST_F(Boxes, OnlyAStationThatMustWaitWaits) {
    testkit::WriteBytes(Marker(), "");
    struct Case {
        bool readControl;
        int station;
    };
    // Each case breaks one of the two conditions for waiting while the marker is present. A wait
    // would last at least one tick of about a second, so staying under 900 ms shows that none
    // began.
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        v->settings.UseReadControl = c.readControl;
        v->settings.ConsoleCur = c.station;
        QElapsedTimer clock;
        clock.start();
        WaitWhileCaptureMarker(*v, nullptr);
        EXPECT_LT(clock.elapsed(), 900) << "no tick: " << c.readControl << " " << c.station;
    }
}

TEST_F(Boxes, TheBusyTextComesFromTheMainWindowFileAndIsAddedWhenMissing) {
    const fs::path file = App() / "Lang/Form_Main.Eng";
    // The file has a neighbouring caption but lacks 1010, so the box must use its built-in text
    // and also write it into the file.
    testkit::WriteBytes(file, "[Captions]\r\nCaption1009=x\r\n");
    Form_ServerIsBusy box(*v);
    EXPECT_EQ(box.Label1->text().toStdString(), "Tarvix Server is busy !");
    EXPECT_NE(testkit::ReadBytes(file).find("Caption1010=Tarvix Server is busy !"), std::string::npos);
}

TEST_F(Boxes, StatisticsAndWaitTexts) {
    for (const char* lang : {"Rus", "Eng"}) {
        v->ctx.LangCode = lang;
        Form_Statistics box(*v);
        EXPECT_EQ(box.Command_Close->text().toStdString(), lang == std::string("Rus") ? "Закрыть" : "Close");
    }
    Form5 wait;
    EXPECT_EQ(wait.windowTitle().toStdString(), "Action");
    EXPECT_EQ(wait.Label1->text().toStdString(), "Data loading. Please wait...");
}

}  // namespace
}  // namespace archiveviewer::testing
