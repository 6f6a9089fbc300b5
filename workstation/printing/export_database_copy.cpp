/*
 * Produces a copy of the archive database with the examinations of the open book added to it. The
 * source is copied by SQLite's backup into a temporary file beside the target, the rows are
 * inserted there in one transaction, the result is checked, and only then is it renamed over the
 * target. The source itself receives no rows, and until the rename the target is untouched. A
 * missing archive is reported to the user and returns false; the other failures checked here throw
 * ExportFailure.
 */
#include "workstation/printing/export_database_copy.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/file_helpers.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/match_keys.h"
#include "workstation/printing/export_cells.h"
#include "workstation/printing/export_text_forms.h"

namespace printing {

namespace {

using platform::db::FieldType;

// YYYY/MM/DD of a DDMMYYYY text, by character positions.
std::string SlashDate(const std::string& ddmmyyyy) {
    // The test guards substr, which throws when the start lies beyond the end. "05032024" gives
    // "2024/03/05", "0503" gives "/03/05" and an empty text gives "//".
    const auto part = [&](std::size_t from, std::size_t n) {
        return from < ddmmyyyy.size() ? ddmmyyyy.substr(from, n) : std::string();
    };
    return part(4, 4) + "/" + part(2, 2) + "/" + part(0, 2);
}

// Codes 0 to 5 index the names, so 3 gives "T_CONT"; 6 and above give "NO_DATA". The type is
// unsigned, so no lower bound is needed.
std::string ResultName(std::uint8_t result) {
    static constexpr const char* kNames[] = {"NO", "REPORT", "NORM", "T_CONT", "P_CONT", "PAT"};
    return result <= 5 ? kNames[result] : "NO_DATA";
}

std::string Entry(const examstore::DictionaryList& list, std::int32_t count, std::int32_t code) {
    return examstore::ListEntryText(code, list, count);
}

// Copies the source whole into `target` (a new file) from one read snapshot, waiting for a
// writer within the busy time-out.
void BackupInto(sqlite3* source, const std::string& target) {
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(target.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it must be closed;
        // closing a null one does nothing.
        sqlite3_close_v2(dest);
        throw ExportFailure("cannot create the copy");
    }
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, "main");
    // Stays an error when the backup cannot be started, so that case reaches the throw at the end.
    int rc = SQLITE_ERROR;
    if (b != nullptr) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::db::Database::kDefaultBusyTimeoutMs);
        // -1 asks for all pages in one step. Busy and locked are the two results worth another
        // try, every 20 ms until the time-out; any other result ends the loop.
        while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (std::chrono::steady_clock::now() > until) break;
            sqlite3_sleep(20);
        }
        sqlite3_backup_finish(b);
    }
    // The text belongs to the connection, so it is copied before the connection is closed.
    const std::string message = sqlite3_errmsg(dest);
    sqlite3_close_v2(dest);
    if (rc != SQLITE_DONE) throw ExportFailure("cannot copy the archive database: " + message);
}

// Removes the unfinished copy and its journal on every way out but the rename.
struct TempCopy {
    std::string path;
    bool kept = false;
    ~TempCopy() {
        if (kept || path.empty()) return;
        std::remove(path.c_str());
        std::remove((path + "-journal").c_str());
    }
};

}  // namespace

// The order of the fields is a contract with ArchiveRowOf, which returns its 21 values by
// position. A field added, removed or moved here needs the same change there, as the insert
// matches the two by index alone.
const platform::db::TableDef& ExaminationArchivesTable() {
    static const platform::db::TableDef kTable{
        "Examination_Archives",
        {{"NumXRay", FieldType::Text, 4},     {"Organ", FieldType::Text, 30},      {"Projection", FieldType::Text, 15},
         {"DateXRay", FieldType::Text, 10},   {"Surname", FieldType::Text, 30},    {"Name", FieldType::Text, 30},
         {"SecondName", FieldType::Text, 30}, {"BirthDay", FieldType::Text, 10},   {"Sex", FieldType::Text, 1},
         {"Kont", FieldType::Text, 10},       {"Occupation", FieldType::Text, 20}, {"SendBy", FieldType::Text, 20},
         {"Depart", FieldType::Text, 10},     {"InDiagn", FieldType::Text, 20},    {"AnalyseRes", FieldType::Text, 10},
         {"DirectTo", FieldType::Text, 20},   {"FinDiagn", FieldType::Text, 20},   {"DateDiagn", FieldType::Text, 10},
         {"Physic", FieldType::Text, 15},     {"ArcLabel", FieldType::Text, 11},   {"ID", FieldType::Text, 19}}};
    return kTable;
}

