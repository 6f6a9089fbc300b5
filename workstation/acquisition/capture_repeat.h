#pragma once
// The capture repeat: the selected examination is captured again from its raw copy
// (Orig\EE_PP_<id>.ixo) through the whole exposure button sequence in demonstration mode,
// so the image, preview and small preview are processed afresh with the organ program's
// current settings. The raw copy is handed to this one capture in memory: nothing is
// written into an organ program, so no later demonstration capture can take this patient's
// frame. A repeat that does not end with an image gives the record back its image-taken
// flag and the list its time cell.
#include "workstation/acquisition/capture_save.h"

namespace acquisition {

void CaptureRepeat(XRayScope& x);

}  // namespace acquisition
