#pragma once
// What tells one state of a file from another without reading it: the same file (device
// and inode) of the same size, changed at the same times. The times come from the system's
// coarse clock, so a reader that keeps what it read must also guard against two changes
// within one tick of it: it takes the clock's time before stamping the file and keeps the
// read only when the stamp had settled by then.
#include <sys/stat.h>
#include <time.h>

#include <cstdint>

namespace platform {

inline std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;

    static FileStamp Of(const struct stat& st) {
        return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
    }
};

// Longer than a tick of the coarse clock.
inline constexpr std::int64_t kFileTimesSettleNs = 20'000'000;

inline std::int64_t CoarseNowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

// Any change made after `nowNs` leaves the file another stamp.
inline bool SettledBefore(const FileStamp& stamp, std::int64_t nowNs) {
    return stamp.ctimeNs + kFileTimesSettleNs < nowNs && stamp.mtimeNs + kFileTimesSettleNs < nowNs;
}

}  // namespace platform