std::string ArchiveDatabasePath(const core::AppContext& ctx) { return ctx.BigExamsPath + "\\BibExams\\bigexams.mdb"; }
std::string BookDatabasePath(const core::AppContext& ctx) { return ctx.AppPath + "\\book.mdb"; }

std::vector<std::string> ArchiveRowOf(const examstore::ExamStore& st, const examstore::ExamRecord& e,
                                      std::span<const std::string> examCaptions,
                                      std::span<const std::string> projectionCaptions, bool historyNumberAsSecondName) {
    using examstore::UpperTrimOrQuery;
    // Numbers outside 0 to 99 and 0 to 9 end the export. A number within range but past the end of
    // its caption list is accepted and gives an empty caption.
    if (e.organNumber < 0 || e.organNumber > 99 || e.projectionNumber < 0 || e.projectionNumber > 9)
        throw ExportFailure("examination " + std::to_string(e.organNumber) + ", projection " +
                            std::to_string(e.projectionNumber) + " of " + e.ExamId + " has no caption");
    const auto caption = [](std::span<const std::string> list, std::int32_t i) {
        return static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string();
    };
    // Sex, result and the blank ArcLabel are fixed texts and go in as they stand. Sex 1 is "F", 2
    // is "M" and any other value "O".
    return {
        UpperTrimOrQuery(e.imageNumber),
        UpperTrimOrQuery(FixedText(caption(examCaptions, e.organNumber), 30)),
        UpperTrimOrQuery(FixedText(caption(projectionCaptions, e.projectionNumber), 15)),
        UpperTrimOrQuery(SlashDate(e.xrayDate)),
        UpperTrimOrQuery(e.surname),
        UpperTrimOrQuery(e.firstName),
        UpperTrimOrQuery(historyNumberAsSecondName ? e.historyNumber : e.secondName),
        UpperTrimOrQuery(e.birthYear + "/" + e.birthMonth + "/" + e.birthDay),
        e.sex == 1 ? "F" : e.sex == 2 ? "M" : "O",
        UpperTrimOrQuery(std::to_string(e.contingent)),
        UpperTrimOrQuery(FixedText(e.occupation, 20)),
        UpperTrimOrQuery(Entry(st.DepInList, st.DepInCount, e.referringCode)),
        UpperTrimOrQuery(e.department),
        UpperTrimOrQuery(Entry(st.DiagList, st.DiagCount, e.supposedDiagCode)),
        ResultName(e.analysisResult),
        UpperTrimOrQuery(Entry(st.DepOutList, st.DepOutCount, e.referredToCode)),
        UpperTrimOrQuery(Entry(st.DiagList, st.DiagCount, e.finalDiagCode)),
        UpperTrimOrQuery(SlashDate(e.diagDate)),
        UpperTrimOrQuery(FixedText(Entry(st.PhysList, st.PhysCount, e.physicianCode), 15)),
        " ",
        UpperTrimOrQuery(e.ExamId),
    };
}

