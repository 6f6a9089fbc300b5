#pragma once
// The exposure values the generator actually used, written into the examination record
// after an exposure in place of the preset ones, with a kV correction from KVG.dat, the
// plausibility checks, and a dump of the generator's last state answer in
// Error\Gen_error.log. Also the service read of the main window's state button.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_devices.h"

namespace acquisition {

// The kV correction of <AppPath>\KVG.dat for an examination: its first two characters as a
// number (0 when they are not one); 0 as well when [T] O_<EE> of the file is 1. `found` is
// false when the file cannot be opened: no correction at all then.
std::int32_t KvCorrection(const core::AppContext& ctx, std::int32_t organNumber, bool& found);

// Text of a read-back result in the log's "Error   type" entry.
std::string GeneratorResultText(std::int32_t result);

// Reads the values back (once per exposure) into `record`. Nothing happens while the
// station does not read the generator state.
void ИзменитьДанныеСнимковFromGenerator(exposure::ExposureDevices& d, examstore::ExamRecord& record);

// One entry of Gen_error.log: the result and the 39 bytes of GeneratorAnswer as they are.
void РаспечататьDantorState(exposure::ExposureDevices& d, std::int32_t result);

// The service read: shows the answer, logs it, leaves the record as it is.
void Command_GetGenState_Click(exposure::ExposureDevices& d, examstore::ExamRecord& current);

}  // namespace acquisition
