#pragma once
// The data volume of the work folders and the critical-volume warnings it leads to.
#include <cstdint>
#include <string_view>

namespace display {

// Every entry of the folder (files, sub-folders and the two dot entries, not descending)
// adds the low 32 bits of its size as a signed number plus `cluster`. A missing folder is 0.
void ВычислитьОбъемДанныхВКаталоге(std::string_view folder, std::int32_t cluster, std::int64_t& total);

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
