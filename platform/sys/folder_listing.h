#pragma once
// The names present in one folder, read once, for many lookups without regard to letter
// case during one operation (one fill of a list, one merge). It is never kept across
// operations: another station may add or remove files at any time, and the next
// operation must see that.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class FolderListing {
  public:
    FolderListing() = default;
    // `folder` in stored form (Windows or POSIX); a missing folder lists nothing.
    static FolderListing Of(std::string_view folder);

    // The name as spelt on disk of the entry whose name equals `name` without regard to
    // case (of several spellings the first in byte order, as the path lookup chooses).
    std::optional<std::string> Find(std::string_view name) const;
    // The full local path of that entry, or nothing.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::size_t size() const { return names_.size(); }

  private:
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::string> names_;  // folded key -> name on disk
};

}  // namespace platform
