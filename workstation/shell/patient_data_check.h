#pragma once
// fmain_PatientDataCheck: the main window's check of the patient data of an examination
// before its exposure, the same rules as the data card's check over the record's fields.
#include <cstdint>

#include "workstation/examstore/exam_record.h"

namespace shell {

// 1 complete or no check asked (type 0), −1 incomplete. A sex byte of 0 is "not given".
std::int32_t fmain_PatientDataCheck(const examstore::ExamRecord& record, std::int32_t checkType);

}  // namespace shell
