#include "archiveviewer/search/all_archives_open.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "archivewriter/selection/archive_table_definition.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

bool CopyArchiveDatabase(const std::string& from, const std::string& to, bool& notOurs, std::string& why) {
    notOurs = false;
    platform::db::Database source;
    if (!source.OpenReadOnly(from) || !source.ReadTableDef(std::string(selection::kArchiveTableName))) {
        notOurs = true;
        why = source.Error();
        return false;
    }
    const std::string target = platform::ResolvePath(to).string();
    std::remove(target.c_str());
    std::remove((target + "-journal").c_str());
    // Made owner-only before the engine writes a byte of the patients' data into it.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return why = "cannot create " + to, false;
    ::close(fd);
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.Handle(), "main");
        ok = backup != nullptr;
        if (ok) {
            // One step copies every page under one read lock: a whole state of the file.
            const int rc = sqlite3_backup_step(backup, -1);
            ok = rc == SQLITE_DONE;
            if (!ok) why = sqlite3_errstr(rc);
            sqlite3_backup_finish(backup);
        } else {
            why = sqlite3_errmsg(copy);
        }
    }
    sqlite3_close(copy);
    if (!ok) std::remove(target.c_str());
    return ok;
}

ArchiveOpening ЗагрузитьСписокСнимков(Viewer& v, platform::db::Database& workingCopy, bool& noDatabase) {
    const AllArchivesFiles files = AllArchivesFilesOf(v);
    const auto notFound = [&] {
        ShowViewerMessage(v.ctx, "Data is not found", MsgIcon::None);
        noDatabase = true;
        return ArchiveOpening::NoDatabase;
    };
    if (PathExistsByFind(files.database) <= 0) {
        if (core::FileExists(files.index) <= 0) return notFound();
        if (!NewBaseFromDatFile(v)) noDatabase = true;
    }
    if (PathExistsByFind(files.database) <= 0) return notFound();

    bool notOurs = false;
    std::string why;
    if (!CopyArchiveDatabase(files.database, files.workingCopy, notOurs, why)) {
        if (!notOurs) return notFound();
        LogViewer(v, "AllArchives", "database refused: " + why);
        ShowViewerCritical(v.ctx, 1005113);
        return ArchiveOpening::Failed;
    }
    TraceCreateDb(v, "Begin OpenDatabase");
    const bool opened = workingCopy.Open(files.workingCopy);
    TraceCreateDb(v, "End OpenDatabase");
    if (!opened) {
        ShowViewerCritical(v.ctx, 1005113);
        return ArchiveOpening::Failed;
    }
    return ArchiveOpening::Opened;
}

}  // namespace archiveviewer::search
