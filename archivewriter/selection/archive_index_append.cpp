/*
 * Appends one disc's records to the archive index and then to the database. An Append object lives
 * for one call: Run lets Steps do the work in order, then names the failed safety copies. The
 * index is replaced before the database changes; a failure up to that point gives result -1, while
 * a failed database update leaves only warnings. Steps fills out_ and gives it away by move on
 * leaving.
 */
#include "archivewriter/selection/archive_index_append.h"

#include <exception>
#include <string_view>
#include <utility>

#include "archivewriter/selection/archive_database.h"
#include "archivewriter/selection/archive_database_update.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_logs.h"
#include "core/event_log.h"
#include "platform/sys/files.h"

namespace selection {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

class Append {
public:
    explicit Append(const ArchiveAppendCall& call) : call_(call), ctx_(*call.ctx), paths_(ArchiveIndexPathsOf(ctx_.BigExamsPath)) {}

    // One box names every safety copy the append could not make, whatever its outcome.
    ArchiveAppendResult Run() {
        ArchiveAppendResult r = Steps();
        if (!notMade_.empty()) {
            std::string text = call_.texts.safetyCopyNotMade;
            for (const std::string& copy : notMade_) text += "\n" + copy;
            Say(text, MsgIcon::Warning);
        }
        return r;
    }

private:
    ArchiveAppendResult Steps() {
        if (!MakeFolders()) return Failed();
        // The state before this append, for the engineer. No folder sync for the link: the
        // database's copy into the same folder syncs it, and so does the safety copy's link.
        // The copy it replaces is kept as the blocks of the new index.
        SpareIndexFile spare;
        if (platform::PathExists(paths_.index) &&
            !KeepIndexCopy(paths_.index, paths_.indexBeforeAppend, false,
                           call_.settings.noUseDatFile == 0 ? &spare : nullptr))
            CopyFailed(paths_.indexBeforeAppend);
        // Whole before the database changes.
        KeepDatabaseCopy(paths_.databaseBeforeAppend);
        // The bar has four steps: 1 is set before the records are built, 2 before the index is
        // written, 3 by UpdateArchiveDatabase; Finished puts it back to 0.
        Progress(4, 0);
        Busy(true);

        if (call_.settings.noUseDatFile != 0) {
            // Without the index file only the database records the disc.
            Progress(-1, 1);
            // A failure here does not end the run: built goes on as false, so the update writes
            // none of the partly built rows and warns instead.
            const bool built = AddDiscRecords();
            if (UpdateArchiveDatabase(call_, out_.rows, 0, built)) KeepDatabaseCopy(paths_.databaseSafety);
            return Finished();
        }

        try {
            if (!FindIndex()) return std::move(out_);
            // The old records are not read into memory: the label is looked for block by
            // block and the new index takes them file to file.
            if (ReadArchiveIndexHeader(paths_.index, out_.rows.header) != IndexRead::Ok) return Critical100555();
            // The rows held in memory start at this record number: with 120 records in the index,
            // the disc's first is number 120.
            out_.rows.first = out_.rows.header.count;
            // An earlier scan is used again only when it looked for this label and its stamp still
            // equals the file's; otherwise, or when it has no stamp, the index is scanned anew.
            const IndexLabelScan scan = call_.indexScanned && call_.indexScanned->label == call_.discLabel &&
                                                call_.indexScanned->stamp &&
                                                call_.indexScanned->stamp == IndexFileStampOf(paths_.index)
                                            ? *call_.indexScanned
                                            : ScanArchiveIndexLabels(paths_.index, call_.discLabel);
            // Adding the same disc twice would give its examinations double entries, so this ends
            // with -1 and a history entry but no box of its own.
            if (scan.holdsLabel) {
                History("Disc label " + call_.discLabel + " is in bigexams.dat already; nothing appended");
                return Failed();
            }
            // New records are numbered from the header's count, so a file holding another number
            // of records must not be extended.
            if (scan.count != out_.rows.header.count) return Critical100555();
            // Taken before the disc's records join the rows; the update compares the database's
            // count with it.
            const std::int32_t oldCount = out_.rows.Count();
            Progress(-1, 1);
            if (!AddDiscRecords()) return Critical100555();
            Progress(-1, 2);
            // Both failures return before the database is changed, so it gets no rows of a disc
            // the index lacks.
            switch (WriteArchiveIndex(paths_, out_.rows, &spare)) {
                case IndexWrite::TempFailed:
                    return Critical100555();
                case IndexWrite::ReplaceFailed:
                    Say(call_.texts.string1014, MsgIcon::Critical);
                    return Failed();
                case IndexWrite::Ok:
                    break;
            }
            // The rows go back to the caller with a header that counts the new records too: 125
            // after five were added to 120.
            out_.rows.header.count = out_.rows.Count();
            if (!KeepIndexCopy(paths_.index, paths_.indexSafety)) CopyFailed(paths_.indexSafety);
            // Nothing but this append writes the database.
            if (UpdateArchiveDatabase(call_, out_.rows, oldCount, true, CountArchiveDatabaseQuietly(paths_.database)))
                KeepDatabaseCopy(paths_.databaseSafety);
        } catch (const std::exception&) {
            return Critical100555();
        }
        return Finished();
    }

