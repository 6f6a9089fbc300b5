#pragma once
// The hidden temporary files beside a file being replaced: ".<name>.~<host>-<pid>-XXXXXX".
// The name tells which computer and process made it, and the maker holds a write lock on
// it while it lives, so a later start can recognise what a killed write left behind
// without ever touching the live temporary of another station or process.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Creates and locks a new temporary beside `target`; its path goes to tempPath. -1 on
// failure.
int CreateTempBeside(const std::filesystem::path& target, std::string& tempPath);

// Removes, in the folder (stored form, no sub-folders), the temporaries made on this
// computer by a process that has ended and whose lock nobody holds, with their database
// journals. Returns how many.
int RemoveLeftoverTemporaries(std::string_view folder);

// Makes a rename or creation in the folder of `path` reach the disk.
void SyncFolderOf(const std::filesystem::path& path);

// While one lives on this thread, SyncReplacementFolderOf only notes the folder, and the
// batch's end syncs each noted folder once. A replacement's data is synced before its rename
// all the same, so a power loss in between brings back the old whole file, never a part of
// the new one: only how far back it goes is batched. Batches nest; the outermost syncs.
class FolderSyncBatch {
  public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
    // Folders noted and not yet synced.
    static std::size_t Pending();
};

// SyncFolderOf for the rename of a replaced file: deferred to the end of a batch if one is open.
void SyncReplacementFolderOf(const std::filesystem::path& path);

}  // namespace platform
