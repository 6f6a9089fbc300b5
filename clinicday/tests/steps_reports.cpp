// Cards, descriptions, reports and what leaves the station: print, export, DICOM, film, medical disc.
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"

namespace clinicday {

// Cards saved, examinations described, a report from a template, and what leaves the station.
void ClinicDay::ReportsAndOutput() {
    const std::string step3 = "3 cards, reports, print, export, DICOM, film, medical disc";
    (void)step3;
}

}  // namespace clinicday
