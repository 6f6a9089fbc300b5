#pragma once
// The new examination made from the selected outside request: the patient's data of the
// request, the exposure and staff choices of the request panel, and the steps every new
// examination from an outside source shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "workstation/datacard/new_exam.h"
#include "workstation/dicom/outside_exam.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/links/request_table.h"

namespace links {

// What the request panel holds when the request is loaded.
struct RequestPanelChoice {
    std::uint8_t bodyBuild = 0;         // the selected Option__Tonik
    std::string kvText;                 // Combo_kVXray
    std::string masText;                // Combo_mAsXRay
    std::vector<std::string> masItems;  // the items of Combo_mAsXRay
    std::uint8_t sexOption = 0;         // the selected Option_Sex (drop requests)
    std::int32_t radiographerCode = 0;  // the LabList entry of Combo_Lab
};

// A yymmdd birth date as the record keeps it: year 19yy or 20yy (20yy up to this year's two
// digits), month 01 … 12 and day 01 … 31 as two digits; a part that is not such a number
// stays blank.
struct BirthDateParts {
    std::string day, month, year;
};
BirthDateParts RequestBirthDate(std::string_view yymmdd, const platform::LocalTime& today);

// The request's and the panel's values in a record whose identifier, frame number, codes
// and stand are set. `requestType` 1 takes the sex from the request's letter, 0 from the
// panel's sex options.
void FillExamFromRequest(examstore::ExamRecord& r, const ExamRequestRecord& request, std::int32_t requestType,
                         const RequestPanelChoice& panel, const examstore::ExamStore& store,
                         const core::StationSettings& s, const platform::LocalTime& today);

// ДобавитьИсследованиеПоЗапросу: the request of the selected row (CurrentRequestIndex) as a
// new examination. Without one, the message String1080 and nullopt.
std::optional<datacard::NewExamOutcome> ДобавитьИсследованиеПоЗапросу(
    const core::AppContext& ctx, const core::StationSettings& s, examstore::ExamStore& store,
    const RequestTable& table, const dicom::OutsideExamChoice& choice, const RequestPanelChoice& panel,
    const dicom::OutsideExamHooks& hooks);

}  // namespace links
