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

    // A name made in the folder since it was listed. Of two spellings of one name the first
    // in byte order stays the one found, as in the listing.
    void Add(std::string_view name);

  private:
    struct Entry {
        std::uint32_t keyAt, nameAt;
        std::uint16_t keyLength, nameLength;
        bool plainFile;  // the listing said so
        bool maybeFile;  // or it did not tell (a link, a file system that does not say)
    };
    const Entry* Lookup(std::string_view name) const;
    // Puts the entry in the table; true when it is a name not listed before.
    bool Index(const Entry& e, std::vector<Entry>& into);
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

// While one lives, the file functions (files.h) look a name that is not spelt as on disk
// up in one listing of its folder, made at the first such lookup there, instead of listing
// the folder at every lookup: an operation that asks for thousands of missing names in
// folders of thousands (the restore of the book) lists each folder once. The names those
// functions make meanwhile are added to the listing and a removal drops it, so the answers
// stay those of a fresh listing for everything this program does. Another station's new
// spellings are seen by the next operation: a scope is never kept past one. Scopes nest;
// the outermost ends the listings. It serves every thread of the process.
class ListedFolderScope {
  public:
    ListedFolderScope();
    ~ListedFolderScope();
    ListedFolderScope(const ListedFolderScope&) = delete;
    ListedFolderScope& operator=(const ListedFolderScope&) = delete;
    // Folders listed so far in the open scope.
    static std::size_t Listed();
};

// ResolvePath, with the open scope's listings.
std::filesystem::path ResolveListed(std::string_view path);
// What the file functions tell the open scope: a name made, or a name removed, at a
// resolved path.
void NoteMade(const std::filesystem::path& resolved);
void NoteRemoved(const std::filesystem::path& resolved);

}  // namespace platform
