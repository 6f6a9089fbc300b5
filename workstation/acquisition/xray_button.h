#pragma once
// The X-ray button: one exposure of the selected examination, from the refusals through
// camera power, warm-up and arming to the capture, and on success the examination's row,
// the list file, the view with its automatic window and the message to the consoles. The
// capture marker is removed and the camera switched off on every way out.
#include <cstdint>
#include <string>

#include "workstation/acquisition/capture_save.h"
#include "workstation/examstore/exam_record.h"

namespace acquisition {

// The list's exposure-time column of a record by ListTimeFormat: 1 "MM.DD", 2 "hh:mm",
// anything else "DD_hh".
std::string ExposureTimeColumn(const examstore::ExamRecord& record, std::int32_t listTimeFormat);

void Command_XRay_Click(XRayScope& x);
// Bound to the button's mouse moves; nothing happens there.
void Command_XRay_MouseMove(std::int32_t button, std::int32_t shift, float xPos, float yPos);

}  // namespace acquisition
