#include "platform/sys/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <type_traits>
#include <utility>

#include "platform/sys/folder_listing.h"
#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool StatPath(const fs::path& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

bool ReadOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

std::uint32_t AttributesOf(const struct stat& st) {
    std::uint32_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    return ReadOnlyMode(st.st_mode) ? a | kAttrReadOnly : a;
}

std::string CutAtControl(std::string_view name) {
    auto it =
        std::find_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    return std::string(name.begin(), it);
}

// The mask can only be read by setting it, and changing it while other threads create files
// would give theirs the wrong modes: it is read once, while the program starts (before any
// thread of ours), and never changed again.
mode_t ReadUmaskOnce() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}
const mode_t kUmaskAtStart = ReadUmaskOnce();
mode_t CurrentUmask() { return kUmaskAtStart; }

}  // namespace

std::uint32_t UmaskAtStart() { return CurrentUmask(); }

namespace {

// Share-mode locks among our programs. A file system without locks opens unlocked.
enum class Lock { Ok, Busy };
Lock TakeLock(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return Lock::Ok;
    return (errno == EAGAIN || errno == EACCES) ? Lock::Busy : Lock::Ok;
}

// True while another open of ours holds the file (for reading or writing): Windows refuses
// to delete or move a file that is open without delete sharing, and our programs never
// give that.
bool OpenElsewhere(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

int OpenResolved(const fs::path& p, OpenMode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::Read:
            flags |= O_RDONLY;
            break;
        case OpenMode::CreateNew:
            flags |= O_WRONLY | O_CREAT | O_EXCL;
            break;
        case OpenMode::CreateAlways:
            flags |= O_WRONLY | O_CREAT;
            break;
        case OpenMode::ReadWriteExisting:
            flags |= O_RDWR;
            break;
    }
    int fd = ::open(p.c_str(), flags, 0666);
    if (fd < 0) return -1;
    struct stat st;
    bool writes = mode != OpenMode::Read;
    // Read-only is an attribute the programs set on purpose; it holds for root too.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !(writes && ReadOnlyMode(st.st_mode)) &&
              TakeLock(fd, writes ? F_WRLCK : F_RDLCK) == Lock::Ok;
    // Truncate only once the lock shows nobody else has the file open.
    if (ok && mode == OpenMode::CreateAlways) ok = ::ftruncate(fd, 0) == 0;
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool CopyResolved(const fs::path& from, const fs::path& to, bool failIfExists, Durability durability) {
    struct stat dst;
    bool exists = ::stat(to.c_str(), &dst) == 0;
    if (exists && (failIfExists || !S_ISREG(dst.st_mode) || ReadOnlyMode(dst.st_mode))) return false;
    int in = OpenResolved(from, OpenMode::Read);
    if (in < 0) return false;
    struct stat src;
    if (::fstat(in, &src) != 0 || (exists && src.st_dev == dst.st_dev && src.st_ino == dst.st_ino)) {
        ::close(in);
        return false;
    }
    std::string temp;
    int out = CreateTempBeside(to, temp);
    bool ok = out >= 0;
    std::vector<char> buffer(1 << 20);
    while (ok) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buffer.data(), std::size_t(n));
    }
    ::close(in);
    if (out >= 0) {
        // Like CopyFileA, the copy keeps the source's last-write time and read-only attribute.
        struct timespec times[2] = {src.st_atim, src.st_mtim};
        // Flushed before the rename: a safety or backup copy that lives only in the page
        // cache is lost with the power, together with the file it replaced.
        ok =
            ok && ::fchmod(out, src.st_mode & 07777) == 0 && ::futimens(out, times) == 0 &&
            (durability == Durability::Cached || ::fsync(out) == 0);
        ok = ::close(out) == 0 && ok;
    }
    if (ok) {
        if (failIfExists) {
            // Publish without replacing a file that appeared meanwhile.
            ok = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
            if (!ok && errno == EINVAL) ok = ::link(temp.c_str(), to.c_str()) == 0;
        } else {
            ok = ::rename(temp.c_str(), to.c_str()) == 0;
        }
    }
    if (out >= 0) ::unlink(temp.c_str());  // left over after link() or a failure
    if (ok && durability == Durability::Flushed) SyncFolderOf(to);
    return ok;
}

