#pragma once
// File times come from the system's coarse clock: a file changed shortly before a read may
// keep the same stamp through a later change, so what was read then cannot be told by its
// stamp from what that change left. A reader that keeps what it read takes the clock's time
// before stamping the file and keeps the read only when the stamp had settled by then.
#include <time.h>

#include <cstdint>

#include "platform/sys/file_stamp.h"

namespace core {

// Longer than a tick of the coarse clock.
inline constexpr std::int64_t kFileTimesSettleNs = 20'000'000;

inline std::int64_t CoarseNowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return platform::Nanoseconds(now);
}

// Any change made after `nowNs` leaves the file another stamp.
inline bool SettledBefore(const platform::FileStamp& stamp, std::int64_t nowNs) {
    return stamp.ctimeNs + kFileTimesSettleNs < nowNs && stamp.mtimeNs + kFileTimesSettleNs < nowNs;
}

}  // namespace core
