/*
 * Carries an archiving commit to its end, or takes it back, after the commit journal has been
 * written. The journal's step selects the path: a commit that had not ended is rolled back from
 * the saved old list, a disc being returned is put back into the examination list, and an ended
 * one is finished and its work files deleted. SettleInterruptedCommit makes that choice at program
 * start, while DeleteIfDiscSafe guards the deletion with a check of the image and the burning
 * settings. The paths share the working list, its old copy, the archive index with its database,
 * and the image folders. The journal is changed or removed around each irreversible stage, so the
 * order of the calls is what lets a killed run be resumed.
 */
#include "archivewriter/archiving/run_commit.h"

#include <algorithm>

#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/common/writer_messages.h"
#include "archivewriter/selection/archive_database.h"
#include "archivewriter/selection/archive_table_definition.h"
#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/disc_image_build.h"
#include "archivewriter/selection/exam_file_copies.h"
#include "archivewriter/selection/exam_table_file.h"
#include "archivewriter/selection/working_data_after_archiving.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/match_keys.h"
#include "workstation/examstore/store_paths.h"

namespace archivewriter {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Cuts spaces and NUL bytes off the end only; leading spaces stay. Identifiers from fixed-width
// records need this before they can equal those of the journal.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// TempDrive comes first and is there even when it is the only root; the second image counts only
// for UseDualTempDrive exactly 1.
std::vector<std::string> Roots(const WriterSettings& s) {
    std::vector<std::string> roots{s.TempDrive};
    if (s.UseDualTempDrive == 1) roots.push_back(s.SecondaryTempDrive);
    return roots;
}

std::string ListPath(const core::AppContext& ctx) { return ctx.WorkPath + "\\Exams\\exams.dat"; }
std::string OldListPath(const core::AppContext& ctx) { return ctx.WorkPath + "\\Exams\\examsold.dat"; }

std::string Text(const core::AppContext& ctx, const char* key, const char* def) {
    return LangTextSaveArchival(ctx, "Messages", key, def, "Form_Arh");
}

// The examinations the image's own list names, "" for a list that does not read.
std::optional<std::vector<std::string>> ImageListIds(const core::AppContext& ctx, const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() < examstore::kExamListHeaderSize) return std::nullopt;
    // The count is the first two bytes, low byte first: 2C 01 gives 0x012C, 300 examinations. The
    // casts to an unsigned byte keep values above 7F from turning negative.
    const std::size_t count = std::uint16_t(std::uint8_t((*bytes)[0]) | (std::uint8_t((*bytes)[1]) << 8));
    // Tested before the records are cut out, so a truncated list gives nullopt and not a shorter
    // list. Bytes after the last counted record are ignored.
    if (bytes->size() < examstore::kExamListHeaderSize + count * examstore::kExamRecordSize) return std::nullopt;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < count; ++i) {
        const auto r = examstore::ExamRecordFromBytes(
            std::string_view(*bytes).substr(examstore::kExamListHeaderSize + i * examstore::kExamRecordSize,
                                            examstore::kExamRecordSize),
            ctx.codePage);
        ids.push_back(Trimmed(r.ExamId));
    }
    return ids;
}

// A copy of a work file on the image: the same bytes, or for an image reduced on its way a
// file within the reduced size.
bool SameFile(const std::string& source, const std::string& copy, bool mayBeReduced) {
    const auto a = platform::FileSize(source), b = platform::FileSize(copy);
    if (!a || !b || platform::IsFolder(copy)) return false;
    // A different size passes only for a kind of file that may be reduced, and then only above
    // zero and up to the limit. Equal sizes go on to the comparison of the contents.
    if (*a != *b) return mayBeReduced && *b > 0 && *b <= selection::kMaxReducedImageBytes;
    return ReadWholeFile(source) == ReadWholeFile(copy);
}

