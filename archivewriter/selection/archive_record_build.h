#pragma once
// The index record of one archived examination, built from its list record, the caption
// tables of the catalogue and the five coded pick lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/selection/archive_index_record.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

// A coded pick list as the index takes it (the table stays with its owner).
struct CodedList {
    const examstore::DictionaryList* list = nullptr;
    std::int32_t count = 0;
};

struct ArchiveRecordSources {
    const std::vector<std::string>* examCaptions = nullptr;        // by organ number 0 … 99
    const std::vector<std::string>* projectionCaptions = nullptr;  // by projection number 0 … 9
    // 3-character icon names, organ number × 10 + projection number.
    const std::vector<std::string>* examIconTable = nullptr;
    CodedList diag, depIn, depOut, phys, lab;
    bool caseHistoryAsSecondName = false;  // [View] ViewerSecNameOrID 1
};

struct BuiltArchiveRecord {
    ArchiveIndexRecord record;
    std::string organCaption;  // the whole examination caption, kept by the database
};

// nullopt for an examination the index cannot name: organ number outside 0 … 99,
// projection number outside 0 … 9 or analysis result outside 0 … 5.
std::optional<BuiltArchiveRecord> BuildArchiveRecord(const examstore::ExamRecord& exam,
                                                     const ArchiveRecordSources& sources,
                                                     std::string_view discLabel);

}  // namespace selection
