/*
 * Decides at program start whether dark frames are due and later takes them in up to four series.
 * The schedule and a day stamp from the settings give the due flag, and a separate trigger waits
 * for its second timer tick. The due flag does not block the trigger; it decides how long the
 * warm-up lasts. RunDarkFrameSeries then steps the camera library frame by frame and shows the
 * progress. The stamp written afterwards keeps the same day from counting as due again, except
 * with period -1.
 */
#include "workstation/acquisition/dark_frames.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "workstation/acquisition/camera_power.h"

namespace acquisition {

namespace {

// The stamps are compared as text, so the reading and writing sides both depend on this two-digit
// form.
std::string Two(int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }

struct SeriesMode {
    std::int32_t binning, frequency;
};
// Indexed by series - 1: the first series uses binning 1 at frequency 4, the others binning 2 to 4
// at frequency 2.
constexpr SeriesMode kSeries[4] = {{1, 4}, {2, 2}, {3, 2}, {4, 2}};

}  // namespace

DarkFrameSchedule ReadDarkFrameSchedule(const core::AppContext& ctx) {
    DarkFrameSchedule d;
    d.FonPeriod = core::IniGetInt(ctx, "Device", "FonPeriod", 0);
    d.FonDayOfWeek = core::IniGetInt(ctx, "Device", "FonDayOfWeek", 1);
    d.FonCurDay = core::IniGetStrSave(ctx, "Device", "FonCurDay", "");
    d.FonCurMonth = core::IniGetStrSave(ctx, "Device", "FonCurMonth", "");
    return d;
}

bool DarkFramesDue(const platform::LocalTime& today, const DarkFrameSchedule& d) {
    const std::string day = Two(today.day), month = Two(today.month);
    bool due = false;
    // A stamp of today rules out the schedule. On 7 March with the stamp "07", "03", period 0
    // gives false, while -1 still gives true through the return below.
    if (!(day == d.FonCurDay && month == d.FonCurMonth)) {
        switch (d.FonPeriod) {
            case 1:
                // Goes by the day of the month, so the 31st and the following 1st are both due.
                due = today.day % 2 == 1;
                break;
            case 2:
                due = today.day % 2 == 0;
                break;
            case 5:
                due = today.day % 5 == 0;
                break;
            case 7:
                due = today.dayOfWeek == d.FonDayOfWeek;
                break;
            case 30:
                // Due at the first start in a month other than the stamped one, whatever the day.
                due = month != d.FonCurMonth;
                break;
            // Periods without a case of their own, the default 0 among them, mean once a day.
            default:
                due = true;
                break;
        }
    }
    return due || d.FonPeriod == -1;
}

bool PrepareDarkFrameTrigger(const core::AppContext& ctx, const core::StationSettings& s,
                             AcquisitionState& st, bool archiveShown) {
    const platform::LocalTime today = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
    st.DarkFrameDue = DarkFramesDue(today, ReadDarkFrameSchedule(ctx));
    st.DarkFrameTriggerTicks = 0;
    // Arming ignores DarkFrameDue: the preparation opens either way.
    st.DarkFrameTriggerArmed = core::IniGetInt(ctx, "Device", "AutoFon", 0) == 1 && s.XRayStation == 1 &&
                               !archiveShown && s.ConsoleCur == 1;
    return st.DarkFrameTriggerArmed;
}

bool DarkFrameTriggerTick(AcquisitionState& st) {
    if (!st.DarkFrameTriggerArmed) return false;
    // The first tick only counts. The second disarms the trigger and resets the count, so later
    // ticks return false.
    if (++st.DarkFrameTriggerTicks < 2) return false;
    st.DarkFrameTriggerArmed = false;
    st.DarkFrameTriggerTicks = 0;
    return true;
}

DarkFrameSettings ReadDarkFrameSettings(const core::AppContext& ctx, bool due) {
    DarkFrameSettings d;
    const std::int32_t heat = core::IniGetInt(ctx, "Device", "HeatDelay", 60);
    // A HeatDelay of 0 becomes 1 and 5000 becomes 1800; when nothing is due the setting has no
    // effect.
    d.WarmUpSeconds = due ? std::clamp(heat, 1, 1800) : 1;
    // With no counts in the settings, only the first series runs, with 16 frames.
    const std::int32_t defaults[4] = {16, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        d.counts[std::size_t(k)] = std::clamp(
            core::IniGetInt(ctx, "Device", "Fon" + std::to_string(k + 1) + "Count", defaults[k]), 0, 128);
    return d;
}

std::string DarkFrameCounterText(int series, std::int32_t frame, const DarkFrameTexts& t) {
    const std::string i = std::to_string(frame);
    switch (series) {
        case 1:
            return t.phase + " " + i;
        case 2:
            return t.filter + " " + i;
        case 3:
            return t.filter + " Spec " + i;
        default:
            // The fourth series names its first frame differently: "Filter Spec 1", then "Filter
            // Auto 2" with the default texts.
            return frame == 1 ? t.filter + " Spec 1" : t.filter + " Auto " + i;
    }
}

bool RunDarkFrameSeries(const core::AppContext& ctx, int series, std::int32_t count,
                        platform::grabber::Grava& grava, PreparationView& view, const DarkFrameTexts& texts) {
    // Also protects the division by count and the index into kSeries below.
    if (count <= 0 || series < 1 || series > 4) return false;
    if (series > 1) {
        view.SetLabel1(texts.organAutomatic);
        view.Repaint();
        view.SetBar(0);
        view.SetLabel2("");
        view.Repaint();
        Pause(ctx, 200);
    }
    const SeriesMode mode = kSeries[series - 1];
    grava.GrabSetBinning(mode.binning);
    grava.GrabSetFreq(mode.frequency);
    if (series == 1) view.SetPointers(PointerShape::Hourglass);
    std::int32_t r = grava.IxoMakeFonStart(count);
    // Kept now because r is overwritten in the loop; a series that starts and ends early still
    // counts as run.
    const bool ran = r == 0;
    // The library may end the series before the count; at most count + 1 frames are asked for.
    for (std::int32_t i = 1;; ++i) {
        const double percent = platform::RoundHalfEven(double(i) / double(count) * 100.0);
        // With 8 frames the first step is 12.5 percent, rounded to the even 12. The counter can
        // pass the count, so the bar is held at 100.
        view.SetBar(std::min(100, static_cast<int>(percent)));
        view.SetLabel2(DarkFrameCounterText(series, i, texts));
        view.Repaint();
        // Tested after the display, so the last counter value is shown even when the library has
        // just ended the series.
        if (r != 0 || i > count + 1) break;
        r = grava.IxoMakeFonNext();
    }
    view.Repaint();
    Pause(ctx, 500);
    return ran;
}

// Until this is written, another start on the same day can still find dark frames due.
void WriteDarkFrameStamp(const core::AppContext& ctx, const platform::LocalTime& today) {
    platform::WriteProfileString(ctx.MainIniPath, "Device", "FonCurDay", Two(today.day), ctx.codePage);
    platform::WriteProfileString(ctx.MainIniPath, "Device", "FonCurMonth", Two(today.month), ctx.codePage);
}

}  // namespace acquisition
