/*
 * Checks when dark frames fall due, how their settings are limited, how one series runs against
 * the simulated camera and how the preparation window joins these steps. The first test is a plain
 * table over DarkFramesDue; the others run on the station fixture, where settings go in with Set,
 * results come back with Get, and the clock stands on 14 March 2024. DarkFrameDue in the
 * acquisition state carries the decision into the window, so it is set before Form_Load. The
 * camera has to be reset with GrabReset before a series or a window uses it. Window tests call the
 * timer handler themselves, so each call is one tick and no event loop runs.
 */
#include "workstation/acquisition/dark_frames.h"

#include <gtest/gtest.h>

#include "acquisition_fixture.h"
#include "platform/helper/lpt.h"
#include "workstation/acquisition/form_camera_praparation.h"

using namespace acquisition;
using acquisition::testing::RecordingView;
using platform::LocalTime;

TEST(DarkFrameSchedule, DecidesAcrossDaysAndWeekDays) {
    struct Case {
        int day, month, dayOfWeek;
        std::int32_t period, weekDay;
        const char *stampDay, *stampMonth;
        bool due;
    };
    // The stamp is the day and month of the last dark frames as text; when both match today the
    // frames are not due, except under period -1. The period picks the rule: under 5 the 15th is
    // due and the 14th is not, 7 compares the day of week with weekDay, and 30 looks for a month
    // other than the stamped one, so 1 April after a stamp of 29.03 is due but 2 April after 01.04
    // is not.
    const Case cases[] = {
        {14, 3, 4, 2, 1, "", "", true},       // even day, first start
        {14, 3, 4, 2, 1, "14", "03", false},  // later start the same day
        {14, 3, 4, 2, 1, "14", "02", true},   // the same day of another month
        {15, 3, 5, 2, 1, "14", "03", false},  // odd day
        {15, 3, 5, 1, 1, "14", "03", true},
        {14, 3, 4, 1, 1, "", "", false},
        {15, 3, 5, 5, 1, "", "", true},
        {14, 3, 4, 5, 1, "", "", false},
        {11, 3, 1, 7, 1, "04", "03", true},  // Monday, the day asked for
        {12, 3, 2, 7, 1, "04", "03", false},
        {10, 3, 0, 7, 0, "", "", true},      // Sunday is 0
        {1, 4, 1, 30, 1, "29", "03", true},  // first start of a new month
        {2, 4, 2, 30, 1, "01", "04", false},
        {14, 3, 4, 0, 1, "13", "03", true},  // 0 and unknown periods: every day
        {14, 3, 4, 3, 1, "13", "03", true},
        {14, 3, 4, 0, 1, "14", "03", false},
        {14, 3, 4, -1, 1, "14", "03", true},  // every start, stamp or not
    };
    for (const Case& c : cases) {
        // The weekday is passed in by hand and has to fit the 2024 calendar, where 14 March is a
        // Thursday, 4. A new row with a wrong weekday would mislead the period 7 cases.
        LocalTime t{2024, c.month, c.day, 9, 0, 0, 0, c.dayOfWeek};
        DarkFrameSchedule d{c.period, c.weekDay, c.stampDay, c.stampMonth};
        EXPECT_EQ(DarkFramesDue(t, d), c.due) << c.day << "." << c.month << " period " << c.period;
    }
}

class DarkFrames : public acquisition::testing::Station {};

