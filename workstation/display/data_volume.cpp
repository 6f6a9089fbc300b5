#include "workstation/display/data_volume.h"

#include <filesystem>
#include <system_error>

#include "platform/sys/paths.h"

namespace display {

void ВычислитьОбъемДанныхВКаталоге(std::string_view folder, std::int32_t cluster, std::int64_t& total) {
    total = 0;
    std::error_code ec;
    const std::filesystem::path dir = platform::ResolvePath(folder);
    if (!std::filesystem::is_directory(dir, ec)) return;
    // The directory search of the stations lists "." and ".." too, each of size 0.
    total = 2 * std::int64_t(cluster);
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::int64_t size = 0;
        std::error_code sec;
        if (it->is_regular_file(sec)) {
            const auto s = it->file_size(sec);
            if (!sec) size = std::int32_t(std::uint32_t(s & 0xffffffffu));
        }
        total += size + cluster;
    }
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
