#pragma once
// The journal of an archiving commit, <AppPath>\SaveConfig\commit.ini: what the commit is
// about to change (the disc label, its examinations, the index's count and the working
// list before it) and how far it got. It is written whole and synced before each step, so
// a run killed at any point is settled by the next start, and it stays while the
// examinations' work files wait for their disc to be safe.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"

namespace archivewriter {

enum class CommitStep {
    // Anything from nothing changed yet to the labelled image: every state before Ended is
    // settled by the same roll back, so the steps in between write no journal.
    Begun,
    Ended,            // the image is labelled: the run is finished, its deletion waits
    DeletionPending,  // the finish is done; the files go once the disc is safe
    FilesDeleted,     // the disc was safe and its work files are gone; the finish is to come
    FilesLeft,        // the disc was safe, but some of its work files could not be deleted:
                      // every start tries them again
    Returning,        // given up before its burn: its examinations go back into the working
                      // list and the disc out of the index (finished by the next start)
};

struct CommitJournal {
    std::string label;
    std::vector<std::string> examIds;  // the disc's examinations, in list order
    std::int32_t oldIndexCount = 0;    // -1: the index file was absent
    std::string oldListHash;           // exams.dat before the commit
    std::string newListHash;           // exams.dat as the commit writes it ("none": no list)
    CommitStep step = CommitStep::Begun;
};

std::string CommitJournalPath(const core::AppContext& ctx);

// The journal written through a synced temporary and renamed into place; false when it
// could not be (the step must then not be taken).
bool WriteCommitJournal(const core::AppContext& ctx, const CommitJournal& j);
// nullopt when there is none; a journal that does not read whole counts as none.
std::optional<CommitJournal> ReadCommitJournal(const core::AppContext& ctx);

// The journal's text as written, and read back (nullopt: not a whole journal).
std::string CommitJournalText(const CommitJournal& j);
std::optional<CommitJournal> ParseCommitJournal(std::string_view text);
void RemoveCommitJournal(const core::AppContext& ctx);

// A disc whose files could not all be deleted keeps its journal under a name of its own
// when a new commit needs commit.ini: SaveConfig\filesleft-<label>.ini, one per disc.
// Park moves a FilesLeft journal there (any other step stays); false only when a FilesLeft
// journal could not be moved.
bool ParkFilesLeftJournal(const core::AppContext& ctx);
std::vector<std::string> ParkedJournalPaths(const core::AppContext& ctx);
bool WriteJournalFile(const std::string& path, const CommitJournal& j);
std::optional<CommitJournal> ReadJournalFile(const std::string& path);

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// The fingerprint the journal keeps of a list's bytes; "none" for a file that is not there.
std::string ContentHash(std::string_view bytes);
std::string FileContentHash(const std::string& path);

}  // namespace archivewriter
