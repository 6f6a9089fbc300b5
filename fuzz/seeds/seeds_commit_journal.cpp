// Seeds of the archiving commit's journal as the run writes it: at its first step, and
// waiting for a disc's burn with a Cyrillic label text and no list left.
#include "archivewriter/archiving/commit_journal.h"
#include "fuzz/seeds/seed_writers.h"

namespace fuzz_seeds {

void WriteCommitJournalSeeds(Seeds& seeds) {
    archivewriter::CommitJournal j;
    j.label = "20071203145";
    j.examIds = {"1002007030100000001", "1002007030100000002", "1002007030100000003"};
    j.oldIndexCount = 100000;
    j.oldListHash = archivewriter::ContentHash("the old list");
    j.newListHash = archivewriter::ContentHash("the new list");
    seeds.Add("commit_journal", "begun.ini", archivewriter::CommitJournalText(j));
    j.step = archivewriter::CommitStep::DeletionPending;
    j.label = "\xCC\xE5\xF2\xEA\xE0 1";
    j.oldIndexCount = -1;
    j.newListHash = "none";
    j.examIds = {"1002007030100000004"};
    seeds.Add("commit_journal", "pending.ini", archivewriter::CommitJournalText(j));
}

}  // namespace fuzz_seeds