// The context and the store of `book` must be set; the message box and the progress window may be
// null.
bool CreateDatabaseForExport(const ExamBookSource& book, bool historyNumberAsSecondName, const std::string& path) {
    const core::AppContext& ctx = *book.ctx;
    const examstore::ExamStore& st = *book.store;
    const std::string sourcePath = ArchiveDatabasePath(ctx);
    // Only whether it is there: a test that opens the file would fail while the archive
    // writer holds its write lock.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(platform::ResolvePath(sourcePath), ec)) {
        if (ctx.messages) ctx.messages->Show("Common database not exist!", "", platform::ui::MsgIcon::Warning);
        return false;
    }
    platform::db::Database source;
    if (!source.Open(sourcePath)) throw ExportFailure("cannot open the archive database: " + source.Error());

    const std::filesystem::path target = platform::ResolvePath(path);
    // Declared before `copy`, so on the way out it is destroyed after it, and the file is removed
    // once that object is gone.
    TempCopy temp;
    // The temporary file lies in the target's own folder because a rename replaces a file in one
    // step only within one file system.
    const int fd = platform::CreateTempBeside(target, temp.path);
    if (fd < 0) throw ExportFailure("cannot create a file beside " + path);
    ::close(fd);
    std::remove(temp.path.c_str());  // the engine makes the file itself
    BackupInto(source.Handle(), temp.path);
    source.Close();

    platform::db::Database copy;
    if (!copy.Open(temp.path)) throw ExportFailure("cannot open the copy: " + copy.Error());
    const platform::db::TableDef& table = ExaminationArchivesTable();
    // Names and question marks are built from the same field list, so their numbers agree. The
    // table must already be in the copied database, for nothing here creates it.
    std::string sql = "INSERT INTO " + platform::db::QuoteName(table.name) + " (";
    std::string marks;
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        sql += (i ? ", " : "") + platform::db::QuoteName(table.fields[i].name);
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";

    // The destructor closes the progress window on an exception as well, for instance when
    // ArchiveRowOf refuses an examination.
    struct Progress {
        ExportProgress* p;
        ~Progress() {
            if (p) p->Close();
        }
    } progress{book.progress};
    // The upper end is the last index, since SetValue gets the index: 50 examinations run from 0
    // to 49.
    if (progress.p) progress.p->Open("Phase: Add records...", st.ExamCount - 1);

    std::string failure;
    const bool added = copy.Transaction([&] {
        // Prepared once with placeholder values, one per field, and then bound anew for each
        // examination.
        platform::db::Statement insert(copy.Handle(), sql, std::vector<platform::db::Value>(table.fields.size()));
        if (!insert.Ok()) return failure = insert.Error(), false;
        std::vector<platform::db::Value> row(table.fields.size());
        for (std::int32_t i = 0; i < st.ExamCount; ++i) {
            auto values = ArchiveRowOf(st, st.ExamList[static_cast<std::size_t>(i)], book.examCaptions,
                                       book.projectionCaptions, historyNumberAsSecondName);
            for (std::size_t f = 0; f < values.size(); ++f) row[f] = std::move(values[f]);
            // The comma expression stores the error text and returns false, which makes the
            // transaction report failure.
            if (!insert.Rebind(row) || insert.Step() != SQLITE_DONE) return failure = insert.Error(), false;
            if (progress.p) progress.p->SetValue(i);
        }
        return true;
    });
    // An empty `failure` means that no insert complained, so the database's own error is shown.
    if (!added) throw ExportFailure("cannot add the examinations: " + (failure.empty() ? copy.Error() : failure));
    // SQLite answers with a single row "ok" when it finds nothing wrong, otherwise with
    // descriptions of the damage.
    platform::db::Recordset check = copy.OpenSql("PRAGMA quick_check");
    if (!check.IsOpen() || platform::db::TextOf(check.Field(0)) != "ok")
        throw ExportFailure("the copy does not check: " + copy.Error());
    copy.Close();
    if (std::rename(temp.path.c_str(), target.c_str()) != 0) throw ExportFailure("cannot replace " + path);
    // Set only after the rename succeeded; when it fails the destructor still removes the
    // temporary file.
    temp.kept = true;
    // The rename changed an entry of the folder, so it is the folder that is synced.
    platform::SyncFolderOf(target);
    return true;
}

}  // namespace printing