TEST_F(DarkFrames, TriggerArmsOnTheCaptureStationAndFiresOnItsSecondTick) {
    Set("Device", "FonPeriod", "2");
    // The return value and DarkFrameDue are separate results: with AutoFon at 0 the trigger stays
    // unarmed, yet the state still records that the even 14th is due under period 2.
    EXPECT_FALSE(PrepareDarkFrameTrigger(ctx, s, *st, false));  // AutoFon 0
    EXPECT_TRUE(st->DarkFrameDue);
    EXPECT_FALSE(DarkFrameTriggerTick(*st));
    EXPECT_EQ(Get("Device", "FonCurDay"), "");  // the stamp keys are written back

    Set("Device", "AutoFon", "1");
    // Each tuple spoils exactly one condition: another console, a station that does not capture,
    // or the archive. Only the first element names std::tuple, because the element type is deduced
    // from it and the other braces convert to it.
    for (auto [console, xray, archive] : {std::tuple{2, 1, false}, {1, 0, false}, {1, 1, true}}) {
        s.ConsoleCur = console;
        s.XRayStation = xray;
        EXPECT_FALSE(PrepareDarkFrameTrigger(ctx, s, *st, archive));
    }
    s.ConsoleCur = 1;
    s.XRayStation = 1;
    ASSERT_TRUE(PrepareDarkFrameTrigger(ctx, s, *st, false));
    EXPECT_FALSE(DarkFrameTriggerTick(*st));
    EXPECT_TRUE(DarkFrameTriggerTick(*st));
    // The trigger is a single shot: after firing on the second tick it stays quiet, so dark frames
    // are not started again by a timer that keeps running.
    EXPECT_FALSE(DarkFrameTriggerTick(*st));
    EXPECT_FALSE(DarkFrameTriggerTick(*st));

    // Stamped today (Thursday the 14th): not due again until another even day.
    WriteDarkFrameStamp(ctx, clock_.Now());
    EXPECT_EQ(Get("Device", "FonCurDay"), "14");
    EXPECT_EQ(Get("Device", "FonCurMonth"), "03");
    PrepareDarkFrameTrigger(ctx, s, *st, false);
    EXPECT_FALSE(st->DarkFrameDue);
    // The 16th is even and differs from the stamped 14, so both the period and the stamp let it
    // through.
    clock_.Set(LocalTime{2024, 3, 16, 8, 0, 0, 0});
    PrepareDarkFrameTrigger(ctx, s, *st, false);
    EXPECT_TRUE(st->DarkFrameDue);
}

TEST_F(DarkFrames, SettingsAreLimited) {
    DarkFrameSettings d = ReadDarkFrameSettings(ctx, true);
    // With no keys stored the defaults apply: a minute of warm-up and 16 frames in the first mode,
    // with the other three modes off.
    EXPECT_EQ(d.WarmUpSeconds, 60);
    EXPECT_EQ(d.counts, (std::array<std::int32_t, 4>{16, 0, 0, 0}));
    // Values outside the limits are moved to the nearest limit, not replaced by the default: a
    // delay of 0 becomes 1, 200 frames become 128 and -3 frames become 0.
    Set("Device", "HeatDelay", "0");
    Set("Device", "Fon1Count", "200");
    Set("Device", "Fon3Count", "-3");
    d = ReadDarkFrameSettings(ctx, true);
    EXPECT_EQ(d.WarmUpSeconds, 1);
    EXPECT_EQ(d.counts, (std::array<std::int32_t, 4>{128, 0, 0, 0}));
    Set("Device", "HeatDelay", "5000");
    EXPECT_EQ(ReadDarkFrameSettings(ctx, true).WarmUpSeconds, 1800);
    // With false the stored 5000 is not used at all and the warm-up is 1 second, the value the
    // window shows when no dark frames are due.
    EXPECT_EQ(ReadDarkFrameSettings(ctx, false).WarmUpSeconds, 1);
}

