#pragma once
// A location's examination list as the viewer reads it: the header's count, but never more
// records than the file holds whole, so a damaged or cut list is read as far as it is good
// and nothing beyond the file is read or reserved.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer {

struct ViewerExamList {
    enum class Status { Read, Missing, Empty };
    Status status = Status::Missing;
    std::int32_t headerCount = 0;  // as the header says
    std::int32_t wholeRecords = 0;  // (size − 284) / 1116, 0 for a file shorter than a header
    std::vector<examstore::ExamRecord> records;  // the smaller of the two, in file order
    // The header and the file disagree: some records are missing or unlisted.
    bool CountsDiffer() const { return headerCount > 0 && headerCount != wholeRecords; }
};

// Missing: the file cannot be opened. Empty: the count is 0 or less. Throws only what the
// memory or the reading itself throws.
ViewerExamList ReadViewerExamList(std::string_view path, platform::CodePage cp);

}  // namespace archiveviewer
