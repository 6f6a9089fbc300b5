#pragma once
// What tells one state of a file from another without reading it: the same file (device
// and inode) of the same size, changed at the same times. The times come from the system's
// coarse clock, so a reader that keeps what it read must also guard against two changes
// within one tick of it.
#include <sys/stat.h>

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

}  // namespace platform
