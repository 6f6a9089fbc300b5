/*
 * Builds a fresh SQLite database from man.dat beside the old one and swaps it in by a rename. The
 * build opens the source, clears leftovers, creates the table, inserts the rows in one
 * transaction, compares the row count, closes the database and renames it. The result starts out
 * as DatabaseFailed, so early returns in the middle steps only set the error text. Small guard
 * objects close the source and remove the temporary file on each way out.
 */
#include "workstation/archivedb/legacy_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/archivedb/legacy_record.h"

namespace archivedb {

namespace {

using Outcome = LegacyBuildResult::Outcome;

// Records are read this many at a time.
constexpr std::size_t kChunkRecords = 256;

// The statement names no columns, so the values must come in the table's own order, one
// placeholder for each of the 19.
std::string InsertSql() {
    std::string sql = "INSERT INTO " + platform::db::QuoteName(std::string(kPatientTable)) + " VALUES (";
    for (int i = 0; i < kPatientColumnCount; ++i) sql += i ? ", ?" : "?";
    return sql + ")";
}

// Removes the temporary file and its journal on every way out but the rename.
struct TempFile {
    std::filesystem::path path;
    bool kept = false;
    ~TempFile() {
        if (kept) return;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::remove(path.string() + "-journal", ec);
    }
};

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads as much as is there, up to size bytes; -1 on a read error.
ssize_t ReadFull(int fd, std::uint8_t* into, std::size_t size) {
    // A single read may return less than asked for; looping until the end of the file means a
    // short result shows that the data ran out.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, into + done, size - done);
        if (n < 0) return -1;
        if (n == 0) break;
        done += std::size_t(n);
    }
    return ssize_t(done);
}

}  // namespace

const platform::db::TableDef& PatientArchivTable() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const platform::db::TableDef def = [] {
        platform::db::TableDef d{std::string(kPatientTable), {}};
        for (int i = 0; i < kPatientColumnCount; ++i)
            d.fields.push_back({kPatientColumnNames[std::size_t(i)], platform::db::FieldType::Text,
                                kPatientColumnSizes[std::size_t(i)]});
        return d;
    }();
    return def;
}

std::string_view LegacyLocale(std::string_view langCode) { return LegacyLocale(platform::CodePageForLang(langCode)); }

std::string_view LegacyLocale(platform::CodePage stationCodePage) {
    return stationCodePage == platform::CodePage::Cp1251 ? platform::db::kLocaleRussian : platform::db::kLocaleGeneral;
}

std::string LegacyDatabaseFile(std::string_view workPath) { return std::string(workPath) + "\\UXF\\man.mdb"; }

// The temporary file lies in the same folder as the database, since a rename cannot move a file
// across file systems.
std::string LegacyDatabaseTempFile(std::string_view workPath, std::int32_t station) {
    return std::string(workPath) + "\\UXF\\man" + core::ZeroPad(std::int16_t(station), 2) + ".mdb.tmp";
}

std::string LegacyPatientFile(std::string_view workPath) { return std::string(workPath) + "\\UXF\\man.dat"; }