bool IsWriteTemporary(std::string_view name) {
    // Both marks are required: ".exams.dat.~1" matches, "exams.dat.~1" does not, as it lacks the
    // leading dot. The length test comes first, so an empty name is never indexed.
    return name.size() > 2 && name[0] == '.' && name.find(".~") != std::string_view::npos;
}

void TemporariesBelow(const std::string& folder, int levels, std::vector<std::string>& found) {
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\*")) {
        if (e.name == "." || e.name == "..") continue;
        const std::string path = folder + "\\" + e.name;
        if (!(e.attributes & platform::kAttrDirectory)) {
            if (IsWriteTemporary(e.name)) found.push_back(path);
        } else if (levels > 0) {
            // The depth falls by one per folder. Starting with 3, files in root\A\B\C are still
            // examined, but a folder inside C is not entered.
            TemporariesBelow(path, levels - 1, found);
        }
    }
}

}  // namespace

std::vector<std::string> TemporariesInImage(const WriterSettings& s) {
    std::vector<std::string> found;
    for (const std::string& root : Roots(s)) TemporariesBelow(root, 3, found);
    return found;
}

// Only the value 1 switches burning on; a missing key reads as 0, which is off.
bool BurningOn(const core::AppContext& ctx) { return core::IniGetInt(ctx, "Archive", "UseBurn", 0) == 1; }
bool BurnByHand(const core::AppContext& ctx) { return core::IniGetInt(ctx, "Archive", "BurnByHand", 0) == 1; }

// An empty result means that the image may stand in for the work files; DeleteIfDiscSafe deletes
// nothing otherwise. The paths of the bad files are returned, temporaries first, so the caller can
// name the first one.
std::vector<std::string> ImageTreeProblems(const core::AppContext& ctx, const WriterSettings& s,
                                           const std::vector<std::string>& examIds) {
    std::vector<std::string> problems = TemporariesInImage(s);
    const std::string list = s.TempDrive + "\\Exams\\exams.dat";
    const auto ids = ImageListIds(ctx, list);
    // The comparison covers number and order as well: a list with B, A fails against A, B. Only
    // the image on TempDrive has its list checked here, while the files below are checked on every
    // root.
    if (!ids || *ids != examIds) problems.push_back(list);
    // Only the .ixo files may be smaller on the image than in the work folder; the other two kinds
    // must have the same size.
    static constexpr struct {
        const char* folder;
        const char* prefix;
        const char* suffix;
        bool mayBeReduced;
    } kFiles[] = {{"IXO", "", ".ixo", true}, {"BMP", "m", ".bmp", false}, {"RTF", "", ".rtf", false}};
    for (const std::string& id : examIds)
        for (const auto& f : kFiles) {
            const std::string source = examstore::ExamFilePath(ctx.WorkPath + "\\" + f.folder, id, f.prefix, f.suffix);
            // An examination need not have all three files. What the work folder does not hold
            // cannot be lost by the deletion, so its absence from the image is no problem.
            if (source.empty() || !platform::PathExists(source)) continue;
            for (const std::string& root : Roots(s)) {
                const std::string copy = examstore::ExamFilePath(root + "\\" + f.folder, id, f.prefix, f.suffix);
                if (!SameFile(source, copy, f.mayBeReduced)) problems.push_back(copy);
            }
        }
    return problems;
}

namespace {

std::vector<std::string> DeleteWorkFilesOf(const core::AppContext& ctx, const WriterSettings& s,
                                           const CommitJournal& j, selection::ArchiveProgress* progress) {
    selection::DeleteArchivedCall call;
    call.ctx = &ctx;
    call.writer = &s;
    call.examIds = j.examIds;
    // Read from the settings at each call, so a deletion retried at a later start follows the
    // value in force then.
    call.incBackupAfterArc = core::IniGetInt(ctx, "Archive", "IncBackupAfterArc", 0);
    call.progress = progress;
    return selection::УдалениеСтарыхДанных(call);
}

// The discs parked by later commits: each tried again, its journal gone once nothing stays.
std::vector<std::string> RetryParkedDeletions(const core::AppContext& ctx, const WriterSettings& s) {
    std::vector<std::string> stayed;
    for (const std::string& path : ParkedJournalPaths(ctx)) {
        const auto j = ReadJournalFile(path);
        if (!j) continue;  // not whole: kept as it is for the service engineer
        const std::vector<std::string> left = DeleteWorkFilesOf(ctx, s, *j, nullptr);
        // The parked journal is the only record here of what is still to be deleted, so it goes
        // only when no file stayed; otherwise the next start reads it again.
        if (left.empty()) core::DeleteFileForce(path);
        stayed.insert(stayed.end(), left.begin(), left.end());
    }
    return stayed;
}

}  // namespace

