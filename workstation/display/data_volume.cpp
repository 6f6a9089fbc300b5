#include "workstation/display/data_volume.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "platform/sys/parallel_ranges.h"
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
    // Sizes are looked up within the folder, a few threads at a time: a work folder of
    // 9,999 images costs one lookup each at every start.
    std::vector<std::int64_t> sizes(entries.size(), 0);
    platform::ForEachRange(entries.size(), 1000, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            struct stat st;
            // A link counts as what it leads to; sub-folders and anything else as 0.
            if (entries[i].folder || ::fstatat(fd, entries[i].name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
            sizes[i] = std::int32_t(std::uint32_t(std::uint64_t(st.st_size) & 0xffffffffu));
        }
    });
    ::close(fd);
    // The directory search of the stations lists "." and ".." too, each of size 0.
    total = std::int64_t(entries.size() + 2) * cluster + std::accumulate(sizes.begin(), sizes.end(), std::int64_t(0));
}

namespace {

// Nanoseconds of the folder's modification time, -1 when it is no folder.
std::int64_t FolderMtimeNs(std::string_view folder) {
    struct stat st;
    if (::stat(platform::ResolvePath(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::int64_t CoarseNowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A folder's times come from a clock that moves in ticks: a change made in the tick of the
// last one leaves the time as it was, so only a time older than the count by more than a
// tick proves that no change followed.
constexpr std::int64_t kTimeTickNs = 50'000'000;

}  // namespace

DataVolumeAhead::DataVolumeAhead(std::vector<std::string> folders, std::vector<std::string> recountAlways,
                                 std::int32_t cluster)
    : ahead_(std::move(folders)), recount_(std::move(recountAlways)), cluster_(cluster) {
    all_ = ahead_;
    all_.insert(all_.end(), recount_.begin(), recount_.end());
    counting_ = std::async(std::launch::async, [folders = ahead_, cluster] {
        std::vector<Counted> counted(folders.size());
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::int64_t began = CoarseNowNs();
            counted[i].mtimeNs = FolderMtimeNs(folders[i]);
            counted[i].trusted = counted[i].mtimeNs >= 0 && counted[i].mtimeNs + kTimeTickNs < began;
            ВычислитьОбъемДанныхВКаталоге(folders[i], cluster, counted[i].total);
        }
        return counted;
    });
}

DataVolumeAhead::~DataVolumeAhead() {
    if (counting_.valid()) counting_.wait();
}

std::int64_t DataVolumeAhead::Total() {
    std::vector<Counted> counted = counting_.valid() ? counting_.get() : std::vector<Counted>(ahead_.size());
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < ahead_.size(); ++i) {
        std::int64_t total = counted[i].total;
        if (!counted[i].trusted || FolderMtimeNs(ahead_[i]) != counted[i].mtimeNs)
            ВычислитьОбъемДанныхВКаталоге(ahead_[i], cluster_, total);
        sum += total;
    }
    for (const std::string& folder : recount_) {
        std::int64_t total = 0;
        ВычислитьОбъемДанныхВКаталоге(folder, cluster_, total);
        sum += total;
    }
    return sum;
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
