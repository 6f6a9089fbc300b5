#pragma once
// The test of one row of a list window against the values of the search dialog. Texts are
// compared cut at their first control character and trimmed; an empty criterion, sex 3,
// result 6 and the blank parts of a date set no condition.
#include "archivewriter/selection/archive_index_record.h"

namespace archiveviewer {

struct ExamMatchOptions {
    bool surnamePrefix = false;  // SurnamePrefixMatch: the surname as a beginning
    bool secondNameIsNumber = false;  // [VIEW] ViewerSecNameOrID = 1: 0123 finds 123
};

bool ExamRowMatches(const selection::ArchiveIndexRecord& row, const selection::ArchiveIndexRecord& criteria,
                    ExamMatchOptions options);

}  // namespace archiveviewer
