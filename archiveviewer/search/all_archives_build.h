#pragma once
// The all-archives database built by the viewer from the index of all archives when the
// archive writer has left none: only while bigexams.mdb is absent, never over a file that
// stands there, and whole or not at all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archiveviewer/shell/viewer.h"
#include "archivewriter/selection/archive_index_file.h"

namespace archiveviewer::search {

struct AllArchivesFiles {
    std::string index;        // <BigExamsPath>\BibExams\bigexams.dat
    std::string database;     // <BigExamsPath>\BibExams\bigexams.mdb
    std::string workingCopy;  // <AppPath>\Temp\be.mdb
};
AllArchivesFiles AllArchivesFilesOf(const Viewer& v);

// Builds bigexams.mdb from bigexams.dat, showing each failure's message; false when no
// complete database was made (the window then shows no rows).
bool NewBaseFromDatFile(Viewer& v);

// The rows of bigexams.mdb, −1 after its message.
std::int64_t ПроверитьБазу(Viewer& v);

// "Begin …"/"End …" steps of the opening, shown as boxes when [TEST] ViewerTestCreateDb is on.
void TraceCreateDb(const Viewer& v, std::string_view step);

}  // namespace archiveviewer::search
