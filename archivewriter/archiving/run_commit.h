#pragma once
// What a commit leaves behind and how it is settled: the check of a disc image against the
// work folder before any work file goes, the deletion of a disc's work files once that
// disc is safe, the finish of a committed run, the roll back of a commit that did not reach
// its end, and the start-up's settling of a run that was killed.
#include <optional>
#include <string>
#include <vector>

#include "archivewriter/archiving/commit_journal.h"
#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_progress.h"
#include "core/app_context.h"

namespace archivewriter {

// The hidden temporaries of writes (".<name>.~<maker>") anywhere in the image roots: never
// part of an image, never to be burned.
std::vector<std::string> TemporariesInImage(const WriterSettings& s);

// Every file of the disc's examinations that the work folder holds stands on each image
// root: previews, reports and full images with the same bytes, reduced images within the
// reduced size; the image's own list names exactly those examinations; no temporary lies
// in it. The problems, one
// path a line; empty when the image is whole.
std::vector<std::string> ImageTreeProblems(const core::AppContext& ctx, const WriterSettings& s,
                                           const std::vector<std::string>& examIds);

// The journal's examinations' work files deleted (УдалениеСтарыхДанных); the journal is
// removed when the run's finish is done, else it waits for the finish. Only for a disc that
// is safe: burned and verified, or with burning off an image that passed ImageTreeProblems.
// The files that could not be deleted are returned; the journal then keeps them for the
// next start (FilesLeft).
std::vector<std::string> DeleteArchivedWorkFiles(const core::AppContext& ctx, const WriterSettings& s,
                                                 CommitJournal& j, selection::ArchiveProgress* progress);
// Names the files that could not be deleted to the operator (nothing when there are none).
void TellFilesNotDeleted(const core::AppContext& ctx, const std::vector<std::string>& stayed);

// The disc's work files deleted when the disc is safe: with the burning tool never here
// (its verified burn deletes them); otherwise once the image passed its check and, when the
// operator burns by hand, the operator said the disc was written.
enum class DiscSafety { Deleted, WaitingForBurn, ImageBad };
// The files that stayed go to `stayed`, or are told to the operator when it is null.
DiscSafety DeleteIfDiscSafe(const core::AppContext& ctx, const WriterSettings& s, CommitJournal& j,
                            selection::ArchiveProgress* progress, std::vector<std::string>* stayed = nullptr);

// The index's record count (-1 without an index file) and whether a record carries the
// label; nullopt when the index does not read whole. The scan itself goes to `scanned`.
std::optional<std::int32_t> IndexCountHoldingLabel(const core::AppContext& ctx, const std::string& label,
                                                   bool& holds, selection::IndexLabelScan* scanned = nullptr);

// The files of a finished run (the window's unload of a committed run): the date of the
// image on its drive(s), examsold.dat gone, the safety copy of the new list.
void FinishCommittedRunFiles(const core::AppContext& ctx, const WriterSettings& s);

// The index back to the journal's count when every record beyond it carries the journal's
// label, and the database without the disc's rows (rebuilt when it then still disagrees);
// with NoUseDatFile only the disc's rows out of the database. False when the index could
// not be read or written (then it is left as it stands).
bool IndexBackToOldCount(const core::AppContext& ctx, const CommitJournal& j);

// The roll back of a commit killed before its end, when exams.dat is the list it began
// with or the list it wrote: the old list back, the index back, the image cleaned, the
// journal removed. False, with everything kept, when exams.dat is neither.
enum class RollBack { Done, ListForeign };
RollBack RollBackCommit(const core::AppContext& ctx, const WriterSettings& s, const CommitJournal& j);

// A disc whose deletion waits, given up by the operator before it was burned: its
// examinations back at the end of the working list (their records as the disc's own list
// holds them; their files never left the work folder), the disc out of the index and its
// database, the journal removed. The journal says Returning first, so a start after a kill
// finishes it. False, with the journal kept, when the disc's list does not name all its
// examinations or a file could not be written.
bool ReturnPendingDisc(const core::AppContext& ctx, const WriterSettings& s, CommitJournal& j);
void TellDiscNotReturned(const core::AppContext& ctx, const std::string& label);

// Run by the start before any list is read: tries the deletions of parked discs again,
// then settles the journal a killed run left. A run
// killed before its end is rolled back; one killed after its end gets its finish, and its
// deletion waits for the disc (done here at once when burning is off and the image is
// whole). The operator is told what was done; the history log notes it.
void SettleInterruptedCommit(const core::AppContext& ctx, const WriterSettings& s);

// Whether the disc's files are deleted right after the commit: burning off, and with
// BurnByHand the operator's word that the disc was burned. Read at each use.
bool BurningOn(const core::AppContext& ctx);
bool BurnByHand(const core::AppContext& ctx);

}  // namespace archivewriter