    bool MakeFolders() {
        return archivewriter::CreateFolderRepairing(ctx_, paths_.bibExams, false) >= 0 &&
               archivewriter::CreateFolderRepairing(ctx_, paths_.saveBibExams, false) >= 0;
    }

    bool FindIndex() {
        // The append goes on after a restored or newly created index. Of the two failures, only a
        // failed creation sets endProgram.
        switch (LocateArchiveIndex(paths_)) {
            case IndexLocated::Present:
                return true;
            case IndexLocated::RestoredFromTemp:
                Say(call_.texts.string1012, MsgIcon::Warning);
                return true;
            case IndexLocated::RestoredFromSafety:
                Say(call_.texts.string1013, MsgIcon::Warning);
                return true;
            case IndexLocated::Created:
                if (call_.writer->MessageOnlyCriticalError != 1) Say(call_.texts.string1011, MsgIcon::Warning);
                return true;
            case IndexLocated::CreateFailed:
                Say(ctx_.ErrorText + "1001" + ctx_.RebootText, MsgIcon::Critical);
                out_.endProgram = true;
                MarkFailed();
                return false;
            case IndexLocated::RestoreFailed:
                Say(ctx_.ErrorText + "100555" + ctx_.RebootText, MsgIcon::Critical);
                MarkFailed();
                return false;
        }
        return false;
    }

    // A safety copy that could not be made leaves the one before it; the run goes on, the
    // person is told at its end, and the engineer finds the failure in the error log and the
    // archive history.
    void KeepDatabaseCopy(const std::string& copy) {
        // No database yet means nothing to copy, not a failure.
        if (platform::PathExists(paths_.database) && !platform::CopyFileTo(paths_.database, copy, false))
            CopyFailed(copy);
    }
    void CopyFailed(const std::string& copy) {
        core::LogError(ctx_, "archive safety copy not made", copy);
        History("Safety copy not made: " + copy);
        notMade_.push_back(copy);
    }

    bool AddDiscRecords() {
        const std::vector<examstore::ExamRecord>& exams = *call_.discExams;
        std::string bytes(kArchiveIndexRecordSize, ' ');
        for (std::size_t i = 0; i < exams.size(); ++i) {
            auto built = BuildArchiveRecord(exams[i], call_.sources, call_.discLabel);
            // Records added before the failing one stay in out_.rows, so the caller must not write
            // them after false.
            if (!built) return false;
            // Only the first 1000 examinations, numbers 0 to 999, get a key; later ones still
            // become records.
            if (i <= 999 && call_.writeDiscIndexKeys) call_.writeDiscIndexKeys(int(i), exams[i]);
            ArchiveIndexRecordToBytes(built->record, ctx_.codePage, bytes.data());
            out_.rows.Append(bytes, std::move(built->organCaption));
        }
        return true;
    }

    void Say(const std::string& text, MsgIcon icon) {
        if (ctx_.messages) ctx_.messages->Show(text, "", icon, MsgButtons::Ok);
    }
    void History(const std::string& text) { archivewriter::LogArcHistory(ctx_, *call_.writer, text); }
    void Progress(int max, int value) {
        if (!call_.progress) return;
        // A negative max leaves the maximum as it stands.
        if (max >= 0) call_.progress->SetMaximum(max);
        call_.progress->SetValue(value);
    }
    void Busy(bool on) {
        if (call_.progress) call_.progress->SetBusy(on);
    }

    ArchiveAppendResult Critical100555() {
        Say(ctx_.ErrorText + "100555" + ctx_.RebootText, MsgIcon::Critical);
        return Failed();
    }
    // Sets the result without moving out_, which FindIndex needs because its caller returns out_
    // itself.
    void MarkFailed() {
        Busy(false);
        out_.result = -1;
    }
    ArchiveAppendResult Failed() {
        MarkFailed();
        return std::move(out_);
    }
    ArchiveAppendResult Finished() {
        if (call_.markStepDone) call_.markStepDone(call_.texts.labelWorkC6);
        Busy(false);
        Progress(-1, 0);
        out_.result = 1;
        return std::move(out_);
    }

    const ArchiveAppendCall& call_;
    const core::AppContext& ctx_;
    // Built from ctx_, so it has to stay declared after it: members are initialised in this order.
    const ArchiveIndexPaths paths_;
    ArchiveAppendResult out_;
    // Kept outside out_, because Run still reads it after Steps has moved out_ away.
    std::vector<std::string> notMade_;
};

}  // namespace

ArchiveAppendResult ПереносДанныхВБольшойАрхив(const ArchiveAppendCall& call) { return Append(call).Run(); }

}  // namespace selection