TEST_F(DarkFrames, SeriesCountsItsFramesUntilTheLibraryEndsIt) {
    // AlwaysPowered stands in for the power switch, because nothing here writes to the parallel
    // port; without power the series would end as in the last part of this test.
    ASSERT_EQ(st->grava.GrabReset(CameraIni("AlwaysPowered=1\r\n")), 1);
    RecordingView view;
    EXPECT_TRUE(RunDarkFrameSeries(ctx, 4, 5, st->grava, view, DarkFrameTexts{}));
    EXPECT_EQ(st->grava.DarkFramesTaken(4), 5);
    EXPECT_EQ(st->grava.Frequency(), 2);
    EXPECT_EQ(view.Of("label1"), std::vector<std::string>{"Organ-automatic..."});
    // Frame 1 shows 20 %; the counter goes one past the count when the library ends.
    EXPECT_EQ(view.Of("bar"), (std::vector<std::string>{"0", "20", "40", "60", "80", "100", "100"}));
    // The first frame has its own text and the later ones share another. Five frames give six
    // counters, since the sixth step is the one that learns of the end; its 6 * 20 = 120 % is held
    // at 100 on the bar.
    EXPECT_EQ(view.Of("label2"),
              (std::vector<std::string>{"", "Filter Spec 1", "Filter Auto 2", "Filter Auto 3",
                                        "Filter Auto 4", "Filter Auto 5", "Filter Auto 6"}));

    // A count of 0 switches the mode off: the series returns false before it touches the view.
    RecordingView none;
    EXPECT_FALSE(RunDarkFrameSeries(ctx, 2, 0, st->grava, none, DarkFrameTexts{}));
    EXPECT_TRUE(none.calls.empty());

    // A camera without power ends the series at once: one counter, no frame.
    st->grava.Settings().alwaysPowered = false;
    RecordingView dark;
    EXPECT_FALSE(RunDarkFrameSeries(ctx, 1, 16, st->grava, dark, DarkFrameTexts{"Phase", "Filter", "x"}));
    EXPECT_EQ(dark.Of("label2"), std::vector<std::string>{"Phase 1"});
    // One step of 16 is 100 / 16 = 6.25 %, shown as 6.
    EXPECT_EQ(dark.Of("bar"), std::vector<std::string>{"6"});
    EXPECT_EQ(st->grava.DarkFramesTaken(1), 0);
}

// Station for the preparation window. A QApplication must exist before any widget is built, and
// CameraOnOff 1 lets the window switch the camera on and off through the parallel port.
class PreparationWindow : public acquisition::testing::Station {
  protected:
    PreparationWindow() {
        acquisition::testing::EnsureQApplication();
        Set("Device", "CameraOnOff", "1");
    }
    // Ticks the warm-up timer until the window unloads (at most `limit` ticks).
    int RunTicks(Form_CameraPraparation& form, int limit = 100) {
        int n = 0;
        // The limit keeps a window that never unloads from hanging the test run.
        while (!form.Unloaded() && n < limit) {
            form.Timer1_Timer();
            ++n;
        }
        return n;
    }
};

TEST_F(PreparationWindow, WithoutDarkFramesTheWarmUpTakesSixTicks) {
    st->DarkFrameDue = false;
    // The stored 30 must have no effect, because the delay is read only when dark frames are due;
    // WarmUpSeconds is therefore expected to be 1.
    Set("Device", "HeatDelay", "30");
    ASSERT_EQ(st->grava.GrabReset(CameraIni()), 1);
    Form_CameraPraparation form(ctx, s, *st);
    form.Form_Load();
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.windowTitle(), "X-Ray preparation");
    EXPECT_EQ(form.WarmUpSeconds, 1);

    form.Timer1_Timer();
    EXPECT_EQ(form.Label1->text(), "Tarvix Cam preparation...");
    form.Timer1_Timer();
    form.Timer1_Timer();
    EXPECT_EQ(form.Label1->text(), "Tarvix Cam tuning...");
    EXPECT_EQ(form.Label2->text(), "0%");
    // The port value 6 is the camera's power, switched on by the third tick and back to 0 when the
    // window unloads. With one second of warm-up the next tick already goes from 0% to 100%.
    EXPECT_EQ(platform::LptValue(), 6);
    form.Timer1_Timer();
    EXPECT_EQ(form.Label2->text(), "100%");
    form.Timer1_Timer();
    EXPECT_EQ(form.Label1->text(), "Calibration...");
    EXPECT_FALSE(form.Unloaded());
    form.Timer1_Timer();
    EXPECT_TRUE(form.Unloaded());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(platform::LptValue(), 0);
    // Get answers "<missing>" for a key that is not in the file, so this tells an absent stamp
    // from an empty one.
    EXPECT_EQ(Get("Device", "FonCurDay"), "<missing>");
    EXPECT_EQ(st->grava.DarkFramesTaken(1), 0);
    // The texts are now in the window's language file.
    EXPECT_EQ(GetIn(ctx.AppPath + "/Lang/Form_CameraPraparation.Eng", "Dynamic", "Label1_C2"),
              "Tarvix Cam tuning...");
}

