#pragma once
// One row of the worklist grid taken into a new examination: the row's texts turned into
// the record of the item, the selection the grid lists, and the new examination made from
// the item.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/datacard/new_exam.h"
#include "workstation/dicom/outside_exam.h"
#include "workstation/examstore/exam_store.h"

namespace dicom {

struct WorklistItemRecord {
    std::string Surname, FirstName, SecondName;  // 30 each
    std::string BirthYear, BirthMonth, BirthDay;  // 4, 2, 2
    std::string PatientID;                        // 18, as the record keeps it
    std::string PatientIdAsReceived;              // whole, as the hospital system sent it
    std::uint8_t Sex = 0;
    std::string Address, Occupation;  // 80 each
    std::string Alerts;               // 64
    std::string Allergies;            // 128
    std::string StudyInstanceUid;     // 64
    std::string AccessionNumber;      // 16
};

// Family, given and middle name of a "^" name; further components are dropped.
void SplitPersonName(const std::string& name, std::string& part1, std::string& part2, std::string& part3);

// A patient name that arrived empty or could not be read (characters that became "?"): the
// grid marks it and taking it asks first.
bool WorklistNameUnreadable(std::string_view name);

// The record of a grid row (23 column texts, field order). A sex other than O, F or M gives 0.
WorklistItemRecord WorklistItemFromRow(const std::vector<std::string>& columns);

// Today's rows for the grid: status at most 1 (option 1) or 2, dated `today` (YYYY/MM/DD),
// ordered by `sortField` when it names a field of the table, else by start date and time.
// The date goes in as the bound parameter.
std::string WorklistSelection(std::int32_t option, const std::string& sortField);
std::string WorklistDayPattern(const std::string& today);

// The field name of a grid column, "" outside the table.
std::string WorklistFieldName(int column);

// The new examination of a taken item, appended, shown, reported and saved; its outcome.
using WorklistExamChoice = OutsideExamChoice;
using WorklistExamHooks = OutsideExamHooks;
datacard::NewExamOutcome ДобавитьИсследованиеПоЗапросуWorklist(const core::AppContext& ctx,
                                                               const core::StationSettings& settings,
                                                               examstore::ExamStore& store,
                                                               const WorklistItemRecord& item,
                                                               const WorklistExamChoice& choice,
                                                               const WorklistExamHooks& hooks);

// What a worklist examination received that its record cannot hold whole: the Patient ID
// and the Accession Number (16 characters; the record keeps 12), found by its Study
// Instance UID among the taken rows of DICOM.mdb; nullopt for any other examination.
struct WorklistReceived {
    std::string patientId;
    std::string accessionNumber;
};
std::optional<WorklistReceived> WorklistReceivedOf(const core::AppContext& ctx, const std::string& studyUid);
std::optional<std::string> WorklistPatientId(const core::AppContext& ctx, const std::string& studyUid);

}  // namespace dicom
