#include "platform/sys/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <utility>

#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"

namespace platform {
namespace {

// Appends a key equal for two names exactly when SameNameNoCase says they are the same
// name. Plain ASCII names, the usual case, fold without leaving single bytes.
void AppendFoldedKey(std::string_view name, std::string& out) {
    bool ascii = true;
    for (char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        for (char c : name) out.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : c);
        return;
    }
    // Non-ASCII names never fold to ASCII ones; the marker byte keeps the two kinds apart.
    const std::u32string folded = FoldName(name);
    out.push_back('\x80');
    out.append(reinterpret_cast<const char*>(folded.data()), folded.size() * sizeof(char32_t));
}

std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

FolderListing::FolderListing(FolderListing&& other) noexcept { *this = std::move(other); }

FolderListing& FolderListing::operator=(FolderListing&& other) noexcept {
    if (this == &other) return *this;
    if (folderFd_ >= 0) ::close(folderFd_);
    folder_ = std::move(other.folder_);
    folderFd_ = std::exchange(other.folderFd_, -1);
    keys_ = std::move(other.keys_);
    names_ = std::move(other.names_);
    entries_ = std::move(other.entries_);
    slots_ = std::move(other.slots_);
    return *this;
}

FolderListing::~FolderListing() {
    if (folderFd_ >= 0) ::close(folderFd_);
}

FolderListing FolderListing::Of(std::string_view folder) {
    FolderListing listing;
    listing.folder_ = ResolvePath(folder);
    listing.folderFd_ = ::open(listing.folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing.folderFd_ < 0) return listing;
    DIR* dir = ::fdopendir(::dup(listing.folderFd_));
    if (!dir) return listing;
    // Listed first, indexed after: the table is sized once for the whole folder.
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        Entry entry{std::uint32_t(listing.keys_.size()), std::uint32_t(listing.names_.size()), 0,
                    std::uint16_t(name.size()), e->d_type == DT_REG,
                    e->d_type == DT_UNKNOWN || e->d_type == DT_LNK};
        AppendFoldedKey(name, listing.keys_);
        entry.keyLength = std::uint16_t(listing.keys_.size() - entry.keyAt);
        listing.names_.append(name);
        listing.entries_.push_back(entry);
    }
    ::closedir(dir);

    std::size_t size = 16;
    while (size < 2 * listing.entries_.size()) size *= 2;
    listing.slots_.assign(size, 0);
    std::vector<Entry> unique;
    unique.reserve(listing.entries_.size());
    for (const Entry& e : listing.entries_) {
        const std::string_view key = listing.KeyOf(e);
        for (std::size_t i = Hash(key) & (size - 1);; i = (i + 1) & (size - 1)) {
            std::uint32_t& slot = listing.slots_[i];
            if (slot == 0) {
                unique.push_back(e);
                slot = std::uint32_t(unique.size());
                break;
            }
            Entry& known = unique[slot - 1];
            if (listing.KeyOf(known) != key) continue;
            if (listing.NameOf(e) < listing.NameOf(known)) known = e;
            break;
        }
    }
    listing.entries_ = std::move(unique);
    return listing;
}

const FolderListing::Entry* FolderListing::Lookup(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    std::string key;
    key.reserve(name.size() + 1);
    AppendFoldedKey(name, key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == 0) return nullptr;
        const Entry& e = entries_[slots_[i] - 1];
        if (KeyOf(e) == key) return &e;
    }
}

std::optional<std::string> FolderListing::Find(std::string_view name) const {
    const Entry* e = Lookup(name);
    if (!e) return std::nullopt;
    return std::string(NameOf(*e));
}

std::optional<std::filesystem::path> FolderListing::PathOf(std::string_view name) const {
    const Entry* e = Lookup(name);
    if (!e) return std::nullopt;
    return folder_ / NameOf(*e);
}

int FolderListing::OpenToRead(std::string_view name) const {
    const Entry* e = Lookup(name);
    if (!e || !(e->plainFile || e->maybeFile) || folderFd_ < 0) return -1;
    const std::string spelt(NameOf(*e));
    // Never blocks on a pipe someone left under the name; a folder fails to open here.
    const int fd = ::openat(folderFd_, spelt.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (!e->plainFile && !(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace platform
