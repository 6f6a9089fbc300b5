#pragma once
// The examination list file as the archive writer writes it: for the disc image's
// Exams\exams.dat on the temporary drive(s) and for the new working list after a run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_record.h"

namespace archivewriter {

// The byte sum of the records modulo 29999, as a list's header carries it.
std::int32_t ExamListChecksum(std::string_view recordBytes);

// A list the archive writer makes itself: the 284-byte header holding `count` and the
// checksum of the records with every other byte 0, then records 0 … count-1 (`count` at
// most the records' number).
std::string ArchiveExamListBytes(const std::vector<examstore::ExamRecord>& records, std::int32_t count,
                                 platform::CodePage cp);

// Deletes the file and writes ArchiveExamListBytes anew; the whole file is then deleted and
// written a second time. 1 when both passes succeed, -1 when a create, write or close fails (the file stays
// as far as it got; a count below 0 or beyond the records leaves it untouched). Shows nothing.
std::int32_t WriteExamListFile(const core::AppContext& ctx, const std::vector<examstore::ExamRecord>& records,
                               std::int32_t count, std::string_view path);

}  // namespace archivewriter
