#include "platform/sys/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <mutex>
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
    for (const Entry& e : listing.entries_) listing.Index(e, unique);
    listing.entries_ = std::move(unique);
    return listing;
}

bool FolderListing::Index(const Entry& e, std::vector<Entry>& into) {
    const std::size_t mask = slots_.size() - 1;
    const std::string_view key = KeyOf(e);
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        std::uint32_t& slot = slots_[i];
        if (slot == 0) {
            into.push_back(e);
            slot = std::uint32_t(into.size());
            return true;
        }
        Entry& known = into[slot - 1];
        if (KeyOf(known) != key) continue;
        if (NameOf(e) < NameOf(known)) known = e;
        return false;
    }
}

void FolderListing::Add(std::string_view name) {
    // Made by this program, so of a kind the listing would not tell: opened with a check.
    Entry entry{std::uint32_t(keys_.size()), std::uint32_t(names_.size()), 0, std::uint16_t(name.size()), false,
                true};
    AppendFoldedKey(name, keys_);
    entry.keyLength = std::uint16_t(keys_.size() - entry.keyAt);
    names_.append(name);
    if (slots_.size() < 2 * (entries_.size() + 1)) {
        std::size_t size = 16;
        while (size < 2 * (entries_.size() + 1)) size *= 2;
        slots_.assign(size, 0);
        std::vector<Entry> known;
        known.reserve(entries_.size() + 1);
        for (const Entry& e : entries_) Index(e, known);
        entries_ = std::move(known);
    }
    Index(entry, entries_);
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

namespace {

// The open scope's listings, by resolved folder. Each listing keeps its folder open, so
// an operation over many folders (a month folder each) starts again past a few dozen.
constexpr std::size_t kMostListed = 64;

struct ListedFolders {
    std::mutex lock;
    int depth = 0;
    std::map<std::string, FolderListing, std::less<>> byFolder;
    // The folders of the names looked up, as asked for, resolved, and whether they were
    // there: a folder spelt otherwise on disk, or missing, would list its parent at every
    // lookup (a settings file looked for at every image).
    struct Folder {
        std::filesystem::path resolved;
        bool there;
    };
    std::map<std::string, Folder, std::less<>> folders;
};
ListedFolders& Scope() {
    static ListedFolders scope;
    return scope;
}
std::atomic<bool> scopeOpen{false};

bool IsFolder(const std::filesystem::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

ListedFolderScope::ListedFolderScope() {
    ListedFolders& s = Scope();
    const std::lock_guard hold(s.lock);
    if (s.depth++ == 0) scopeOpen = true;
}

ListedFolderScope::~ListedFolderScope() {
    ListedFolders& s = Scope();
    const std::lock_guard hold(s.lock);
    if (--s.depth > 0) return;
    scopeOpen = false;
    s.byFolder.clear();
    s.folders.clear();
}

std::size_t ListedFolderScope::Listed() {
    ListedFolders& s = Scope();
    const std::lock_guard hold(s.lock);
    return s.byFolder.size();
}

std::filesystem::path ResolveListed(std::string_view text) {
    if (!scopeOpen) return ResolvePath(text);
    // Only an absolute path's last component is looked up here; anything else (a relative
    // path, a share's root, a path ending in a separator or a step) the plain way.
    const std::size_t cut = text.find_last_of("\\/");
    const bool drive = text.size() > 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
                       (text[2] == '\\' || text[2] == '/');
    const bool root = !text.empty() && (text[0] == '/' || text[0] == '\\') &&
                      !(text.size() > 1 && (text[1] == '/' || text[1] == '\\'));
    if (cut == std::string_view::npos || cut == 0 || !(drive || root)) return ResolvePath(text);
    const std::string_view name = text.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") return ResolvePath(text);
    const std::string_view folderText = text.substr(0, cut);
    ListedFolders& s = Scope();
    struct stat st;
    // The folder as resolved before in the scope, while it is still there or still missing.
    std::filesystem::path folder;
    bool there = false;
    {
        const std::lock_guard hold(s.lock);
        if (const auto f = s.folders.find(folderText); f != s.folders.end()) {
            folder = f->second.resolved;
            there = f->second.there;
        }
    }
    if (!folder.empty() && (::lstat(folder.c_str(), &st) == 0) != there) {
        const std::lock_guard hold(s.lock);
        if (const auto f = s.folders.find(folderText); f != s.folders.end()) s.folders.erase(f);
        folder.clear();
    }
    if (folder.empty()) {
        folder = ResolvePath(folderText);
        there = ::lstat(folder.c_str(), &st) == 0;
        const std::lock_guard hold(s.lock);
        if (s.folders.size() >= kMostListed) s.folders.clear();
        s.folders.emplace(folderText, ListedFolders::Folder{folder, there});
    }
    const std::filesystem::path exact = folder / std::string(name);
    // Nothing in a missing folder exists.
    if (!there || ::lstat(exact.c_str(), &st) == 0 || !IsFolder(folder)) return exact;
    std::optional<std::string> found;
    {
        const std::lock_guard hold(s.lock);
        auto listing = s.byFolder.find(folder.native());
        if (listing == s.byFolder.end()) {
            if (s.byFolder.size() >= kMostListed) s.byFolder.clear();
            listing = s.byFolder.emplace(folder.native(), FolderListing::Of(folder.native())).first;
        }
        found = listing->second.Find(name);
    }
    // A spelling removed meanwhile by someone else is no answer.
    if (found && ::lstat((folder / *found).c_str(), &st) == 0) return folder / *found;
    return exact;
}

void NoteMade(const std::filesystem::path& resolved) {
    if (!scopeOpen) return;
    ListedFolders& s = Scope();
    const std::lock_guard hold(s.lock);
    const auto listing = s.byFolder.find(resolved.parent_path().native());
    if (listing != s.byFolder.end()) listing->second.Add(resolved.filename().native());
    // A folder made may be another spelling of one resolved before, or one found missing.
    if (!s.folders.empty() && IsFolder(resolved)) s.folders.clear();
}

void NoteRemoved(const std::filesystem::path& resolved) {
    if (!scopeOpen) return;
    ListedFolders& s = Scope();
    const std::lock_guard hold(s.lock);
    s.byFolder.erase(resolved.parent_path().native());
}

}  // namespace platform
