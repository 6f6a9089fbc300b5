#pragma once
// The examination half of every DICOM data set: patient, study, series, equipment and
// exposure attributes of one record, set into whichever object is handed over.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dicom/data_set.h"
#include "workstation/dicom/dicom_env.h"
#include "workstation/dicom/worklist_item.h"

namespace dicom {

// Sets the attribute; a refusal is logged in the DICOM store log with the value's length
// (never its text, which may be a patient's).
void DICOMObject_SetTagValue(const core::AppContext& ctx, platform::dicom::DataSetTarget& object,
                             std::string_view value, std::uint32_t tag, std::string_view label, std::int16_t number);

// The 38 attributes of the examination at `index`, in order. Completes the record's
// Patient ID and Study Instance UID in memory when they are missing. A worklist
// examination's Patient ID goes out exactly as received, and its Accession Number whole
// while the record still holds its first 12 characters: `received` then holds them.
void SetDICOM_Tag(DicomEnv& env, platform::dicom::DataSetTarget& object, std::int32_t index, std::int16_t number,
                  const WorklistReceived* received = nullptr);

// The Specific Character Set every data set and file declares: [DICOM]
// StorageCSUCharacterSet when it names an ISO_IR set in at least 10 characters, else
// ISO_IR 144 for Russian and ISO_IR 100 for other languages.
std::string DeclaredCharacterSet(const core::AppContext& ctx);

// The patient's name, component k chosen by [DICOM] SortFieldk; joined with "^".
std::string PatientNameParts(const core::AppContext& ctx, const examstore::ExamRecord& r, std::string parts[3]);

}  // namespace dicom