LegacyBuildResult BuildLegacyDatabase(const LegacyBuildRequest& request) {
    LegacyBuildResult result;
    Descriptor in{platform::OpenFileFd(request.source, platform::OpenMode::Read)};
    if (in.fd < 0) {
        result.outcome = Outcome::SourceUnreadable;
        result.error = "cannot read " + request.source;
        return result;
    }
    // A file of 1220 bytes gives 2 records, with 10 bytes left over. An unknown size counts as 0
    // records.
    const std::optional<std::int64_t> size = platform::FileSize(request.source);
    // A trailing part shorter than a record is left out.
    result.records = std::int32_t(std::min<std::int64_t>(size.value_or(0) / std::int64_t(kLegacyRecordSize), INT32_MAX));

    // Declared before the database object so that it is destroyed after it, and the file is
    // removed only once the database object is gone.
    TempFile temp{platform::ResolvePath(request.temporary)};
    core::DeleteFileForce(request.temporary);
    std::error_code ec;
    // SQLite could take a journal left by an interrupted build as belonging to the new file and
    // roll it back into it.
    std::filesystem::remove(temp.path.string() + "-journal", ec);
    platform::db::Database db;
    if (!db.Create(request.temporary, request.locale) || !db.CreateTable(PatientArchivTable())) {
        result.error = db.Error();
        return result;
    }
    // The code page comes from the database just created, so the request's locale decides how the
    // record texts are read.
    const platform::CodePage cp = db.CodePage();
    // Lives outside the lambda to carry the cause out; if it is still empty after a failure, the
    // database's own error is reported.
    std::string failure;
    const bool filled = db.Transaction([&] {
        platform::db::Statement insert(db.Handle(), InsertSql(), std::vector<platform::db::Value>(kPatientColumnCount));
        if (!insert.Ok()) {
            failure = insert.Error();
            return false;
        }
        std::vector<std::uint8_t> chunk(kChunkRecords * kLegacyRecordSize);
        std::vector<platform::db::Value> values(kPatientColumnCount);
        std::int32_t number = 0;
        while (number < result.records) {
            // 600 records are read as 256, 256 and 88.
            const std::size_t want = std::min<std::size_t>(kChunkRecords, std::size_t(result.records - number));
            const ssize_t got = ReadFull(in.fd, chunk.data(), want * kLegacyRecordSize);
            if (got < 0) {
                failure = "read error in " + request.source;
                return false;
            }
            const std::size_t whole = std::size_t(got) / kLegacyRecordSize;
            for (std::size_t i = 0; i < whole; ++i) {
                // Counted before the structure checks, so a skipped record uses up its number: if
                // record 2 is damaged, the next row is still 000003. NumPat therefore keeps
                // matching the position in man.dat.
                ++number;
                const std::span<const std::uint8_t, kLegacyRecordSize> record(chunk.data() + i * kLegacyRecordSize,
                                                                              kLegacyRecordSize);
                std::optional<PatientRow> row = LegacyPatientRowOf(record, number, cp);
                if (!row) {
                    ++result.skipped;
                    continue;
                }
                for (int c = 0; c < kPatientColumnCount; ++c) values[std::size_t(c)] = std::move((*row)[std::size_t(c)]);
                if (!insert.Rebind(values) || insert.Step() != SQLITE_DONE) {
                    failure = "record " + std::to_string(number) + ": " + insert.Error();
                    return false;
                }
                ++result.written;
            }
            // This ends the loop without a failure, so written and skipped together can be less
            // than records.
            if (whole < want) break;  // the file became shorter while it was read
        }
        return true;
    });
    if (!filled) {
        result.error = failure.empty() ? db.Error() : failure;
        // The rows counted so far are in no database that will be kept.
        result.written = 0;
        return result;
    }
    {
        // The inner block ends the recordset before the database is closed. The count is compared
        // with the rows written, not the records, because skipped ones have no row.
        platform::db::Recordset count = db.OpenSql("SELECT count(*) FROM " + platform::db::QuoteName(std::string(kPatientTable)));
        if (!count.IsOpen() || count.Eof() || platform::db::IntOf(count.Field(0)) != result.written) {
            result.error = "the new database does not hold the records read";
            return result;
        }
    }
    db.Close();
    const std::filesystem::path output = platform::ResolvePath(request.output);
    // The old database is replaced only here, so every earlier return leaves it untouched. If the
    // rename fails, kept is still false and the temporary file is removed.
    std::filesystem::rename(temp.path, output, ec);
    if (ec) {
        result.outcome = Outcome::NotReplaced;
        result.error = output.string() + ": " + ec.message();
        return result;
    }
    temp.kept = true;
    result.outcome = Outcome::Built;
    return result;
}

}  // namespace archivedb
