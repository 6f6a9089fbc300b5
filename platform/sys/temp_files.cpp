/*
 * Creates locked temporaries beside a target, clears away those whose maker has died, and syncs
 * folders after a rename. The name built at creation is the one taken apart at cleanup, so the two
 * must change together. A leftover goes only when its host matches, its process is gone and its
 * lock can be taken. Folder syncs can be gathered per thread until the outermost batch ends.
 */
#include "platform/sys/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <set>

#include "platform/sys/paths.h"

namespace platform {
namespace {

constexpr std::string_view kMark = ".~";

// The host part of the name: letters, digits and '.', '_' of the host name, so that the
// name stays one plain component.
std::string HostTag() {
    char host[256] = {};
    // One byte is held back so that a cut-off host name still ends in a zero.
    if (::gethostname(host, sizeof host - 1) != 0) return "host";
    std::string tag;
    for (const char* p = host; *p && tag.size() < 32; ++p) {
        char c = *p;
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_';
        tag += plain ? c : '_';
    }
    return tag.empty() ? "host" : tag;
}

// Takes the lock without waiting. A zero length reaches to the end of the file however it grows,
// and an open-file-description lock lasts until the last descriptor of that open is closed.
bool LockWhole(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// The process id of a temporary made on this computer, or 0 for any other name.
pid_t MakerOnThisHost(std::string_view name, const std::string& host) {
    if (name.empty() || name[0] != '.') return 0;
    // A database engine's journal beside its temporary is left over with it.
    constexpr std::string_view kJournal = "-journal";
    if (name.ends_with(kJournal)) name.remove_suffix(kJournal.size());
    // The last mark counts, since the target's own name may hold ".~". For
    // ".a.ini.~ws1-4211-Ab3dE9" the tag is "ws1-4211-Ab3dE9", its last dash is at 8 with 6
    // characters after it, the dash before is at 3, and 4211 is returned if the host is "ws1".
    // HostTag turns '-' into '_', so the host adds no dash.
    std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos) return 0;
    std::string_view tag = name.substr(mark + kMark.size());  // <host>-<pid>-XXXXXX
    std::size_t randomDash = tag.rfind('-');
    if (randomDash == std::string_view::npos || tag.size() - randomDash - 1 != 6) return 0;
    std::size_t pidDash = tag.rfind('-', randomDash - 1);
    if (pidDash == std::string_view::npos || tag.substr(0, pidDash) != host) return 0;
    std::string_view pidText = tag.substr(pidDash + 1, randomDash - pidDash - 1);
    long pid = 0;
    auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return 0;
    return pid_t(pid);
}

// Only ESRCH proves the process gone; a live process of another user gives EPERM and counts as
// running.
bool ProcessEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

int CreateTempBeside(const std::filesystem::path& target, std::string& tempPath) {
    tempPath = (target.parent_path() / ("." + target.filename().string() + std::string(kMark) + HostTag() +
                                        "-" + std::to_string(::getpid()) + "-XXXXXX"))
                   .string();
    // The six X are replaced inside tempPath itself, which then holds the real name.
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd >= 0 && !LockWhole(fd)) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return -1;
    }
    return fd;
}

int RemoveLeftoverTemporaries(std::string_view folder) {
    const std::filesystem::path dir = ResolvePath(folder);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    const std::string host = HostTag();
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        pid_t maker = MakerOnThisHost(e->d_name, host);
        if (maker == 0 || maker == ::getpid() || !ProcessEnded(maker)) continue;
        const std::filesystem::path p = dir / e->d_name;
        // A write lock needs a descriptor open for writing. O_NOFOLLOW refuses a link under such a
        // name.
        int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        // Removed while we hold its lock, so nobody can be writing it.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LockWhole(fd) && ::unlink(p.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(d);
    return removed;
}

namespace {

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

struct BatchState {
    int depth = 0;
    std::set<std::filesystem::path> folders;
};
// One per thread, so a batch never defers the syncs of another thread.
thread_local BatchState batch;

}  // namespace

void SyncFolderOf(const std::filesystem::path& path) { SyncFolder(path.parent_path()); }

FolderSyncBatch::FolderSyncBatch() { ++batch.depth; }

FolderSyncBatch::~FolderSyncBatch() {
    // An inner batch leaves its folders to the outer one.
    if (--batch.depth > 0) return;
    for (const std::filesystem::path& folder : batch.folders) SyncFolder(folder);
    batch.folders.clear();
}

std::size_t FolderSyncBatch::Pending() { return batch.folders.size(); }

void SyncReplacementFolderOf(const std::filesystem::path& path) {
    if (batch.depth > 0)
        batch.folders.insert(path.parent_path());
    else
        SyncFolderOf(path);
}

}  // namespace platform
