#include "archivewriter/selection/archive_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include <cstdio>
#include <filesystem>

#include "archivewriter/selection/archive_table_row.h"
#include "platform/db/database.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace selection {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

void Say(const ArchiveDatabaseCall& call, std::string_view text, MsgIcon icon) {
    if (call.messages) call.messages->Show(text, "", icon, MsgButtons::Ok);
}

// Whether the file is there to be read. It is not opened: our share lock would stand in
// the way of the engine's own locks while another station writes.
bool DatabaseFilePresent(std::string_view path) {
    const auto file = platform::ResolvePath(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) == 0;
}

bool HasArchiveTable(platform::db::Database& db) {
    return db.ReadTableDef(std::string(kArchiveTableName)).has_value();
}

std::string InsertSql() {
    std::string sql = "INSERT INTO " + platform::db::QuoteName(std::string(kArchiveTableName)) + " (";
    std::string marks;
    for (std::size_t i = 0; i < kArchiveColumns.size(); ++i) {
        sql += (i ? ", " : "") + platform::db::QuoteName(std::string(kArchiveColumns[i].name));
        marks += i ? ", ?" : "?";
    }
    return sql + ") VALUES (" + marks + ")";
}

// Rows for records first … end − 1, all or none.
bool InsertRows(platform::db::Database& db, ArchiveDatabaseCall& call, const ArchiveIndexRows& rows,
                std::int32_t first, std::int32_t end) {
    ArchiveProgress* progress = call.progress;
    const int max = end - first < 1 ? 1 : end - first;
    if (progress) {
        progress->SetValue(0);
        progress->SetMaximum(max);
        progress->SetBusy(true);
    }
    std::string failure;
    const bool ok = db.Transaction([&] {
        // Bound straight from the row's texts: a rebuild writes every record of the index.
        sqlite3_stmt* insert = nullptr;
        const std::string sql = InsertSql();
        if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), int(sql.size()), &insert, nullptr) != SQLITE_OK)
            return failure = sqlite3_errmsg(db.Handle()), false;
        bool stored = true;
        // The engine reads the bound texts only while it steps, so one row's storage
        // serves every row.
        ArchiveTableRowTexts row;
        for (std::int32_t i = first; i < end && stored; ++i) {
            row.Fill(rows.Record(i), call.codePage, rows.OrganName(i));
            for (std::size_t c = 0; c < kArchiveColumnCount; ++c) {
                const std::string_view text = row.Column(c);
                sqlite3_bind_text(insert, int(c + 1), text.data(), int(text.size()), SQLITE_STATIC);
            }
            stored = sqlite3_step(insert) == SQLITE_DONE;
            if (!stored) failure = sqlite3_errmsg(db.Handle());
            sqlite3_reset(insert);
            if (progress && i - first <= max) progress->SetValue(i - first);
        }
        sqlite3_finalize(insert);
        return stored;
    });
    if (progress) progress->SetBusy(false);
    if (!ok) call.engineError = failure.empty() ? db.Error() : failure;
    return ok;
}

// Removes the unfinished file and its journal on every way out but the rename.
struct TempDatabase {
    std::string path;
    bool kept = false;
    ~TempDatabase() {
        if (kept || path.empty()) return;
        std::remove(path.c_str());
        std::remove((path + "-journal").c_str());
    }
};

// A new database with the empty table under a temporary name beside the file; "" when the
// engine would not make it.
bool MakeEmptyDatabase(ArchiveDatabaseCall& call, TempDatabase& temp, platform::db::Database& db) {
    const int fd = platform::CreateTempBeside(platform::ResolvePath(call.path), temp.path);
    if (fd < 0) return call.engineError = "cannot create a file beside " + call.path, false;
    ::close(fd);
    std::remove(temp.path.c_str());  // the engine makes the file itself
    if (!db.Create(temp.path, ArchiveDatabaseLocale(call.langCode)) || !db.CreateTable(ArchiveTableDef()))
        return call.engineError = db.Error(), false;
    return true;
}

// A new database under a temporary name holding rows for records 0 … end − 1, its row
// count checked against them; NoFile after "DB is not created".
DatabaseWrite MakeFilledDatabase(ArchiveDatabaseCall& call, TempDatabase& temp, const ArchiveIndexRows& rows,
                                 std::int32_t end) {
    if (rows.first > 0 && std::min(end, rows.Count()) > 0) return DatabaseWrite::EngineFailed;  // needs every record
    platform::db::Database db;
    if (!MakeEmptyDatabase(call, temp, db)) {
        Say(call, "DB is not created", MsgIcon::None);
        return DatabaseWrite::NoFile;
    }
    end = std::clamp(end, 0, rows.Count());
    bool filled = end == 0 || InsertRows(db, call, rows, 0, end);
    if (filled) {
        platform::db::Recordset count =
            db.OpenSql("SELECT count(*) FROM " + platform::db::QuoteName(std::string(kArchiveTableName)));
        filled = count.IsOpen() && !count.Eof() && platform::db::IntOf(count.Field(0)) == end;
        if (!filled) call.engineError = "the new database does not hold every record";
    }
    db.Close();
    return filled ? DatabaseWrite::Ok : DatabaseWrite::EngineFailed;
}

bool PutInPlace(ArchiveDatabaseCall& call, TempDatabase& temp) {
    const auto target = platform::ResolvePath(call.path);
    if (std::rename(temp.path.c_str(), target.c_str()) != 0)
        return call.engineError = "cannot put the new database in place of " + call.path, false;
    temp.kept = true;
    platform::SyncFolderOf(target);
    return true;
}

