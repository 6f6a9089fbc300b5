/*
 * Reads the loupe's bitmap file, enlarges its centre two times and writes the result as a new
 * bitmap; the first step that fails ends the work with its own code.
 */
#include "workstation/imagetools/loupe_zoom_picture.h"

#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/helper/ff_calls.h"
#include "workstation/imagetools/loupe_bitmap.h"

namespace imagetools {

std::int32_t BuildZoomedLoupePicture(const std::string& sourcePath, const std::string& targetPath) {
    int h = core::OpenFileRead(sourcePath);
    if (h <= 0) return kLoupeSourceNotOpened;
    // No more than a loupe bitmap holds is read.
    std::string bytes(kLoupeBitmapBytes, '\0');
    const std::int32_t got = platform::FfRead(h, bytes.data(), std::int32_t(bytes.size()));
    platform::FfClose(h);
    // A failed read counts as zero bytes, so the parser reports it as 1016, like a file cut short.
    bytes.resize(std::size_t(std::max(got, 0)));
    std::vector<std::uint8_t> source;
    if (const std::int32_t read = ParseLoupeBitmap(bytes, source); read != kLoupeZoomWritten) return read;
    std::vector<std::uint8_t> zoomed(256 * 256);
    // Target rows 0 and 1 both take source row 64, and row 255 takes 127 + 64 = 191; columns go
    // the same way.
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c)
            zoomed[std::size_t(r) * 256 + std::size_t(c)] =
                source[std::size_t(r / 2 + 64) * 256 + std::size_t(c / 2 + 64)];
    // The old target goes only once the source has proved readable.
    core::DeleteFileForce(targetPath);
    return platform::SaveImage(targetPath, 256, 256, zoomed, 0) > 0 ? kLoupeZoomWritten
                                                                    : kLoupeTargetNotWritten;
}

}  // namespace imagetools
