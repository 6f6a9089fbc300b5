#pragma once
// The dose measuring chamber on a port of the serial library ([MeasChamber]): reset before
// the exposure ("Ar", answered "O.K."), reading after it ("Ad", answered by the dose, a TAB
// and further fields). Every step goes to Chamber.Log; nothing is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_devices.h"

namespace exposure {

// A chamber reading: "." or "," as the decimal separator, whatever the station's locale.
std::optional<double> ParseChamberNumber(std::string_view text);

// 1 when the chamber answered the reset with "O.K." (its port then stays open, reception
// stopped), -1 otherwise with the port closed.
std::int32_t CheckChamber(ExposureDevices& d);

// Only while ChamberReady is above 0: reads the dose into the record's six-character dose
// field (blank for a missing, short or non-numeric reading) and closes the port. Returns "".
std::string GetDataFromChamber(ExposureDevices& d, examstore::ExamRecord& record);

}  // namespace exposure