// Deletes the work files and records the outcome in the journal, in j as well as on disk. The
// journal is removed only if the finish of the run is already behind it; otherwise a later step
// has to remain for SettleInterruptedCommit.
std::vector<std::string> DeleteArchivedWorkFiles(const core::AppContext& ctx, const WriterSettings& s,
                                                 CommitJournal& j, selection::ArchiveProgress* progress) {
    const std::vector<std::string> stayed = DeleteWorkFilesOf(ctx, s, j, progress);
    if (!stayed.empty()) {
        // The disc is safe: the files that stayed are tried again at every start.
        j.step = CommitStep::FilesLeft;
        WriteCommitJournal(ctx, j);
    } else if (j.step == CommitStep::DeletionPending || j.step == CommitStep::FilesLeft) {
        // These two steps are reached after FinishCommittedRunFiles in the settling at start, so
        // nothing remains to be done for the disc and the journal can go.
        RemoveCommitJournal(ctx);
    } else {
        // The finish may still be outstanding here. If the program is killed now, the next start
        // finds FilesDeleted, makes the finish and skips the deletion.
        j.step = CommitStep::FilesDeleted;
        WriteCommitJournal(ctx, j);
    }
    return stayed;
}

void TellFilesNotDeleted(const core::AppContext& ctx, const std::vector<std::string>& stayed) {
    if (stayed.empty()) return;
    constexpr std::size_t kNamed = 10;
    std::string names;
    // At most ten paths are named: with 12 files the message shows ten lines and then an ellipsis.
    for (std::size_t i = 0; i < stayed.size() && i < kNamed; ++i) names += "\n" + stayed[i];
    if (stayed.size() > kNamed) names += "\n…";
    ShowWriterMessage(ctx,
                      Text(ctx, "FilesNotDeleted",
                           "These archived files could not be deleted from the work folder; the next start of "
                           "the archive writer tries again:") +
                          names,
                      MsgIcon::Warning);
}

// May run twice for the same commit, as it does when a start finds FilesLeft. It must not run
// before the commit has ended, because it deletes the old list that RollBackCommit restores from.
void FinishCommittedRunFiles(const core::AppContext& ctx, const WriterSettings& s) {
    for (const std::string& root : Roots(s)) {
        const std::string date = root + "\\Exams\\date.dat";
        core::DeleteFileForce(date);
        WriteDateFile(ctx, date);
    }
    core::DeleteFileForce(OldListPath(ctx));
    selection::СохранитьКопиюФайлаСнимков(ctx, s);
}

