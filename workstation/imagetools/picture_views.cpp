/*
 * Rounds the fractional pan to whole pixels, half to even, so 10.5 gives 10.
 */
#include "workstation/imagetools/picture_views.h"

#include "platform/sys/numtext.h"

namespace imagetools {

std::int32_t PictureViews::PanColumn() const { return std::int32_t(platform::RoundHalfEven(PanLeft)); }
std::int32_t PictureViews::PanRow() const { return std::int32_t(platform::RoundHalfEven(PanTop)); }

}  // namespace imagetools
