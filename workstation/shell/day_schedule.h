#pragma once
// The one rule of the dark-frame and backup schedules: on a day other than the stored one,
// the period decides whether today is due.
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace shell {

struct DayStamp {
    std::string dd;  // day of month, two digits
    std::string mm;  // month, two digits
    int day = 1;
    int weekday = 0;  // 0 Sunday … 6 Saturday
};
DayStamp TodayStamp(const core::AppContext& ctx);

// 1 odd days, 2 even days, 5 days divisible by 5, 7 the weekday `dayOfWeek` (one digit),
// 30 a new month; any other period every day. Only called on a day that differs from the
// stored one.
bool PeriodDue(int period, const DayStamp& today, std::string_view storedMonth, std::string_view dayOfWeek);

// Step 33 of the load: [Device] FonPeriod, FonDayOfWeek, FonCurMonth, FonCurDay.
bool DarkFrameDueToday(const core::AppContext& ctx);

// Step 19 of the unload: [BACKUP] CurDey, CurMonth, BackupPeriod, BackupDayOfWeek.
bool BackupDueToday(const core::AppContext& ctx);

}  // namespace shell