bool StoreTimeParts(const struct stat& st, bool local, FileTimeParts& out) {
    struct tm tm {};
    if (!(local ? ::localtime_r(&st.st_mtim.tv_sec, &tm) : ::gmtime_r(&st.st_mtim.tv_sec, &tm))) return false;
    out = {tm.tm_year + 1900,
           tm.tm_mon + 1,
           tm.tm_mday,
           tm.tm_hour,
           tm.tm_min,
           tm.tm_sec,
           int(st.st_mtim.tv_nsec / 1000000)};
    return true;
}

std::optional<FileTimeParts> LastWrite(std::string_view path, bool local) {
    struct stat st;
    FileTimeParts parts{};
    if (!StatPath(ResolvePath(path), st) || !StoreTimeParts(st, local, parts)) return std::nullopt;
    return parts;
}

// Splits a search pattern into its folder text and the name pattern of its last component.
void SplitPattern(std::string_view pattern, std::string& folder, std::string& name) {
    std::size_t sep = pattern.find_last_of("\\/");
    if (sep == std::string_view::npos) {
        bool drive = pattern.size() >= 2 && pattern[1] == ':';
        folder = drive ? std::string(pattern.substr(0, 2)) : std::string();
        name = std::string(pattern.substr(drive ? 2 : 0));
        return;
    }
    folder = std::string(pattern.substr(0, sep == 0 ? 1 : sep));
    // "\\server\share\x" and "D:\x": the separator right after the root belongs to it.
    if (sep == 2 && pattern[1] == ':') folder = std::string(pattern.substr(0, 3));
    name = std::string(pattern.substr(sep + 1));
}

struct Listed {
    FindEntry entry;
    int rank;  // "." and ".." come first, as NTFS lists them
    std::u32string key;
};

bool Before(const Listed& a, const Listed& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.key != b.key) return a.key < b.key;
    return a.entry.name < b.entry.name;
}

bool MatchFolded(std::u32string_view p, const std::u32string& n, bool upTo, std::vector<char>& match,
                 std::vector<char>& next) {
    // match[j]: the pattern so far matches the first j characters of the name.
    match.assign(n.size() + 1, 0);
    next.resize(n.size() + 1);
    match[0] = 1;
    for (std::size_t i = 0; i < p.size();) {
        std::fill(next.begin(), next.end(), 0);
        if (p[i] == U'*') {
            for (std::size_t j = 0; j <= n.size(); ++j) next[j] = match[j] || (j > 0 && next[j - 1]);
            ++i;
        } else if (p[i] == U'?') {
            // A run of k question marks takes exactly k characters, or 1 … k in the up-to form.
            std::size_t k = 0;
            while (i < p.size() && p[i] == U'?') ++k, ++i;
            for (std::size_t j = 0; j <= n.size(); ++j) {
                if (!match[j]) continue;
                for (std::size_t take = upTo ? 1 : k; take <= k && j + take <= n.size(); ++take)
                    next[j + take] = 1;
            }
        } else {
            for (std::size_t j = 1; j <= n.size(); ++j) next[j] = match[j - 1] && p[i] == n[j - 1];
            ++i;
        }
        match.swap(next);
    }
    return match[n.size()];
}

// A name pattern folded once for all the names of a folder.
class NamePattern {
  public:
    explicit NamePattern(std::string_view pattern) : p_(FoldName(pattern)) {}
    bool Matches(const std::u32string& n, bool upTo = false) {
        if (MatchFolded(p_, n, upTo, match_, next_)) return true;
        // As on Windows, a pattern ending in ".*" also takes names without an extension ("*.*").
        return p_.size() >= 2 && p_.ends_with(U".*") && n.find(U'.') == std::u32string::npos &&
               MatchFolded(std::u32string_view(p_).substr(0, p_.size() - 2), n, upTo, match_, next_);
    }