namespace {

// The rows of the journal's disc out of the database: its label on one of its examinations
// (an earlier disc may share a label made in the same minutes, never an examination). The
// ids go in pieces, each one scan of a table that has no index.
bool DeleteDiscRows(const std::string& path, const CommitJournal& j) {
    if (selection::PathAbsent(path) || j.examIds.empty()) return true;
    platform::db::Database db;
    if (!db.Open(path)) return false;
    // Label and identifiers go through the same normalising function, and the label is first cut
    // to the stored length, so that they can equal the values in the table.
    const std::string label = examstore::UpperTrimOrQuery(j.label.substr(0, selection::kDiscLabelLength));
    const std::string head = "DELETE FROM " + platform::db::QuoteName(std::string(selection::kArchiveTableName)) +
                             " WHERE ArcLabel = ? AND ID IN (";
    constexpr std::size_t kPiece = 500;
    return db.Transaction([&] {
        // 1200 identifiers make three statements of 500, 500 and 200, all within one transaction.
        for (std::size_t at = 0; at < j.examIds.size(); at += kPiece) {
            std::vector<platform::db::Value> params{label};
            std::string sql = head;
            for (std::size_t i = at; i < std::min(at + kPiece, j.examIds.size()); ++i) {
                // One placeholder per identifier, in the order of the parameters; the label was
                // put in first because its placeholder stands first in the statement.
                sql += i == at ? "?" : ", ?";
                params.emplace_back(examstore::UpperTrimOrQuery(j.examIds[i]));
            }
            if (!db.Execute(sql + ")", params)) return false;
        }
        return true;
    });
}

}  // namespace

// Takes the disc's entries out of the index and its database again. False means that the index
// could not be read or written, that entries past the old count belong to another disc, or,
// without an index file, that the rows could not be deleted.
bool IndexBackToOldCount(const core::AppContext& ctx, const CommitJournal& j) {
    const selection::ArchiveIndexPaths paths = selection::ArchiveIndexPathsOf(ctx.BigExamsPath);
    // Without the index file the append only added the disc's rows to the database.
    if (core::IniGetInt(ctx, "Archive", "NoUseDatFile", 0) != 0) return DeleteDiscRows(paths.database, j);
    selection::ArchiveIndexRows rows;
    const selection::IndexRead read = selection::ReadArchiveIndex(paths.index, rows);
    if (read == selection::IndexRead::Missing) return true;
    if (read != selection::IndexRead::Ok) return false;
    // A negative old count is treated as an empty index, since it is used as a size below.
    const std::int32_t keep = std::max<std::int32_t>(0, j.oldIndexCount);
    selection::ArchiveDatabaseCall db;
    db.path = paths.database;
    db.langCode = ctx.LangCode;
    db.codePage = ctx.codePage;
    db.messages = ctx.messages;
    if (rows.Count() > keep) {
        std::string label = j.label.substr(0, selection::kDiscLabelLength);
        // Stored labels have a fixed width, so a shorter label is padded with spaces before the
        // comparison.
        label.resize(selection::kDiscLabelLength, ' ');
        // All surplus entries are checked before the first change. With an old count of 40 and 43
        // entries, records 40, 41 and 42 must carry this label; one that differs leaves the whole
        // index as it was.
        for (std::int32_t i = keep; i < rows.Count(); ++i)
            if (selection::StoredDiscLabel(rows.Record(i)) != label) return false;  // not this disc's: left alone
        rows.records.resize(std::size_t(keep) * selection::kArchiveIndexRecordSize);
        // The names may be fewer than the records, so they are only ever cut, never extended with
        // empty ones.
        if (rows.organNames.size() > std::size_t(keep)) rows.organNames.resize(std::size_t(keep));
        rows.header.count = keep;
        if (selection::WriteArchiveIndex(paths, rows) != selection::IndexWrite::Ok) return false;
    } else if (rows.Count() < keep || selection::PathAbsent(db.path) || selection::CountArchiveDatabase(db) == keep) {
        return true;  // the index never held the disc, and the database agrees with it
    }
    // The disc's rows go first: a roll back killed after the index was cut finds its
    // database here, and a database that then agrees with the index needs no rebuild.
    DeleteDiscRows(paths.database, j);
    // The row count decides, not the result of the deletion: a database that still differs from
    // the index is rebuilt from the kept rows.
    if (selection::PathAbsent(db.path) || selection::CountArchiveDatabase(db) != keep)
        selection::RebuildArchiveDatabase(db, rows, keep);
    return true;
}

