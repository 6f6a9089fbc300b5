#pragma once
// The transfer of one disc's examinations into the index of all archives and its database,
// called once by the archiving run after the working list has been rewritten and before
// any examination's files are deleted. The index only grows: old records pass through byte
// for byte, a damaged or unreadable index fails the append and is never replaced, and a
// disc label the index already holds is refused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_progress.h"
#include "archivewriter/selection/archive_record_build.h"
#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

// Texts of the window's language file, read by the caller.
struct ArchiveAppendTexts {
    std::string string1011, string1012, string1013, string1014;  // [Messages]
    std::string string1047 = "New database is created";         // [Messages], with its default
    std::string labelWorkC6;                                     // [Captions] Label_Work_C6
    std::string safetyCopyNotMade =                              // [Messages] SafetyCopyNotMade
        "A safety copy of the index or database of all archives could not be made; the copy before it is kept "
        "(see error.log):";
};

// Read by the caller when the append is called.
struct ArchiveAppendSettings {
    int noUseDatFile = 0;  // [Archive] NoUseDatFile
    int rusOperator = 0;   // [Archive] RusOperator
};

struct ArchiveAppendCall {
    // BigExamsPath, LangCode, codePage, ErrorText, RebootText, clock and messages.
    const core::AppContext* ctx = nullptr;
    // MessageOnlyCriticalError and the logs' CreateLogFile.
    const archivewriter::WriterSettings* writer = nullptr;
    ArchiveAppendSettings settings;
    ArchiveAppendTexts texts;
    ArchiveRecordSources sources;
    const std::vector<examstore::ExamRecord>* discExams = nullptr;  // DiscExamList
    std::string discLabel;  // made by the run before its commit (MakeDiscLabel)
    // The run's own scan of the index for discLabel, taken again only when another file
    // stands under the index's name by now.
    std::optional<IndexLabelScan> indexScanned;
    ArchiveProgress* progress = nullptr;
    // Writes the disc index keys of examination i into <TempDrive>\in.dat again.
    std::function<void(int i, const examstore::ExamRecord& exam)> writeDiscIndexKeys;
    // The index step's label shown as done with this caption.
    std::function<void(const std::string& caption)> markStepDone;
};

struct ArchiveAppendResult {
    std::int32_t result = -1;  // 1 appended (or left alone without the index file)
    bool endProgram = false;   // the empty index could not be created
    ArchiveIndexRows rows;     // ArcIndexRows and ArcOrganNames as the database took them
};

ArchiveAppendResult ПереносДанныхВБольшойАрхив(const ArchiveAppendCall& call);

}  // namespace selection
