#pragma once
// Several stations save one list file. A save merges this station's changes since its
// baseline into the list file as it is now, by ExamId, instead of writing its whole table
// over what the others saved meanwhile.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workstation/examstore/examlist_baseline.h"

namespace examstore {

struct ExamListMerge {
    std::string bytes;  // header and records, ready to be written
    std::int32_t count = 0;
    // Edits of examinations that another program removed from the file (dropped), and
    // edits that lost to the other station holding the examination's lock.
    std::vector<std::string> droppedEdits;
    std::vector<std::string> lostToLockHolder;
    // Deletions made here of examinations that another station changed since this station
    // read them (a physician's description, say): the changed record stays.
    std::vector<std::string> keptChangedElsewhere;
};

// ours: this station's header and records; fileRecords: the records of the list file
// (whole records, after its header). The result keeps the station's order, then the
// examinations others added, in file order:
// - added here: written; deleted here: left out;
// - edited here and unchanged in the file: this station's record; changed only in the
//   file: the file's record; changed on both sides: the record of the station holding the
//   examination's lock (`lockedElsewhere`), this station's when nobody else holds it;
// - deleted here but changed in the file since: the file's record (the deletion was
//   decided on what this station saw, and must not take another station's work with it);
// - gone from the file though this station had it: another program removed it (the
//   archive writer does), so it stays out, and an edit of it is dropped.
ExamListMerge MergeExamList(std::string_view ours, const ExamListBaseline& base, std::string_view fileRecords,
                            const std::function<bool(std::string_view idField)>& lockedElsewhere);
// The same into `into`, reusing the storage of its bytes.
void MergeExamList(std::string_view ours, const ExamListBaseline& base, std::string_view fileRecords,
                   const std::function<bool(std::string_view idField)>& lockedElsewhere, ExamListMerge& into);

// The merge would give `ours` itself, byte for byte, and nothing to log: the file's records
// are the baseline's (nobody changed the list since this station last read or wrote it),
// each in the form the merge writes, and no identifier is kept twice. A compare of the
// bytes instead of the merge, which hashes and copies every record.
bool MergeLeavesOurs(std::string_view ours, const ExamListBaseline& base, std::string_view fileRecords);

}  // namespace examstore
