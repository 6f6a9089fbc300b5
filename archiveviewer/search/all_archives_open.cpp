#include "archiveviewer/search/all_archives_open.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "archiveviewer/search/all_archives_build.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "archivewriter/selection/archive_table_definition.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

namespace {

// The file's bytes, read through the engine's own handle of it inside a read transaction:
// while that holds its shared lock no writer can change the file, so the bytes are one
// whole state. Opening the file a second time would not do: closing that descriptor would
// drop the engine's lock with it.
bool CopyUnderReadLock(platform::db::Database& source, int to, std::string& why) {
    // The first read of the transaction takes the shared lock; it is held until COMMIT.
    if (!source.Execute("BEGIN") || !source.OpenSql("SELECT count(*) FROM sqlite_master").IsOpen()) {
        why = source.Error();
        source.Execute("ROLLBACK");
        return false;
    }
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    bool ok = sqlite3_file_control(source.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
              file != nullptr && file->pMethods != nullptr && file->pMethods->xFileSize(file, &size) == SQLITE_OK;
    std::vector<char> buffer(std::size_t(1) << 20);
    for (sqlite3_int64 at = 0; ok && at < size;) {
        const int n = int(std::min<sqlite3_int64>(sqlite3_int64(buffer.size()), size - at));
        ok = file->pMethods->xRead(file, buffer.data(), n, at) == SQLITE_OK;
        for (int written = 0; ok && written < n;) {
            const ssize_t w = ::write(to, buffer.data() + written, std::size_t(n - written));
            ok = w > 0 || (w < 0 && errno == EINTR);
            if (w > 0) written += int(w);
            if (!ok) why = "cannot write the working copy: " + std::string(std::strerror(errno));
        }
        at += n;
    }
    if (!ok && why.empty()) why = "cannot read the database";
    source.Execute("COMMIT");
    return ok;
}

// A file in WAL mode has committed pages outside it: the engine's backup copies them too.
bool CopyByBackup(platform::db::Database& source, const std::string& target, std::string& why) {
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // The copy is remade at every opening: a crash may leave it half written, never the source.
    ok = ok && sqlite3_exec(copy, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
    sqlite3_backup* backup = ok ? sqlite3_backup_init(copy, "main", source.Handle(), "main") : nullptr;
    if (backup != nullptr) {
        // One step copies every page under one read lock: a whole state of the file.
        const int rc = sqlite3_backup_step(backup, -1);
        ok = rc == SQLITE_DONE;
        if (!ok) why = sqlite3_errstr(rc);
        sqlite3_backup_finish(backup);
    } else {
        ok = false;
        why = copy != nullptr ? sqlite3_errmsg(copy) : "out of memory";
    }
    sqlite3_close(copy);
    return ok;
}

}  // namespace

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
    // Made owner-only before a byte of the patients' data is written into it.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return why = "cannot create " + to, false;
    const platform::db::Recordset mode = source.OpenSql("PRAGMA journal_mode");
    const bool wal = platform::db::TextOf(mode.At(0, 0)) == "wal";
    bool ok = wal ? true : CopyUnderReadLock(source, fd, why);
    ok = ::close(fd) == 0 && ok;
    if (ok && wal) ok = CopyByBackup(source, target, why);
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
    // The copy is this window's alone, so mapping it is safe; the larger cache keeps a
    // header sort of every row in memory.
    workingCopy.Execute("PRAGMA mmap_size=1073741824");
    workingCopy.Execute("PRAGMA cache_size=-65536");
    return ArchiveOpening::Opened;
}

}  // namespace archiveviewer::search
