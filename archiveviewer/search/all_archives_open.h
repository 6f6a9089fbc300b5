#pragma once
// The opening of the all-archives window's data: the database found or built, then copied
// into the window's own working copy, which is what the window shows and searches. The
// archive writer's file is only ever read, through a read-only connection that waits out
// the writer's commits, so the copy is always one whole state of it.
#include "archiveviewer/shell/viewer.h"
#include "platform/db/database.h"

namespace archiveviewer::search {

enum class ArchiveOpening {
    Opened,      // the working copy is open with the table
    NoDatabase,  // "Data is not found" (or a build message) shown: the window stays, empty
    Failed,      // the database is no database of ours: critical 1005113 shown, the window closes
};

// Builds bigexams.mdb when it is missing, makes <AppPath>\Temp\be.mdb (owner-only) from it
// and opens that into `workingCopy`. `noDatabase` is set when the build failed, even when a
// later step finds a file.
ArchiveOpening ЗагрузитьСписокСнимков(Viewer& v, platform::db::Database& workingCopy, bool& noDatabase);

// Copies the database at `from` into a new file at `to` (replaced, mode 0600) while the
// engine's read lock keeps writers out (its online backup for a file in WAL mode); false
// with the reason when the source is no database with the archive table (`notOurs` true)
// or the copy could not be written.
bool CopyArchiveDatabase(const std::string& from, const std::string& to, bool& notOurs, std::string& why);

}  // namespace archiveviewer::search
