#include "workstation/display/image_file_lookup.h"

#include <sys/stat.h>

#include "platform/sys/paths.h"

namespace display {

void ImageFileLookup::LookUp() {
    if (looked_) return;
    looked_ = true;
    local_ = platform::ResolvePath(stored_);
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
