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

}  // namespace platform
