#pragma once
// The backup tool never writes into the data it replaces: a run fills a staging folder
// under each target root, checks it, and only then swaps it in, file by file, keeping each
// replaced file aside until the swap is complete. Each phase is journalled in
// <AppPath>\backup.journal, so whichever program starts next (the backup tool, or another
// program before it reads the examination list) finishes a checked swap or drops an
// unchecked staging: every file is then either its old or its new version, whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/files.h"

namespace core {

inline constexpr std::string_view kStagingFolder = ".staging";
inline constexpr std::string_view kPreviousFolder = ".previous";  // aside folder of a backup

struct SwapRoot {
    std::string root;   // stored form
    std::string aside;  // ".previous", or "Restore<yyyyMMddHHmmss>" in a restore
};

enum class SwapPhase {
    Staging,     // copies going into the staging folders; nothing of the roots touched
    Checked,     // every staged file checked and synced: the swap may go on
    RollingBack, // a swap that failed is being undone
    Swapped,     // the roots hold the new files; the aside folders are left to clear
};

struct SwapJournal {
    SwapPhase phase = SwapPhase::Staging;
    std::vector<SwapRoot> roots;
};

// <AppPath>\backup.journal and the lock a running backup tool holds, <AppPath>\backup.lock.
std::string SwapJournalPath(const AppContext& ctx);
std::string BackupLockPath(const AppContext& ctx);

// The journal's text and its reading; nullopt for anything but a journal of our own
// (unknown phase, an aside or root name that could lead elsewhere).
std::string SwapJournalText(const SwapJournal& j);
std::optional<SwapJournal> ParseSwapJournal(std::string_view text);

// Written whole and flushed before it returns true. Once the swap is complete and synced
// the journal's last steps need no flush of their own (Cached): a start that still finds
// "checked" repeats a swap that moves nothing more and drops the same folders.
bool WriteSwapJournal(const AppContext& ctx, const SwapJournal& j,
                      platform::Durability durability = platform::Durability::Flushed);
std::optional<SwapJournal> ReadSwapJournal(const AppContext& ctx);
void RemoveSwapJournal(const AppContext& ctx, platform::Durability durability = platform::Durability::Flushed);

// Moves every file of <root>\.staging into the root, the file it replaces going to
// <root>\<aside> first. Safe to repeat after an interruption. False when a move failed.
bool SwapInStaging(const SwapRoot& r);
// Puts every file of <root>\<aside> back in its place and drops the staging folder.
bool SwapBack(const SwapRoot& r);
// Removes the staging and aside folders of a root (what is left of them).
void DropSwapFolders(const SwapRoot& r);
// Makes the renames and copies under a folder reach the disk (one sync of its volume).
void SyncTree(std::string_view folder);

// Finishes a checked swap or undoes anything else that a killed run left, as the journal
// says; the caller holds the backup lock. True when nothing is left to do.
bool FinishOrUndoSwap(const AppContext& ctx);

// FinishOrUndoSwap under the backup lock, unless a backup tool is running now. Called
// by every program at start before it reads the examination list. True when nothing was
// left or it has been completed.
bool CompleteInterruptedBackup(const AppContext& ctx);

}  // namespace core
