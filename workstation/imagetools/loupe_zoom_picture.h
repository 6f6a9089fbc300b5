#pragma once
// The zoomed loupe's picture for the report: the central 128 × 128 part of the 256 × 256
// loupe bitmap enlarged two times by pixel repetition.
#include <cstdint>
#include <string>

namespace imagetools {

enum LoupeZoomCode : std::int32_t {
    kLoupeZoomWritten = 1,
    kLoupeSourceNotOpened = 1015,
    kLoupeSourceNotGreyBitmap = 1016,  // not "BM" with the pixels at byte 1078
    kLoupeSourceNot256 = 1017,
    kLoupeTargetNotWritten = 1018,
};

// 1 when the target was written, otherwise the failure code (the caller warns with it).
std::int32_t BuildZoomedLoupePicture(const std::string& sourcePath, const std::string& targetPath);

}  // namespace imagetools
