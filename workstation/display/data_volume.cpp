#include "workstation/display/data_volume.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/sys/paths.h"

namespace display {

namespace {

struct Entry {
    std::string name;
    bool folder;  // the listing said so: no size to look up
};

// The folder's entries without the dot entries; false when it is no folder.
bool ListFolder(int folderFd, std::vector<Entry>& entries) {
    DIR* d = ::fdopendir(::dup(folderFd));
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({std::string(name), e->d_type == DT_DIR});
    }
    ::closedir(d);
    return true;
}

}  // namespace

void ВычислитьОбъемДанныхВКаталоге(std::string_view folder, std::int32_t cluster, std::int64_t& total) {
    total = 0;
    const int fd = ::open(platform::ResolvePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    std::vector<Entry> entries;
    const bool listed = ListFolder(fd, entries);
    if (!listed) {
        ::close(fd);
        return;
    }
    // The directory search of the stations lists "." and ".." too, each of size 0.
    total = std::int64_t(entries.size() + 2) * cluster;
    for (const Entry& entry : entries) {
        struct stat st;
        // A link counts as what it leads to; sub-folders and anything else as 0.
        if (entry.folder || ::fstatat(fd, entry.name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        total += std::int32_t(std::uint32_t(std::uint64_t(st.st_size) & 0xffffffffu));
    }
    ::close(fd);
}

VolumeWarnings JudgeVolume(std::int64_t volume, const VolumeLimits& limits, bool& overCriticalGiven) {
    VolumeWarnings w;
    w.nearLimit = volume > limits.CriticalDataSize - 30000000;
    if (volume > limits.CriticalDataSize && !overCriticalGiven) {
        w.overCritical = true;
        overCriticalGiven = true;
    }
    w.overWarning = volume > limits.WarningDataSize;
    return w;
}

}  // namespace display