  private:
    std::u32string p_;
    std::vector<char> match_, next_;
};

// Visits every entry of the pattern's folder that matches it and that `wanted` asks for
// (before its attributes are read: a folder of 9,999 files costs one look at each name, not
// one at each file). A visit that returns false ends the search.
template <typename Wanted, typename Visit>
void ForEachMatch(std::string_view pattern, Wanted wanted, Visit visit) {
    std::string folderText, namePattern;
    SplitPattern(pattern, folderText, namePattern);
    if (namePattern.empty()) return;
    fs::path folder = folderText.empty() ? fs::path(".") : ResolvePath(folderText);
    struct stat self;
    if (!StatPath(folder, self) || !S_ISDIR(self.st_mode)) return;
    if (!IsRootPath(folderText.empty() ? std::string_view("x") : std::string_view(folderText))) {
        struct stat parent;
        if (!StatPath(folder / "..", parent)) parent = self;
        Listed dot{{".", AttributesOf(self), 0}, 0, U"."}, dotDot{{"..", AttributesOf(parent), 0}, 1, U".."};
        if (WildcardMatch(namePattern, ".") && wanted(dot)) visit(std::move(dot));
        if (WildcardMatch(namePattern, "..") && wanted(dotDot)) visit(std::move(dotDot));
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    NamePattern names(namePattern);
    while (dirent* e = ::readdir(dir)) {
        std::string_view raw = e->d_name;
        if (raw == "." || raw == "..") continue;
        std::string name = CutAtControl(raw);
        if (name.empty()) continue;
        Listed l{{std::move(name), 0, 0}, 2, {}};
        l.key = FoldName(l.entry.name);
        if (!names.Matches(l.key) || !wanted(l)) continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0) continue;  // a dangling link
        l.entry.attributes = AttributesOf(st);
        l.entry.size = S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
        if constexpr (std::is_same_v<decltype(visit(std::move(l))), bool>) {
            if (!visit(std::move(l))) break;
        } else {
            visit(std::move(l));
        }
    }
    ::closedir(dir);
}

}  // namespace

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

bool ReadAllAt(int fd, void* data, std::size_t size, std::int64_t offset) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t got =
            ::pread(fd, static_cast<char*>(data) + done, size - done, off_t(offset + std::int64_t(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += std::size_t(got);
    }
    return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name, bool upTo) {
    return NamePattern(pattern).Matches(FoldName(name), upTo);
}

std::vector<FindEntry> FindFiles(std::string_view pattern) {
    std::vector<Listed> listed;
    ForEachMatch(pattern, [](const Listed&) { return true; }, [&](Listed l) { listed.push_back(std::move(l)); });
    std::sort(listed.begin(), listed.end(), Before);
    std::vector<FindEntry> out;
    out.reserve(listed.size());
    for (Listed& l : listed) out.push_back(std::move(l.entry));
    return out;
}

std::optional<FindEntry> FindFirst(std::string_view pattern) {
    // A plain name needs no search of its folder: the path lookup looks at it directly and
    // lists the folder only when the name is not spelt as on disk.
    std::string folderText, name;
    SplitPattern(pattern, folderText, name);
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       std::none_of(name.begin(), name.end(), [](char c) {
                           return c == '*' || c == '?' || static_cast<unsigned char>(c) < 32;
                       });
    if (plain) {
        const fs::path p = ResolveListed(pattern);
        struct stat st;
        if (!StatPath(p, st)) return std::nullopt;
        return FindEntry{p.filename().string(), AttributesOf(st), S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size)};
    }
    // Callers search again after every deletion, so this keeps the first entry in one pass,
    // looking only at the entries that would come first so far.
    std::optional<Listed> first;
    auto earlier = [&](const Listed& l) { return !first || Before(l, *first); };
    ForEachMatch(pattern, earlier, [&](Listed l) { first = std::move(l); });
    if (!first) return std::nullopt;
    return std::move(first->entry);
}

