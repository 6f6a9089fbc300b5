/*
 * Brings the database to the index's record count in two stages: an old-format file is moved aside
 * and a missing database made, then rows are added or the table is rebuilt. Each stage runs inside
 * InRange, which turns a false result or an exception into a numbered warning, and a failed stage
 * ends the update with false. A rebuild may read earlier records back from the index file, so that
 * file must be in place before this runs.
 */
#include "archivewriter/selection/archive_database_update.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "archivewriter/selection/archive_database.h"
#include "core/control_text.h"
#include "archivewriter/common/writer_logs.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"

namespace selection {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

void Warn(const ArchiveAppendCall& call, std::string_view text) {
    if (call.ctx->messages) call.ctx->messages->Show(text, "", MsgIcon::Warning, MsgButtons::Ok);
}

std::string Corrupted(int code) {
    return "Error " + std::to_string(code) + ". File \"bigexams.mdb\" is corrupted. Connect with developers";
}

// Fixed widths let the names sort by time: 5 March 2024, 07:08:09 gives
// bigexams20240305070809.mdb.
std::string DatedName(const platform::LocalTime& t) {
    using core::ZeroPad;
    return "bigexams" + ZeroPad(std::int16_t(t.year), 4) + ZeroPad(std::int16_t(t.month), 2) +
           ZeroPad(std::int16_t(t.day), 2) + ZeroPad(std::int16_t(t.hour), 2) + ZeroPad(std::int16_t(t.minute), 2) +
           ZeroPad(std::int16_t(t.second), 2) + ".mdb";
}

// Each range of the stage ends in its own warning when anything in it fails.
template <typename Work>
bool InRange(const ArchiveAppendCall& call, int code, Work&& work) {
    bool ok = false;
    try {
        ok = work();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) Warn(call, Corrupted(code));
    return ok;
}

}  // namespace

std::int32_t ПереместитьУдалитьДревнийФайл(std::string_view path, std::string_view newPath,
                                            std::int32_t highDateTimeDelete) {
    const auto time = platform::LastWriteFileTime(path);
    // A file whose time cannot be read counts as nothing to move; the caller checks afterwards
    // whether it is there.
    if (!time) return 1;
    // Only the upper half of the time is compared, and one equal to the limit still counts as old.
    if (std::int32_t(*time >> 32) > highDateTimeDelete) return 1;
    core::DeleteFileForce(newPath);
    // Without a whole copy the old file is the only one: it stays.
    if (!platform::CopyFileTo(path, newPath, false)) return -1;
    // When the copy was made but the old file will not go, -1 keeps the caller from treating the
    // name as free.
    return core::DeleteFileForce(path) == 1 ? 1 : -1;
}

bool UpdateArchiveDatabase(const ArchiveAppendCall& call, const ArchiveIndexRows& rows, std::int32_t oldCount,
                           bool rowsBuilt, std::optional<std::int64_t> counted) {
    const core::AppContext& ctx = *call.ctx;
    const ArchiveIndexPaths paths = ArchiveIndexPathsOf(ctx.BigExamsPath);
    const bool withIndex = call.settings.noUseDatFile == 0;
    const std::int32_t newCount = rows.Count();
    ArchiveDatabaseCall db{paths.database, ctx.LangCode, ctx.codePage, ctx.messages, call.progress, {}};
    if (call.progress) call.progress->SetValue(3);

    // A rebuild takes every record: those the append did not hold are read from the index.
    std::optional<ArchiveIndexRows> whole;
    // The throw is meant for InRange, so call this only inside a range. It comes before the
    // rebuild starts, while the database is still unchanged.
    const auto Whole = [&]() -> const ArchiveIndexRows& {
        if (rows.first == 0) return rows;
        if (!whole) {
            whole = rows;
            if (!WithEarlierRecords(paths.index, *whole)) throw std::runtime_error("index does not read whole");
        }
        return *whole;
    };
    bool missing = false;
    bool moved = true;
    if (!InRange(call, 500011, [&] {
            moved = ПереместитьУдалитьДревнийФайл(paths.database, paths.databaseOld, kAncientDatabaseHighTime) >= 1;
            // True here keeps 500011 from being shown: a file that could not be moved gets its own
            // number, 500012, below.
            if (!moved) return true;
            missing = PathAbsent(paths.database);
            if (missing && call.settings.rusOperator == 0) Warn(call, call.texts.string1047);
            return true;
        }))
        return false;
    if (!moved) {
        Warn(call, Corrupted(500012));
        return false;
    }

    bool done = false;
    if (missing) {
        if (!InRange(call, 500013, [&] {
                if (withIndex) {
                    // The rebuilt table already holds the new disc's rows, so the second stage
                    // must not count or add them again.
                    done = true;
                    // NoFile passes, since its box has been shown already.
                    return RebuildArchiveDatabase(db, Whole(), newCount) != DatabaseWrite::EngineFailed;
                }
                CreateArchiveDatabase(db);
                return true;
            }))
            return false;
    }
    if (!done) {
        if (!InRange(call, 500014, [&] {
                if (!rowsBuilt) return false;
                if (!withIndex) return WriteArchiveDatabase(db, rows, 0, newCount) != DatabaseWrite::EngineFailed;
                // With 120 records before the disc and 125 after, a count of 120 adds records 120
                // to 124. Any other count, also the -1 of a database that does not open, leads to
                // a try at a dated copy and a rebuild of all 125.
                const std::int64_t n = counted ? *counted : CountArchiveDatabase(db);
                if (n == oldCount) return WriteArchiveDatabase(db, rows, oldCount, newCount) != DatabaseWrite::EngineFailed;
                const std::string old = std::to_string(oldCount), found = std::to_string(n);
                Warn(call, "Database is corrupted. New database is created (" + old + ", " + found + ")");
                const platform::LocalTime now = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
                platform::CopyFileTo(paths.database, paths.bibExams + "\\" + DatedName(now), false);
                archivewriter::LogArcHistory(ctx, *call.writer, "Database is corrupted, DatCount=" + old + ", MdbCount=" + found);
                return RebuildArchiveDatabase(db, Whole(), newCount) != DatabaseWrite::EngineFailed;
            }))
            return false;
    }
    return true;
}

}  // namespace selection
