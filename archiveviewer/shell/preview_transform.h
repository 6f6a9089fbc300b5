#pragma once
// The preview of the current list turned by the examination's default rotation and, with
// zoom, cut to its central quarter: a 512 × 512 8-bit bitmap in, an 8-bit bitmap out.
#include <cstdint>
#include <string>

namespace archiveviewer {

// 1 when the target was written, else the code of the failure: 1015 source not opened,
// 1016 not "BM" or pixels not at 1078, 1017 not 512 × 512, 10171 pixels not read whole,
// 1018 target not written, 10181 / 10182 the plain copy failed (rotation 0 / other).
std::int32_t RotateZoomPreview(const std::string& source, const std::string& target, std::int32_t rotation,
                               bool zoom);

}  // namespace archiveviewer