// Restores the list first and removes the journal last. If it is killed in between, the next pass
// finds the list equal to oldListHash, skips the restore and so no longer needs the old copy,
// which may already be gone.
RollBack RollBackCommit(const core::AppContext& ctx, const WriterSettings& s, const CommitJournal& j) {
    const std::string now = FileContentHash(ListPath(ctx));
    // A commit that keeps no examination removes the list it wrote.
    const bool noListLeft = j.newListHash == ContentHash(ArchiveExamListBytes({}, 0, ctx.codePage));
    if (now != j.oldListHash) {
        const bool newList = now == j.newListHash || (noListLeft && now == "none");
        const auto old = ReadWholeFile(OldListPath(ctx));
        // The list is overwritten only if it is the one this commit wrote and the old copy still
        // has the recorded hash. Any other content is somebody's later change, and ListForeign is
        // returned with nothing touched.
        if (!newList || !old || ContentHash(*old) != j.oldListHash) return RollBack::ListForeign;
        // A read-only or hidden attribute could block the replacement, so it is cleared first.
        if (platform::PathExists(ListPath(ctx))) platform::SetAttributes(ListPath(ctx), platform::kAttrNormal);
        if (!platform::WriteFileAtomic(ListPath(ctx), *old)) return RollBack::ListForeign;
    }
    IndexBackToOldCount(ctx, j);
    selection::ОчисткаКаталогов(s);
    core::DeleteFileForce(OldListPath(ctx));
    RemoveCommitJournal(ctx);
    return RollBack::Done;
}

namespace {

// Low byte first: 2C 01 00 00 gives 300. The caller must make sure that four bytes exist from at
// onwards.
std::uint32_t Le32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

// The inverse of Le32: 300 is stored as 2C 01 00 00. It overwrites in place, so the string must
// already reach that far.
void PutLe32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// The records of a list file by their identifiers, in file order; nullopt when it does not
// read whole.
std::optional<std::vector<std::pair<std::string, std::string_view>>> ListRecords(const core::AppContext& ctx,
                                                                                std::string_view bytes) {
    if (bytes.size() < examstore::kExamListHeaderSize) return std::nullopt;
    const std::size_t count = Le32(bytes, 0);
    if (bytes.size() < examstore::kExamListHeaderSize + count * examstore::kExamRecordSize) return std::nullopt;
    // The views point into the caller's bytes, which must outlive the result and stay unchanged.
    std::vector<std::pair<std::string, std::string_view>> records;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view r =
            bytes.substr(examstore::kExamListHeaderSize + i * examstore::kExamRecordSize, examstore::kExamRecordSize);
        records.emplace_back(Trimmed(examstore::ExamRecordFromBytes(r, ctx.codePage).ExamId), r);
    }
    return records;
}

// The working list with the disc's records after its own (those it does not hold yet: a
// second pass after a kill adds nothing), the header's count and sum made anew.
std::optional<std::string> ListWithDiscReturned(const core::AppContext& ctx, const WriterSettings& s,
                                                const CommitJournal& j) {
    const std::string none = ArchiveExamListBytes({}, 0, ctx.codePage);
    // No working list counts as an empty one, because a commit that kept no examination removes
    // the file. A list that exists but cannot be read ends in nullopt instead.
    const auto work = platform::PathExists(ListPath(ctx)) ? ReadWholeFile(ListPath(ctx)) : std::optional(none);
    const auto disc = ReadWholeFile(s.TempDrive + "\\Exams\\exams.dat");
    if (!work || !disc) return std::nullopt;
    const auto kept = ListRecords(ctx, *work), onDisc = ListRecords(ctx, *disc);
    if (!kept || !onDisc) return std::nullopt;
    // The header of the working list is carried over; only its first eight bytes, count and sum,
    // are replaced at the end.
    std::string bytes = work->substr(0, examstore::kExamListHeaderSize);
    std::string records;
    for (const auto& r : *kept) records += r.second;
    std::size_t count = kept->size();
    for (const std::string& id : j.examIds) {
        const auto held = [&](const auto& list) {
            return std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.first == id; });
        };
        // With A, B in the working list and B, C in the journal, B is skipped and C appended: the
        // result is A, B, C with count 3.
        if (held(*kept) != kept->end()) continue;
        const auto found = held(*onDisc);
        if (found == onDisc->end()) return std::nullopt;  // nothing to put back: the disc stays pending
        records += found->second;
        ++count;
    }
    bytes += records;
    PutLe32(bytes, 0, std::uint32_t(count));
    // The sum covers the records alone, so it can be made only after the last one has been
    // appended.
    PutLe32(bytes, 4, std::uint32_t(ExamListChecksum(records)));
    return bytes;
}

}  // namespace