bool AnyMatch(std::string_view pattern) {
    bool found = false;
    ForEachMatch(
        pattern, [](const Listed&) { return true; },
        [&](Listed) {
            found = true;
            return false;
        });
    return found;
}

bool PathExists(std::string_view path) {
    struct stat st;
    return StatPath(ResolveListed(path), st);
}

bool IsFolder(std::string_view path) {
    struct stat st;
    return StatPath(ResolveListed(path), st) && S_ISDIR(st.st_mode);
}

std::optional<std::uint32_t> GetAttributes(std::string_view path) {
    struct stat st;
    if (!StatPath(ResolveListed(path), st)) return std::nullopt;
    return AttributesOf(st);
}

bool SetAttributes(std::string_view path, std::uint32_t attributes) {
    fs::path p = ResolveListed(path);
    struct stat st;
    if (!StatPath(p, st)) return false;
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & kAttrReadOnly) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    return ::chmod(p.c_str(), mode) == 0;
}

std::optional<std::int64_t> FileSize(std::string_view path) {
    struct stat st;
    if (!StatPath(ResolveListed(path), st)) return std::nullopt;
    return S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
}

bool CopyFileTo(std::string_view from, std::string_view to, bool failIfExists, Durability durability) {
    const fs::path target = ResolveListed(to);
    if (!CopyResolved(ResolveListed(from), target, failIfExists, durability)) return false;
    NoteMade(target);
    return true;
}

namespace {

bool MoveResolved(const fs::path& src, const fs::path& dst) {
    struct stat st;
    if (::lstat(src.c_str(), &st) != 0 || OpenElsewhere(src)) return false;
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL) {  // a file system without no-replace renames
        struct stat existing;
        return ::lstat(dst.c_str(), &existing) != 0 && ::rename(src.c_str(), dst.c_str()) == 0;
    }
    // Another volume: files are copied and the original removed; folders do not move.
    if (errno != EXDEV || !S_ISREG(st.st_mode) || !CopyResolved(src, dst, true, Durability::Flushed)) return false;
    if (::unlink(src.c_str()) == 0) return true;
    ::unlink(dst.c_str());
    return false;
}

}  // namespace

bool MoveFileTo(std::string_view from, std::string_view to) {
    const fs::path src = ResolveListed(from), dst = ResolveListed(to);
    if (!MoveResolved(src, dst)) return false;
    // On the disk before the move counts as done: the new name first, then the old one's
    // removal, so a power cut between the two syncs leaves the file under both names, never
    // under neither.
    SyncFolderOf(dst);
    if (src.parent_path() != dst.parent_path()) SyncFolderOf(src);
    NoteRemoved(src);
    NoteMade(dst);
    return true;
}

bool DeleteFile(std::string_view path) {
    fs::path p = ResolveListed(path);
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // Windows refuses to delete a read-only file; DeleteFileForce clears the attribute first.
    if (!S_ISLNK(st.st_mode) && ReadOnlyMode(st.st_mode)) return false;
    if (OpenElsewhere(p) || ::unlink(p.c_str()) != 0) return false;
    NoteRemoved(p);
    return true;
}

bool CreateDir(std::string_view path) {
    const fs::path p = ResolveListed(path);
    if (::mkdir(p.c_str(), 0777) != 0) return false;
    // A file written into the new folder and synced there is lost with the folder itself
    // unless the folder's own name is on the disk.
    SyncFolderOf(p);
    NoteMade(p);
    return true;
}

bool RemoveDir(std::string_view path) {
    const fs::path p = ResolveListed(path);
    if (::rmdir(p.c_str()) != 0) return false;
    NoteRemoved(p);
    return true;
}

std::optional<FileTimeParts> LastWriteUtc(std::string_view path) { return LastWrite(path, false); }

std::optional<FileTimeParts> LastWriteLocal(std::string_view path) { return LastWrite(path, true); }

