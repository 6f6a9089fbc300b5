#pragma once
// The lists the viewer reads from a location and never writes: the coded pick lists
// (dictionaries) and the record count of the index of all archives.
#include <cstdint>
#include <string>
#include <string_view>

#include "archiveviewer/shell/viewer.h"
#include "workstation/examstore/dictionary_record.h"

namespace archiveviewer {

enum class ListLoad { Loaded, Missing, Bad, Failed };
// A dictionary list as the viewer reads it: a missing file gives Missing (found −1) and
// changes nothing; a count whose records do not fit the file shows "<path> is bad!" and
// gives Bad (the list unchanged); a negative count or a read fault shows the critical
// message 4001 and gives Failed, which ends the load of the caller's window. Count 0 is an
// empty list.
ListLoad ListFileLoadNoCreate(const Viewer& v, std::string_view path, examstore::DictionaryList& list,
                              std::int32_t& count, std::int32_t& found);
// The trimmed text of entry `code`; "" with found −1 when there is no such entry.
std::string ListEntryByCode(std::int32_t code, const examstore::DictionaryList& list, std::int32_t count,
                            std::int32_t& found);

// The record count of <BigExamsPath>\BibExams\bigexams.dat, −1 when it cannot be opened; a
// header that cannot be read shows the critical message 100511 and gives −1.
std::int32_t ReadArchiveIndexCount(const Viewer& v);

}  // namespace archiveviewer
