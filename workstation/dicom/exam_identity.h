#pragma once
// The two identifiers every data set of an examination carries alike, made once and kept
// in its record: the Patient ID (the case-history number, made when empty) and the Study
// Instance UID (the stored one when it is a UID text, else made).
#include <string>

#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "workstation/examstore/exam_record.h"

namespace dicom {

// The case-history number, trimmed; when empty, "D_" + the frame number as stored + the
// minute and second of `moment`, written into the record first.
std::string EnsurePatientId(examstore::ExamRecord& record, const platform::LocalTime& moment);

// The stored Study Instance UID when it is a UID text; otherwise one made and written into
// the record. The UID follows from the ExamId alone, so an examination always gets the same
// one: with [DICOM] UIDRoot empty 2.25 and the ExamId's name-based UUID; with a root, root
// ".10." station "." yyMMddHHmmss and hundredths, components without leading zeros. A root
// that is no UID root or leaves no room is refused with a message (once) and a log entry,
// and the 2.25 form is used.
std::string EnsureStudyUid(const core::AppContext& ctx, examstore::ExamRecord& record,
                           const platform::LocalTime& moment);

// The study UID followed by ".0", or a new name-based one when that would not be a UID.
std::string SeriesUidOf(const std::string& studyUid, const std::string& examId);

}  // namespace dicom
