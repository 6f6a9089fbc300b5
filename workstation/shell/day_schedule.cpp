/*
 * Answers whether the dark frame or the backup is due today, from a period and the last day kept
 * in the settings. Both questions first compare today's stamp with the stored day and month, then
 * leave the choice to PeriodDue. Nothing is written here, so asking has no effect on the next
 * answer.
 */
#include "workstation/shell/day_schedule.h"

#include "core/control_text.h"
#include "core/settings_access.h"

namespace shell {

DayStamp TodayStamp(const core::AppContext& ctx) {
    platform::SystemClock systemClock;
    platform::LocalTime t = ctx.clock ? ctx.clock->Now() : systemClock.Now();
    DayStamp d;
    d.dd = core::ZeroPad(static_cast<std::int16_t>(t.day), 2);
    d.mm = core::ZeroPad(static_cast<std::int16_t>(t.month), 2);
    d.day = t.day;
    d.weekday = t.dayOfWeek;
    return d;
}

bool PeriodDue(int period, const DayStamp& today, std::string_view storedMonth, std::string_view dayOfWeek) {
    switch (period) {
        case 1:
            // Days 31 and 1 are both odd, so this period can fall due on two days running.
            return today.day % 2 == 1;
        case 2:
            return today.day % 2 == 0;
        case 5:
            return today.day % 5 == 0;
        case 7:
            // A text comparison: a stored "05" would not match weekday 5.
            return dayOfWeek == std::to_string(today.weekday);
        case 30:
            return today.mm != storedMonth;
        default:
            return true;
    }
}

bool DarkFrameDueToday(const core::AppContext& ctx) {
    DayStamp today = TodayStamp(ctx);
    int period = core::IniGetInt(ctx, "Device", "FonPeriod", 0);
    std::string dayOfWeek = std::to_string(core::IniGetInt(ctx, "Device", "FonDayOfWeek", 1));
    std::string month = core::IniGetStrSave(ctx, "Device", "FonCurMonth", "");
    std::string day = core::IniGetStrSave(ctx, "Device", "FonCurDay", "");
    // Period -1 is due at every call, even on the day already stored; on other days it reaches the
    // default case of PeriodDue.
    if (today.mm == month && today.dd == day) return period == -1;
    return PeriodDue(period, today, month, dayOfWeek);
}

bool BackupDueToday(const core::AppContext& ctx) {
    DayStamp today = TodayStamp(ctx);
    std::string day = core::IniGetStrSave(ctx, "BACKUP", "CurDey", "");
    std::string month = core::IniGetStrSave(ctx, "BACKUP", "CurMonth", "");
    if (today.dd == day && today.mm == month) return false;
    int period = core::IniGetInt(ctx, "BACKUP", "BackupPeriod", 7);
    std::string dayOfWeek = core::IniGetStr(ctx, "BACKUP", "BackupDayOfWeek", "5");
    return PeriodDue(period, today, month, dayOfWeek);
}

}  // namespace shell
