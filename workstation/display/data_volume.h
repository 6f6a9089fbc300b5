#pragma once
// The data volume of the work folders and the critical-volume warnings it leads to.
#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// Every entry of the folder (files, sub-folders and the two dot entries, not descending)
// adds the low 32 bits of its size as a signed number plus `cluster`. A missing folder is 0.
void ВычислитьОбъемДанныхВКаталоге(std::string_view folder, std::int32_t cluster, std::int64_t& total);

// The same count of several folders begun on a thread, so that a caller with other work
// (the main window's list load) need not wait for it. Total() gives what a count made then
// would give: a folder whose entries changed meanwhile (its modification time moved, or was
// too recent to tell) is counted again, and `recountAlways` folders, whose files may change
// in place, are counted only then.
class DataVolumeAhead {
  public:
    DataVolumeAhead(std::vector<std::string> folders, std::vector<std::string> recountAlways, std::int32_t cluster);
    ~DataVolumeAhead();
    DataVolumeAhead(const DataVolumeAhead&) = delete;
    DataVolumeAhead& operator=(const DataVolumeAhead&) = delete;

    std::int32_t Cluster() const { return cluster_; }
    const std::vector<std::string>& Folders() const { return all_; }
    std::int64_t Total();

    struct Counted {
        std::int64_t total = 0;
        bool trusted = false;  // the folder's modification time says nothing changed since
        std::int64_t mtimeNs = -1;
    };

  private:
    std::vector<std::string> ahead_, recount_, all_;
    std::int32_t cluster_;
    std::future<std::vector<Counted>> counting_;
};

struct VolumeLimits {
    std::int64_t CriticalDataSize = 0;
    std::int64_t WarningDataSize = 0;
};

struct VolumeWarnings {
    bool nearLimit = false;     // String1059 (when the X-ray and add buttons are enabled)
    bool overCritical = false;  // String1051 and the buttons disabled, once per window
    bool overWarning = false;   // the volume labels turn red
};

// `overCriticalGiven` is the window's flag that the over-critical warning was given.
VolumeWarnings JudgeVolume(std::int64_t volume, const VolumeLimits& limits, bool& overCriticalGiven);

}  // namespace display
