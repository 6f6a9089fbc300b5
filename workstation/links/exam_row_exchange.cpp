/*
 * Carries examination rows between consoles as small files in the shared Temp folder. The sender
 * encodes a row once into a staging file and copies it out under one name per receiving console.
 * The receiver's tick searches for its own names, checks each file's name and content against each
 * other, deletes the file and only then adds the row. Files that fail a check are put aside, while
 * unreadable ones stay for a later tick.
 */
#include "workstation/links/exam_row_exchange.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/links/station_files.h"

namespace links {

namespace {

// Holds the flag for one scope, so every return from the tick clears it, an exception included. It
// keeps a reference, so the flag must outlive it.
struct Running {
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    bool& flag_;
};

}  // namespace

int ПослатьСообщениеВрачу(const core::AppContext& ctx, const core::StationSettings& s, const ExamListRow& row) {
    if (s.ConsoleCur != 1) return 0;
    const std::string examId = core::TrimAtControl(row.text[11]);
    // The id becomes part of the staging name and of each copy's name, so it is checked before any
    // path is built.
    if (!ExamIdUsable(examId)) {
        core::LogError(ctx, "exam row not sent: unusable ExamId", examId);
        return 0;
    }
    const std::string staging = ctx.AppPath + "\\Temp\\Add" + examId + ".tmp";
    if (!platform::WriteFileAtomic(staging, EncodeExamListRow(row, ctx.codePage))) {
        core::LogError(ctx, "exam row not staged", staging);
        return 0;
    }
    int copies = 0;
    // Numbering starts at 2 because console 1 is the sender: ConsoleNum 4 gives copies for 02, 03
    // and 04, ConsoleNum 1 gives none. A failed copy is logged and the remaining consoles still
    // get theirs.
    for (int nn = 2; nn <= s.ConsoleNum; ++nn) {
        // CopyFileTo writes beside the target under a hidden name and renames it: a console
        // never reads half of a row.
        if (platform::CopyFileTo(staging, ctx.WorkPath + "\\Temp\\" + ExamRowFileName(nn, examId), false))
            ++copies;
        else
            core::LogError(ctx, "exam row not copied", ExamRowFileName(nn, examId));
    }
    return copies;
}

ReceiveTick ExamRowReceiver::Tick(const core::AppContext& ctx, const core::StationSettings& s, ExamRowList& list,
                                  const std::string& notDescribedText) {
    ReceiveTick t;
    // Must come before the guard is built: a guard in the nested tick would clear the flag on
    // leaving while the outer tick still runs.
    if (running_) return t;
    Running running(running_);
    const std::string folder = ctx.WorkPath + "\\Temp\\";
    std::vector<platform::FindEntry> found = platform::FindFiles(folder + ExamRowFilePattern(s.ConsoleCur));
    std::erase_if(found, [](const platform::FindEntry& e) { return e.attributes & 16; });
    if (found.empty()) return t;
    // Oldest examinations first: the ExamId begins with its date and time.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // Cut only after sorting, so the files left for later ticks are the last in name order.
    if (found.size() > std::size_t(kFilesPerTick)) found.resize(std::size_t(kFilesPerTick));

    // The folder is looked up once; the names found are its files' own spelling.
    const std::string resolved = platform::ResolvePath(folder).string() + "/";
    std::unordered_set<std::string> listed = list.ListedExamIds();
    const std::string notDescribed = core::TrimAtControl(notDescribedText);
    for (const platform::FindEntry& e : found) {
        const std::string name = core::CutAtControl(e.name);
        const std::string path = resolved + name;
        const std::optional<std::string> idOfName = ExamIdOfRowFileName(name, s.ConsoleCur);
        if (!idOfName) {
            t.damaged += PutAsideDamaged(ctx, path, "exam row file wrongly named");
            continue;
        }
        const std::optional<std::string> bytes = ReadAtMost(path, kExamListRowSize);
        if (!bytes) continue;  // being written or held: a later tick takes it
        const std::optional<ExamListRow> row = DecodeExamListRow(*bytes, ctx.codePage);
        if (!row) {
            t.damaged += PutAsideDamaged(ctx, path, "exam row file too short");
            continue;
        }
        const std::string examId = core::TrimAtControl(row->text[11]);
        // The row's own id must equal the one in the file name, letter case included.
        if (examId != *idOfName) {
            t.damaged += PutAsideDamaged(ctx, path, "exam row file names another examination");
            continue;
        }
        if (!platform::DeleteFile(path)) core::DeleteFileForce(path);
        ++t.taken;
        // The insert catches examinations already listed and a second file for the same id within
        // this tick. Such a file is already deleted and counts as taken, not added.
        if (!listed.insert(examId).second) continue;
        std::array<std::string, kCarriedColumns + 1> text;
        for (int c = 0; c < kCarriedColumns; ++c) text[std::size_t(c)] = core::TrimAtControl(row->text[std::size_t(c)]);
        // The id equals the checked 19-character one, so this starts at its fourth character and
        // cannot run out of range.
        text[13] = examId.substr(examId.size() - 16);
        // Without the test for empty, a blank column 10 would equal a blank text and turn the row
        // red.
        list.AddRow(row->icon, text, !notDescribed.empty() && text[10] == notDescribed);
        ++t.added;
    }
    if (t.taken > 0) {
        list.ReloadAfterRows();
        t.reloaded = true;
    }
    return t;
}

}  // namespace links