// Puts the temporary file in place only while the name is free; a file there already
// (another program built it meanwhile) stays and the temporary goes.
bool PutInPlaceIfAbsent(ArchiveDatabaseCall& call, TempDatabase& temp) {
    const auto target = platform::ResolvePath(call.path);
    int rc = ::renameat2(AT_FDCWD, temp.path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) {  // a file system without the no-replace rename
        rc = ::link(temp.path.c_str(), target.c_str());
        if (rc == 0) ::unlink(temp.path.c_str());
    }
    if (rc != 0) {
        if (errno == EEXIST) return true;
        return call.engineError = "cannot put the new database in place of " + call.path, false;
    }
    temp.kept = true;
    platform::SyncFolderOf(target);
    return true;
}

// A database that opens with its table is refilled where it stands, in one transaction:
// another station reading it sees the old rows or the new ones. A file renamed over it
// instead would leave that reader on the old file, where the new file's journal reads as
// its own unfinished one. False, with the file unchanged, when it could not be.
bool RefillInPlace(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t end) {
    end = std::clamp(end, 0, rows.Count());
    if ((rows.first > 0 && end > 0) || !DatabaseFilePresent(call.path)) return false;
    platform::db::Database db;
    if (!db.Open(call.path) || !HasArchiveTable(db)) return false;
    const std::string table = platform::db::QuoteName(std::string(kArchiveTableName));
    return db.Transaction([&] {
        if (!db.Execute("DELETE FROM " + table) || (end > 0 && !InsertRows(db, call, rows, 0, end))) return false;
        platform::db::Recordset count = db.OpenSql("SELECT count(*) FROM " + table);
        return count.IsOpen() && !count.Eof() && platform::db::IntOf(count.Field(0)) == end;
    });
}

}  // namespace

std::string_view ArchiveDatabaseLocale(std::string_view langCode) {
    std::string upper(langCode);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper == "RUS" ? platform::db::kLocaleRussian : platform::db::kLocaleGeneral;
}

bool CreateArchiveDatabase(ArchiveDatabaseCall& call) {
    TempDatabase temp;
    platform::db::Database db;
    const bool made = MakeEmptyDatabase(call, temp, db);
    db.Close();
    if (made && PutInPlace(call, temp)) return true;
    Say(call, "DB is not created", MsgIcon::None);
    return false;
}

std::int64_t CountArchiveDatabase(ArchiveDatabaseCall& call) {
    if (!DatabaseFilePresent(call.path)) {
        Say(call, "DB is not created! Error 10053", MsgIcon::Critical);
        return -1;
    }
    platform::db::Database db;
    if (!db.Open(call.path) || !HasArchiveTable(db)) {
        call.engineError = db.Error();
        Say(call, "DB is not created! Error 10054", MsgIcon::Critical);
        return -1;
    }
    platform::db::Recordset count =
        db.OpenSql("SELECT count(*) FROM " + platform::db::QuoteName(std::string(kArchiveTableName)));
    if (!count.IsOpen() || count.Eof()) {
        call.engineError = db.Error();
        Say(call, "DB is not created! Error 10054", MsgIcon::Critical);
        return -1;
    }
    return platform::db::IntOf(count.Field(0));
}

std::optional<std::int64_t> CountArchiveDatabaseQuietly(std::string_view path) {
    if (!DatabaseFilePresent(path)) return std::nullopt;
    platform::db::Database db;
    if (!db.OpenReadOnly(path) || !HasArchiveTable(db)) return std::nullopt;
    platform::db::Recordset count =
        db.OpenSql("SELECT count(*) FROM " + platform::db::QuoteName(std::string(kArchiveTableName)));
    if (!count.IsOpen() || count.Eof()) return std::nullopt;
    return platform::db::IntOf(count.Field(0));
}

DatabaseWrite WriteArchiveDatabase(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t first,
                                   std::int32_t end) {
    if (!DatabaseFilePresent(call.path)) {
        Say(call, "DB is not created! Error 10051", MsgIcon::Critical);
        return DatabaseWrite::NoFile;
    }
    platform::db::Database db;
    if (!db.Open(call.path) || !HasArchiveTable(db)) {
        Say(call, "DB is not created! Error 10052", MsgIcon::Critical);
        return DatabaseWrite::NotOpened;
    }
    if (end > rows.Count()) end = rows.Count();
    if (first < 0) first = 0;
    if (first < rows.first) return DatabaseWrite::EngineFailed;  // records not held
    return InsertRows(db, call, rows, first, end) ? DatabaseWrite::Ok : DatabaseWrite::EngineFailed;
}

DatabaseWrite RebuildArchiveDatabase(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t end) {
    if (RefillInPlace(call, rows, end)) return DatabaseWrite::Ok;
    TempDatabase temp;
    const DatabaseWrite made = MakeFilledDatabase(call, temp, rows, end);
    if (made != DatabaseWrite::Ok) return made;
    return PutInPlace(call, temp) ? DatabaseWrite::Ok : DatabaseWrite::EngineFailed;
}

DatabaseWrite BuildArchiveDatabaseIfAbsent(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t end) {
    TempDatabase temp;
    const DatabaseWrite made = MakeFilledDatabase(call, temp, rows, end);
    if (made != DatabaseWrite::Ok) return made;
    return PutInPlaceIfAbsent(call, temp) ? DatabaseWrite::Ok : DatabaseWrite::EngineFailed;
}

}  // namespace selection
