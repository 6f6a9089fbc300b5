#pragma once
// The emulated exposure: a ring-buffer slot becomes the image of the examination selected
// in the list, which is then finished as after a real exposure (record marked, list row and
// file, view, automatic window, consoles), without camera, generator or capture marker.
// Refused, with nothing changed, when the list cell is not a valid examination number,
// when the examination already shows an exposure time, has its image-taken flag set or an
// image file, and when the slot has no image. The image arrives through a checked
// temporary file renamed into place, and the record is marked only once its files are there.
#include <string>

#include "workstation/acquisition/capture_save.h"

namespace acquisition {

// `name` = "b" + two digits, the slot of <program folder>\RingBuffer.
void CommandXRayClickEmulate(XRayScope& x, const std::string& name);

}  // namespace acquisition
