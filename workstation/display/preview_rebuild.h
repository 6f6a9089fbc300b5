#pragma once
// The rebuild of a damaged image file from its last 2048 × 2048 × 2 bytes, taken as the
// pixels, under a fresh header (or the file's own header when it can still be read).
#include <string>

namespace display {

enum class RebuildResult {
    Rebuilt,     // the found file now holds a readable image
    TooShort,    // shorter than the pixels: left alone
    ReadFailed,  // the pixels could not be read: left alone
    WriteFailed  // the temporary copy or the replacement failed: the found file is unchanged
};

// `scratch` is the temporary rebuilt file (AppPath\Temp\repare.ixo); `found` is replaced
// only through a checked temporary file beside it.
RebuildResult RebuildImageFile(const std::string& found, const std::string& scratch);

}  // namespace display