// Puts the examinations of an unburned disc back into the working list and takes the disc out of
// the index. False leaves the journal in place, and once Returning is written the next start
// repeats the whole return.
bool ReturnPendingDisc(const core::AppContext& ctx, const WriterSettings& s, CommitJournal& j) {
    j.step = CommitStep::Returning;
    if (!WriteCommitJournal(ctx, j)) return false;
    const auto list = ListWithDiscReturned(ctx, s, j);
    if (!list) return false;
    if (platform::PathExists(ListPath(ctx))) platform::SetAttributes(ListPath(ctx), platform::kAttrNormal);
    // The list is written before the index is cut, so the examinations are never absent from both.
    // A kill between the two is harmless to the list, since the next pass adds no record twice.
    if (!platform::WriteFileAtomic(ListPath(ctx), *list)) return false;
    if (!IndexBackToOldCount(ctx, j)) return false;
    selection::СохранитьКопиюФайлаСнимков(ctx, s);
    LogArcHistory(ctx, s, "Create Achiv " + j.label + " not burned: its examinations are back in the list");
    RemoveCommitJournal(ctx);
    return true;
}

void TellDiscNotReturned(const core::AppContext& ctx, const std::string& label) {
    ShowWriterMessage(ctx,
                      Text(ctx, "PendingDiscNotReturned",
                           "The examinations of the disc that was not burned could not be put back into the "
                           "examination list; nothing was deleted. Burn the disc, or call the service engineer. "
                           "Disc:") +
                          " " + label,
                      MsgIcon::Critical);
}

// Parked deletions come first and do not depend on the current journal, which may be absent. After
// that exactly one path is taken for the step found.
void SettleInterruptedCommit(const core::AppContext& ctx, const WriterSettings& s) {
    TellFilesNotDeleted(ctx, RetryParkedDeletions(ctx, s));
    auto j = ReadCommitJournal(ctx);
    if (!j) return;
    const std::string history = "Create Achiv " + j->label;
    // The comparison relies on the order of the CommitStep values: those below Ended mean that the
    // commit itself was not completed.
    if (j->step < CommitStep::Ended) {
        if (RollBackCommit(ctx, s, *j) == RollBack::Done) {
            LogArcHistory(ctx, s, history + " isn't success. Rolled back at the next start");
            ShowWriterMessage(ctx,
                              Text(ctx, "CommitRolledBack",
                                   "The last archiving was interrupted. Its examinations are back in the "
                                   "examination list; the index of all archives and the disc image are as "
                                   "before it.") + " " + j->label,
                              MsgIcon::Warning);
        } else {
            LogArcHistory(ctx, s, history + " isn't success. The examination list was changed: nothing restored");
            ShowWriterMessage(ctx,
                              Text(ctx, "CommitListForeign",
                                   "The last archiving was interrupted, and the examination list has been changed "
                                   "since. Nothing was restored and no file was deleted; call the service "
                                   "engineer.") + " " + j->label,
                              MsgIcon::Critical);
            // The journal goes even though nothing was restored, so later starts do not meet this
            // commit again; the history entry and the message are what remains.
            RemoveCommitJournal(ctx);
        }
        return;
    }
    if (j->step == CommitStep::Returning) {
        // On failure the journal stays, and the return is tried again at the next start.
        if (!ReturnPendingDisc(ctx, s, *j)) TellDiscNotReturned(ctx, j->label);
        return;
    }
    if (j->step == CommitStep::FilesLeft) {
        // A run killed before its finish left this step as well: the finish is made again.
        FinishCommittedRunFiles(ctx, s);
        TellFilesNotDeleted(ctx, DeleteArchivedWorkFiles(ctx, s, *j, nullptr));
        return;
    }
    if (j->step == CommitStep::Ended || j->step == CommitStep::FilesDeleted) {
        FinishCommittedRunFiles(ctx, s);
        LogArcHistory(ctx, s, history + " is success (finished at the next start)");
        // The files are already gone, so with the finish made there is nothing left to ask or
        // check.
        if (j->step == CommitStep::FilesDeleted) {
            RemoveCommitJournal(ctx);
            return;
        }
        // Written after the finish, so that later starts do not repeat it and a complete deletion
        // may remove the journal. A disc still waiting keeps this step and comes straight to the
        // call below.
        j->step = CommitStep::DeletionPending;
        WriteCommitJournal(ctx, *j);
    }
    DeleteIfDiscSafe(ctx, s, *j, nullptr);
}

