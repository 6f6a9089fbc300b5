#pragma once
// The names present in one folder, read once, for many lookups without regard to letter
// case during one operation (one fill of a list, one merge). It is never kept across
// operations: another station may add or remove files at any time, and the next
// operation must see that.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FolderListing {
  public:
    FolderListing() = default;
    FolderListing(FolderListing&& other) noexcept;
    FolderListing& operator=(FolderListing&& other) noexcept;
    ~FolderListing();

    // `folder` in stored form (Windows or POSIX); a missing folder lists nothing.
    static FolderListing Of(std::string_view folder);

    // The name as spelt on disk of the entry whose name equals `name` without regard to
    // case (of several spellings the first in byte order, as the path lookup chooses).
    std::optional<std::string> Find(std::string_view name) const;
    // The full local path of that entry, or nothing.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;
    // That entry opened for reading (a descriptor the caller closes), or -1 when it is not
    // listed, is no plain file or does not open. Opened within the listed folder and without
    // waiting on anyone: for files that are only ever replaced whole, by a rename.
    int OpenToRead(std::string_view name) const;

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint32_t keyAt, nameAt;
        std::uint16_t keyLength, nameLength;
        bool plainFile;  // the listing said so
        bool maybeFile;  // or it did not tell (a link, a file system that does not say)
    };
    const Entry* Lookup(std::string_view name) const;
    std::string_view KeyOf(const Entry& e) const { return std::string_view(keys_).substr(e.keyAt, e.keyLength); }
    std::string_view NameOf(const Entry& e) const {
        return std::string_view(names_).substr(e.nameAt, e.nameLength);
    }

    std::filesystem::path folder_;
    int folderFd_ = -1;
    // Every name and its folded key in one block each: a Physdat of 9,999 files is listed
    // at every fill of the book, and a string per name would cost more than the listing.
    std::string keys_, names_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // open addressing, entry index + 1, 0 empty
};

}  // namespace platform
