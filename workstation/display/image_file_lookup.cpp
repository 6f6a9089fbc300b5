#include "workstation/display/image_file_lookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "platform/sys/paths.h"

namespace display {

void ImageFileLookup::LookUp() {
    if (looked_) return;
    looked_ = true;
    // Cut at a NUL as the image library cuts the paths it is given, since its opening
    // takes this answer.
    local_ = platform::ResolvePath(std::string_view(stored_).substr(0, std::min(stored_.find('\0'), stored_.size())));
    struct stat st {};
    present_ = ::lstat(local_.c_str(), &st) == 0;
}

const std::filesystem::path& ImageFileLookup::Local() {
    LookUp();
    return local_;
}

bool ImageFileLookup::Present() {
    LookUp();
    return present_;
}

}  // namespace display