std::optional<std::uint64_t> LastWriteFileTime(std::string_view path) {
    struct stat st;
    if (!StatPath(ResolvePath(path), st)) return std::nullopt;
    constexpr std::int64_t kEpochDiff = 11644473600;  // seconds from 1601-01-01 to 1970-01-01
    std::int64_t ticks = (std::int64_t(st.st_mtim.tv_sec) + kEpochDiff) * 10000000 + st.st_mtim.tv_nsec / 100;
    return ticks < 0 ? 0 : std::uint64_t(ticks);
}

std::int64_t FreeBytes(std::string_view path) {
    struct statvfs vfs;
    if (::statvfs(ResolvePath(path).c_str(), &vfs) != 0) return -1;
    return std::int64_t(vfs.f_bfree) * std::int64_t(vfs.f_frsize);
}

int OpenFileFd(std::string_view path, OpenMode mode) {
    const fs::path p = ResolveListed(path);
    const int fd = OpenResolved(p, mode);
    if (fd >= 0 && (mode == OpenMode::CreateNew || mode == OpenMode::CreateAlways)) NoteMade(p);
    return fd;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes, Durability durability) {
    return WriteFileAtomic(path, std::span<const std::string_view>(&bytes, 1), durability);
}

bool WriteFileAtomic(std::string_view path, std::span<const std::string_view> parts, Durability durability) {
    return StagedFile(path).Publish(parts, durability);
}

StagedFile::StagedFile(std::string_view path) : target_(ResolveListed(path).string()) {
    fd_ = CreateTempBeside(target_, temp_);
}

StagedFile::~StagedFile() { Drop(); }

void StagedFile::Drop() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

bool StagedFile::Write(std::string_view bytes, Durability durability) {
    return Write(std::span<const std::string_view>(&bytes, 1), durability);
}

bool StagedFile::Write(std::span<const std::string_view> parts, Durability durability) {
    if (fd_ < 0 || written_) return false;
    bool ok = true;
    for (std::string_view part : parts) ok = ok && WriteAll(fd_, part.data(), part.size());
    std::uint64_t total = 0;
    for (std::string_view part : parts) total += part.size();
    struct stat old;
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || ReadOnlyMode(old.st_mode))) ok = false;
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    ok = ok && ::fchmod(fd_, mode) == 0 && (durability == Durability::Cached || ::fsync(fd_) == 0);
    // The temporary must hold every byte before it may replace the old file.
    struct stat written;
    ok = ok && ::fstat(fd_, &written) == 0 && std::uint64_t(written.st_size) == total;
    if (!ok) {
        Drop();
        return false;
    }
    written_ = true;
    return true;
}

bool StagedFile::Sync() {
    if (!Pending()) return false;
    if (::fsync(fd_) == 0) return true;
    Drop();
    return false;
}

bool StagedFile::Install(Durability durability) {
    if (!Pending()) return false;
    bool ok = ::close(fd_) == 0;
    fd_ = -1;
    ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        ::unlink(temp_.c_str());
        return false;
    }
    NoteMade(target_);
    // The rename itself must reach the disk before the caller counts the file as written
    // (at the end of an open folder sync batch).
    if (durability == Durability::Flushed) SyncReplacementFolderOf(target_);
    return true;
}

void SyncTogether(std::span<StagedFile* const> files) {
    for (StagedFile* f : files)
        if (f && f->Pending()) f->Sync();
}

bool WriteFileNew(std::string_view path, std::string_view bytes) {
    const fs::path target = ResolveListed(path);
    std::string temp;
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0) return false;
    struct stat written;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0666 & ~CurrentUmask()) == 0 &&
              ::fsync(fd) == 0 && ::fstat(fd, &written) == 0 && std::uint64_t(written.st_size) == bytes.size();
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        ok = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
        if (!ok && errno == EINVAL) ok = ::link(temp.c_str(), target.c_str()) == 0;
    }
    ::unlink(temp.c_str());  // left over after link() or a failure
    if (!ok) return false;
    NoteMade(target);
    SyncFolderOf(target);
    return true;
}

}  // namespace platform