// Without burning, a good image is enough to delete. With burning by the tool the call only
// reports that it waits; with burning by hand the image is checked and then the operator must
// confirm. Every result except Deleted leaves files and journal as they were.
DiscSafety DeleteIfDiscSafe(const core::AppContext& ctx, const WriterSettings& s, CommitJournal& j,
                            selection::ArchiveProgress* progress, std::vector<std::string>* stayed) {
    const bool burning = BurningOn(ctx), byHand = BurnByHand(ctx);
    // With the burning tool the files wait for its verified burn of this image.
    if (burning && !byHand) return DiscSafety::WaitingForBurn;
    // Checked before the question, so the operator is not asked to confirm a disc whose image is
    // bad.
    const std::vector<std::string> problems = ImageTreeProblems(ctx, s, j.examIds);
    if (!problems.empty()) {
        LogArcHistory(ctx, s, "Create Achiv " + j.label + " image check failed, files kept: " + problems.front());
        ShowWriterMessage(ctx,
                          Text(ctx, "ImageCheckFailed",
                               "The disc image does not match the work folder: no examination's files were "
                               "deleted. First file:") + " " + problems.front(),
                          MsgIcon::Critical);
        return DiscSafety::ImageBad;
    }
    if (burning && byHand &&
        ShowWriterMessage(ctx,
                          Text(ctx, "BurnedByHand",
                               "Was the disc image written onto the disc with this label? Yes deletes the "
                               "archived examinations' files from the work folder.") + " " + j.label,
                          MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return DiscSafety::WaitingForBurn;
    std::vector<std::string> left = DeleteArchivedWorkFiles(ctx, s, j, progress);
    // A caller that passes stayed receives the list and has to report it; without it the operator
    // is told here.
    if (stayed) *stayed = std::move(left);
    else TellFilesNotDeleted(ctx, left);
    return DiscSafety::Deleted;
}

// Returns the entry count and sets holds if the label is already in the index. An absent index
// gives -1, which keeps it apart from an existing one with 0 entries; in that case scanned is not
// filled.
std::optional<std::int32_t> IndexCountHoldingLabel(const core::AppContext& ctx, const std::string& label,
                                                   bool& holds, selection::IndexLabelScan* scanned) {
    const std::string path = selection::ArchiveIndexPathsOf(ctx.BigExamsPath).index;
    holds = false;
    if (selection::PathAbsent(path)) return -1;
    const selection::IndexLabelScan scan = selection::ScanArchiveIndexLabels(path, label);
    if (scanned) *scanned = scan;
    holds = scan.holdsLabel;
    // A label that was found always comes with a number, 0 if the count is unknown, so that
    // nullopt is left for an index without the label.
    if (holds) return scan.count.value_or(0);
    return scan.count;  // nullopt for an index that is not whole: the append refuses it
}

}  // namespace archivewriter
