#pragma once
// The start-up guard against a computer clock that stands earlier than at the previous start.
#include <cstdint>

#include "core/app_context.h"
#include "platform/sys/clock.h"

namespace shell {

// A stored stamp may lie this far ahead of now without an alarm: two starts in the same
// second, or a small correction of the clock, are no clock fault.
inline constexpr std::int64_t kClockToleranceSeconds = 60;
// [MAIN] CurSec values from this size on are the older "clock seconds" (30.5-day months,
// about 6.4 × 10^10 today); a real stamp stays below it until the 23rd century.
inline constexpr std::int64_t kLegacyClockSecondsFloor = 10'000'000'000;

// Seconds since 1970 of a UTC time: months of their real length, no jump at summer time.
std::int64_t ClockStamp(const platform::LocalTime& utc);

enum class ClockCheck { GoOn, EndProgram };

// TestComputerTimer: asks whether to go on when [MAIN] CurSec lies more than the tolerance
// ahead of now; No ends the program with the stored stamp untouched. Otherwise the stamp
// of now is stored (an old clock-seconds value is recognised and replaced, not compared).
ClockCheck TestComputerTimer(const core::AppContext& ctx);

}  // namespace shell
