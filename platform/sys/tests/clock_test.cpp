/*
 * Checks the conversion between calendar fields and epoch milliseconds in both directions, then a
 * clock moved by hand and the system clock against the C library.
 */
#include "platform/sys/clock.h"

#include <gtest/gtest.h>
#include <time.h>

namespace platform {
namespace {

// No time zone enters: midnight of 1 January 1970 is 0. The rows cover a leap day, a time before
// the epoch (one second earlier is -1000) and 2100, which divides by 4 but is no leap year.
TEST(ClockTest, CalendarFieldsAndEpochAgree) {
    struct Case {
        LocalTime t;
        std::int64_t ms;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0, 4}, 0},
        {{2000, 1, 1, 0, 0, 0, 0, 6}, 946684800000},
        {{2024, 2, 29, 23, 59, 59, 999, 4}, 1709251199999},
        {{2024, 3, 5, 10, 20, 30, 250, 2}, 1709634030250},
        {{1969, 12, 31, 23, 59, 59, 0, 3}, -1000},
        {{2100, 3, 1, 0, 0, 0, 0, 1}, 4107542400000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalTimeToEpochMs(c.t), c.ms) << c.ms;
        LocalTime back = EpochMsToLocalTime(c.ms);
        EXPECT_EQ((std::vector<int>{back.year, back.month, back.day, back.hour, back.minute, back.second,
                                    back.millisecond, back.dayOfWeek}),
                  (std::vector<int>{c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, c.t.second,
                                    c.t.millisecond, c.t.dayOfWeek}))
            << c.ms;
    }
}

TEST(ClockTest, ManualClockAdvancesThroughMidnightAndSleeps) {
    ManualClock clock({2023, 12, 31, 23, 59, 59, 900});
    // 59.900 s plus 300 ms carries through minute, hour, day, month and year to 00:00:00.200.
    clock.Sleep(300);
    LocalTime t = clock.Now();
    EXPECT_EQ(
        (std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond, t.dayOfWeek}),
        (std::vector<int>{2024, 1, 1, 0, 0, 0, 200, 1}));
    EXPECT_EQ(clock.MonotonicMs(), 300);
    clock.Set({2024, 5, 15, 8, 0, 0, 0});
    // Set was given no weekday, so the clock must work out Wednesday, 3, from the date.
    EXPECT_EQ(clock.Now().dayOfWeek, 3);
    EXPECT_EQ(clock.MonotonicMs(), 300);  // setting the time does not move the counter
}

TEST(ClockTest, SystemClockMatchesTheSystemsLocalTime) {
    SystemClock clock;
    time_t now = time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    LocalTime t = clock.Now();
    // Only slow-moving fields are compared, as the two readings are taken at slightly different
    // moments.
    EXPECT_EQ(t.year, tm.tm_year + 1900);
    EXPECT_EQ(t.dayOfWeek, tm.tm_wday);
}

}  // namespace
}  // namespace platform
