#pragma once
// Dark frames at start: the schedule that says whether today's are due, the trigger that
// opens the camera preparation on its second tick, and the four series the preparation
// takes through the camera library.
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/grabber/grava.h"
#include "platform/sys/clock.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/preparation_view.h"

namespace acquisition {

struct DarkFrameSchedule {
    std::int32_t FonPeriod = 0;
    std::int32_t FonDayOfWeek = 1;  // 0 Sunday … 6 Saturday
    std::string FonCurDay;          // day stamp of the last run, two digits each
    std::string FonCurMonth;
};

// [Device] FonPeriod, FonDayOfWeek, and the day stamp (written back when missing).
DarkFrameSchedule ReadDarkFrameSchedule(const core::AppContext& ctx);
bool DarkFramesDue(const platform::LocalTime& today, const DarkFrameSchedule& schedule);

// The main window's load: DarkFrameDue from the schedule, and the trigger armed when
// [Device] AutoFon is 1 on the capture station (console 1) with working data shown. True
// when Timer_Fon is to be started.
bool PrepareDarkFrameTrigger(const core::AppContext& ctx, const core::StationSettings& s,
                             AcquisitionState& st, bool archiveShown);
// A Timer_Fon tick: true on the second tick of an armed trigger, which is then disarmed;
// the caller stops Timer_Fon and runs MakeFon.
bool DarkFrameTriggerTick(AcquisitionState& st);

struct DarkFrameSettings {
    std::int32_t WarmUpSeconds = 1;
    std::array<std::int32_t, 4> counts{};  // DarkCount1 … DarkCount4
};
// HeatDelay limited to 1 … 1800 (1 when no dark frames are due), the counts to 0 … 128.
DarkFrameSettings ReadDarkFrameSettings(const core::AppContext& ctx, bool due);

struct DarkFrameTexts {
    std::string phase = "Phase";                        // [Dynamic] CoolBar1_C
    std::string filter = "Filter";                      // [Dynamic] CoolBar2_C
    std::string organAutomatic = "Organ-automatic...";  // [Dynamic] Label1_C4
};

// Label2's counter for frame i of series 1 … 4.
std::string DarkFrameCounterText(int series, std::int32_t frame, const DarkFrameTexts& texts);

// Series 1 … 4 of `count` frames; nothing when the count is 0. True when the library ran
// the series (took at least one frame).
bool RunDarkFrameSeries(const core::AppContext& ctx, int series, std::int32_t count,
                        platform::grabber::Grava& grava, PreparationView& view, const DarkFrameTexts& texts);

// [Device] FonCurDay and FonCurMonth of the main settings file = today.
void WriteDarkFrameStamp(const core::AppContext& ctx, const platform::LocalTime& today);

}  // namespace acquisition
