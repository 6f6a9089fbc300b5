#pragma once
// The clock and sleep of a program, injectable so that tests can set the time, run
// timers and day changes and skip sleeps.
#include <cstdint>

namespace platform {

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 6;  // 0 = Sunday, as the system's local time gives it
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
    virtual LocalTime UtcNow() const = 0;
    virtual std::int64_t MonotonicMs() const = 0;
    virtual void Sleep(int ms) = 0;
};

class SystemClock final : public Clock {
public:
    LocalTime Now() const override;
    LocalTime UtcNow() const override;
    std::int64_t MonotonicMs() const override;
    void Sleep(int ms) override;
};

// A clock for tests: the time stands still until set or advanced; Sleep advances it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalTime start = {});
    void Set(const LocalTime& t);
    void AdvanceMs(std::int64_t ms);
    LocalTime Now() const override;
    LocalTime UtcNow() const override;  // same as Now(): tests run in UTC terms
    std::int64_t MonotonicMs() const override { return monotonicMs_; }
    void Sleep(int ms) override { AdvanceMs(ms); }

private:
    std::int64_t msSinceEpoch_;  // local time as milliseconds since 1970-01-01
    std::int64_t monotonicMs_ = 0;
};

// Calendar helpers shared by the clocks.
std::int64_t LocalTimeToEpochMs(const LocalTime& t);
LocalTime EpochMsToLocalTime(std::int64_t ms);

}  // namespace platform
