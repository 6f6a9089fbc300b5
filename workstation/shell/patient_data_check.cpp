/*
 * Copies an examination record's name and birth fields, cut by core::TrimAtControl, into the data
 * card's structure and returns the verdict of the data card's own check.
 */
#include "workstation/shell/patient_data_check.h"

#include "core/control_text.h"
#include "workstation/datacard/field_checks.h"

namespace shell {

std::int32_t fmain_PatientDataCheck(const examstore::ExamRecord& r, std::int32_t checkType) {
    datacard::PatientFields p;
    p.surname = core::TrimAtControl(r.surname);
    p.firstName = core::TrimAtControl(r.firstName);
    p.secondName = core::TrimAtControl(r.secondName);
    p.birthDay = core::TrimAtControl(r.birthDay);
    p.birthMonth = core::TrimAtControl(r.birthMonth);
    p.birthYear = core::TrimAtControl(r.birthYear);
    // A byte other than 0 leaves this unticked, whether or not it is 1 or 2.
    p.sexUnknownTicked = r.sex == 0;
    return datacard::f_PatientDataCheck(checkType, p);
}

}  // namespace shell
