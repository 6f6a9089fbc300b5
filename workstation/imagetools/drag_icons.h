#pragma once
// The 32 × 32 miniatures that the pointer shows while a picture is dragged into the report.
// A path ending in "ico" gets an icon file: the program folder's ico32.beg (1086 bytes:
// directory, bitmap header, colour table), the pixels reduced to eight grey levels, and
// ico32.end (128 bytes of mask); a path ending in "bmp" gets an 8-bit bitmap of the full
// greys. Anything else is refused. The old file of the path is deleted in every case.
// Results: 1 when the file was written, 0 otherwise.
#include <cstdint>
#include <string>

#include "workstation/imagetools/picture_views.h"

namespace imagetools {

inline constexpr std::size_t kIconHeadBytes = 1086;
inline constexpr std::size_t kIconMaskBytes = 128;

// The icon byte of a screen grey: 0, 36, 73, 109, 146, 182, 219 or 255.
std::uint8_t IconGreyLevel(std::uint8_t grey);

// From the view (32 × 32 blocks), or from the shown window of the full-resolution view.
std::int32_t СоздатьИконку(const PictureViews& v, const std::string& appPath, const std::string& path);
// From the preview (16 × 16 blocks).
std::int32_t СоздатьИконкуДляМаленькойКартинки(const PictureViews& v, const std::string& appPath,
                                               const std::string& path);
// From the loupe picture AppPath\Temp\sm.bmp (8 × 8 blocks, already screen greys); the
// zoomed loupe's picture is 256 × 256 as well and is made the same way.
std::int32_t СоздатьИконкуЛупы(const std::string& appPath, const std::string& path);

}  // namespace imagetools
