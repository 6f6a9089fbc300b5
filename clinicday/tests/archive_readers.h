#pragma once
// Independent readers of what the archive writer leaves: the index of all archives by its
// own size rule, its database through the sqlite3 tool, the burned disc image through
// xorriso.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clinicday {

namespace fs = std::filesystem;

// The examination numbers of the index of all archives (bigexams.dat: a 31-byte header
// whose first four bytes count the 329-byte records, the number at 310 in each record, 19
// wide, blank-padded), as they stand; nothing when the file breaks that rule.
std::optional<std::vector<std::string>> ArchiveIndexIds(const fs::path& indexFile);

// The rows of an SQL query as the sqlite3 tool gives them, fields joined by tabs; nothing
// when the tool fails (its message in `error`).
std::optional<std::vector<std::string>> SqliteRows(const fs::path& database, const std::string& query,
                                                   std::string* error = nullptr);

// A disc image as xorriso reads it: its volume label and every file's path inside it
// ("/IXO/0001.ixo"); nothing when xorriso cannot read it.
struct DiscImage {
    std::string label;
    std::vector<std::string> files;
};
std::optional<DiscImage> ReadDiscImage(const fs::path& iso, std::string* error = nullptr);

}  // namespace clinicday