TEST_F(PreparationWindow, DueDarkFramesAreTakenAndStamped) {
    st->DarkFrameDue = true;
    Set("Device", "HeatDelay", "2");
    Set("Device", "Fon1Count", "3");
    Set("Device", "Fon4Count", "2");
    ASSERT_EQ(st->grava.GrabReset(CameraIni()), 1);
    Form_CameraPraparation form(ctx, s, *st);
    form.Form_Load();
    // Five ticks surround the warm-up seconds, here 2 + 5 = 7, just as one second gave six ticks
    // in the test above. The second and fourth modes are independent: only those with a count
    // above 0 take frames.
    EXPECT_EQ(RunTicks(form), 2 + 5);
    EXPECT_EQ(st->grava.DarkFramesTaken(1), 3);
    EXPECT_EQ(st->grava.DarkFramesTaken(4), 2);
    EXPECT_EQ(st->grava.Binning(), 1);
    EXPECT_EQ(st->grava.Frequency(), 4);
    EXPECT_EQ(Get("Device", "FonCurDay"), "14");
    EXPECT_EQ(Get("Device", "FonCurMonth"), "03");
    EXPECT_EQ(platform::LptValue(), 0);
}

TEST_F(PreparationWindow, NoStampWhenTheCameraTookNoFrame) {
    st->DarkFrameDue = true;
    Set("Device", "CameraOnOff", "0");  // nothing switches this camera on
    Set("Device", "HeatDelay", "1");
    ASSERT_EQ(st->grava.GrabReset(CameraIni()), 1);
    Form_CameraPraparation form(ctx, s, *st);
    form.Form_Load();
    RunTicks(form);
    EXPECT_TRUE(form.Unloaded());
    // The stamp depends on frames really taken, not on the window having run to its end, so a
    // later start on the same day is still due.
    EXPECT_FALSE(form.DarkFramesTaken);
    EXPECT_EQ(Get("Device", "FonCurDay"), "<missing>");
}

TEST_F(PreparationWindow, ClosingDuringTheWarmUpEndsEverything) {
    st->DarkFrameDue = true;
    Set("Device", "HeatDelay", "10");
    ASSERT_EQ(st->grava.GrabReset(CameraIni()), 1);
    Form_CameraPraparation form(ctx, s, *st);
    form.Form_Load();
    // Power comes on with the third tick, so after four ticks the window is inside its ten second
    // warm-up and closing it has something to switch off.
    for (int i = 0; i < 4; ++i) form.Timer1_Timer();
    ASSERT_EQ(platform::LptValue(), 6);
    form.close();
    EXPECT_TRUE(form.Unloaded());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(platform::LptValue(), 0);
    EXPECT_EQ(st->grava.DarkFramesTaken(1), 0);
    EXPECT_EQ(Get("Device", "FonCurDay"), "<missing>");
}

TEST_F(PreparationWindow, MakeFonOnlyOnTheCaptureStationWithWorkingData) {
    s.XRayStation = 0;
    s.LoadingTest = true;
    MakeFon(ctx, s, *st, false, nullptr, nullptr);
    // The station is put right again before the next condition is spoiled, so each of the three
    // calls fails for one reason only.
    s.XRayStation = 1;
    MakeFon(ctx, s, *st, true, nullptr, nullptr);
    s.ConsoleCur = 2;
    MakeFon(ctx, s, *st, false, nullptr, nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}
