/*
 * Converts between calendar fields and milliseconds since 1970, and builds two clocks on top.
 * SystemClock asks the operating system for wall, UTC and monotonic time. ManualClock keeps two
 * counters that move only when told to, and derives calendar fields from the first whenever it is
 * asked.
 */
#include "platform/sys/clock.h"

#include <time.h>

#include <cerrno>

namespace platform {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds toward zero; this rounds down, so -1 ms falls on day -1 and not on day
    // 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month may lie outside 1 … 12).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Brings the month into 1 to 12: month 13 becomes January of the next year, month 0 December
    // of the year before.
    std::int64_t carry = FloorDiv(m - 1, 12);
    y += carry;
    m -= carry * 12;
    // Years are counted from March here, which puts the leap day last, where it shifts no month
    // after it.
    y -= m <= 2;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    // The fraction gives the days before the month, counted from March: 0, 31, 61, 92 and so on.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days; 719468 moves day zero to 1970-01-01. That date gives 4 *
    // 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

LocalTime FromTm(const struct tm& tm, long nsec) {
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = int(nsec / 1000000);
    t.dayOfWeek = tm.tm_wday;
    return t;
}

}  // namespace

std::int64_t LocalTimeToEpochMs(const LocalTime& t) {
    std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    // Fields are not range-checked but simply added up, so hour 25 lands in the next day.
    // dayOfWeek is ignored.
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000 + std::int64_t(t.second) * 1000 + t.millisecond;
}

LocalTime EpochMsToLocalTime(std::int64_t ms) {
    std::int64_t days = FloorDiv(ms, 86400000);
    // Never negative thanks to the floor: for ms = -1 the day is -1 and the rest 86399999, which
    // is 1969-12-31 23:59:59.999.
    std::int64_t rest = ms - days * 86400000;
    // civil_from_days
    std::int64_t z = days + 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    LocalTime t;
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they get one added back.
    t.year = int(yoe + era * 400 + (t.month <= 2));
    t.hour = int(rest / 3600000);
    t.minute = int(rest / 60000 % 60);
    t.second = int(rest / 1000 % 60);
    t.millisecond = int(rest % 1000);
    std::int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
    // The remainder is negative for days before -4: day -5 gives -1, which becomes 6, a Saturday.
    t.dayOfWeek = int(weekday < 0 ? weekday + 7 : weekday);
    return t;
}

LocalTime SystemClock::Now() const {
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm {};
    ::localtime_r(&ts.tv_sec, &tm);
    return FromTm(tm, ts.tv_nsec);
}

LocalTime SystemClock::UtcNow() const {
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm {};
    ::gmtime_r(&ts.tv_sec, &tm);
    return FromTm(tm, ts.tv_nsec);
}

std::int64_t SystemClock::MonotonicMs() const {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // Meant for differences: setting the wall clock does not make it jump.
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SystemClock::Sleep(int ms) {
    if (ms <= 0) return;
    // Split because the nanosecond part must stay below one second: 1500 ms becomes 1 s and
    // 500000000 ns.
    struct timespec left = {ms / 1000, long(ms % 1000) * 1000000};
    // An interrupted nanosleep writes the remaining time into `left`, so the loop sleeps only what
    // is still due.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

ManualClock::ManualClock(LocalTime start) : msSinceEpoch_(LocalTimeToEpochMs(start)) {}

// Moves the wall time only; elapsed time as MonotonicMs gives it does not change, as when a user
// corrects the clock.
void ManualClock::Set(const LocalTime& t) { msSinceEpoch_ = LocalTimeToEpochMs(t); }

void ManualClock::AdvanceMs(std::int64_t ms) {
    msSinceEpoch_ += ms;
    monotonicMs_ += ms;
}

LocalTime ManualClock::Now() const { return EpochMsToLocalTime(msSinceEpoch_); }

LocalTime ManualClock::UtcNow() const { return EpochMsToLocalTime(msSinceEpoch_); }

}  // namespace platform
