// Loaded into a writer with LD_PRELOAD: records every call that changes a file or folder
// under XR_RECORD_ROOT (opens, writes, truncations, syncs, renames, links, removals,
// new folders) into XR_RECORD_LOG, one line a call, in the order the calls returned. The
// power-cut replay (power_cut_check/crash_states.h) rebuilds from it what a disk could
// hold after a cut at any point. A writer marks what it has confirmed with
// xr_record_confirm, found with dlsym so that it is a no-op without the recorder.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// Guards the log and `tracked`. It isn't recursive: Line and UnderRoot are called with it held,
// while Tracked takes it itself and must be called before.
std::mutex logLock;
int logFd = -1;
std::string root;        // ends without '/'
std::set<int> tracked;   // descriptors open on a path under the root

// Finds the next definition of `name` after this object in the search order, normally the C
// library's. Calling the function by its plain name would land in the wrapper again.
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
using PreadFn = ssize_t (*)(int, void*, size_t, off_t);

// Runs on the first call that needs it rather than at load time. Without both variables logFd
// stays -1, and UnderRoot then turns down every path.
void Init() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* log = std::getenv("XR_RECORD_LOG");
        const char* r = std::getenv("XR_RECORD_ROOT");
        if (!log || !r) return;
        using OpenFn = int (*)(const char*, int, ...);
        // The wrapped open would end in Opened and so in Init again, inside the call_once still
        // running. O_CLOEXEC keeps the log's descriptor out of programs that the writer executes.
        logFd = Real<OpenFn>("open")(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        root = r;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
    });
}

// A path made absolute and lexically normal ("." and ".." folded, no symbolic links read).
std::string Absolute(int dirfd, const char* path) {
    // The work is on the text of the path, so it also serves for names that the recorded call has
    // just removed or moved. An empty result means that the starting folder couldn't be
    // determined.
    std::string base;
    if (path[0] != '/') {
        char buf[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!::getcwd(buf, sizeof buf)) return {};
            base = buf;
        } else {
            const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
            const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
            if (n <= 0) return {};
            base.assign(buf, std::size_t(n));
        }
    }
    const std::string whole = base + "/" + path;
    std::string out;
    std::size_t at = 0;
    while (at <= whole.size()) {
        std::size_t end = whole.find('/', at);
        if (end == std::string::npos) end = whole.size();
        const std::string part = whole.substr(at, end - at);
        if (part == "..") {
            // From /w and x/./../y: `out` grows to /w/x, the dot is passed over, ".." cuts it to
            // /w, and y makes /w/y. At the top there is nothing left to cut, and an empty `out`
            // becomes "/".
            const std::size_t cut = out.rfind('/');
            out.resize(cut == std::string::npos ? 0 : cut);
        } else if (!part.empty() && part != ".") {
            out += "/" + part;
        }
        at = end + 1;
    }
    return out.empty() ? "/" : out;
}

// The character after the root must be a slash: with /t/a as root, /t/a/x belongs and /t/ab does
// not.
bool UnderRoot(const std::string& p) {
    return logFd >= 0 && (p == root || (p.size() > root.size() && p.compare(0, root.size(), root) == 0 &&
                                        p[root.size()] == '/'));
}

// Expects logLock to be held. The real write is needed here, since the wrapper would ask Tracked,
// which takes the same lock again and would deadlock.
void Line(const std::string& text) {
    static const WriteFn write = Real<WriteFn>("write");
    const std::string line = text + "\n";
    write(logFd, line.data(), line.size());
}

// Hex keeps tabs and newlines in the data from breaking the log's fields and lines; the byte 0x4f
// becomes "4f".
std::string Hex(const void* data, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[b[i] >> 4];
        out[2 * i + 1] = digits[b[i] & 15];
    }
    return out;
}

// Called after the real open with its result. A failed one returns at once, which leaves errno as
// the open set it.
void Opened(int fd, int dirfd, const char* path) {
    if (fd < 0 || !path) return;
    Init();
    const std::string p = Absolute(dirfd, path);
    const std::lock_guard hold(logLock);
    // The number may have stood for a file under the root before; without this, one reused for a
    // path outside would still count as tracked.
    tracked.erase(fd);
    if (!UnderRoot(p)) return;
    tracked.insert(fd);
    // The open's own effects (a file made, a file cut to nothing) are read from the outcome.
    struct stat st {};
    ::fstat(fd, &st);
    Line("O\t" + std::to_string(fd) + "\t" + p + "\t" + (S_ISDIR(st.st_mode) ? "d" : "f") + "\t" +
         std::to_string(st.st_size));
}

bool Tracked(int fd) {
    const std::lock_guard hold(logLock);
    return tracked.count(fd) != 0;
}

void Wrote(int fd, const void* data, std::size_t n, off_t at) {
    // Tracked has let go of the lock by the time `hold` takes it; asking with the lock held would
    // deadlock.
    if (n == 0 || !Tracked(fd)) return;
    const std::lock_guard hold(logLock);
    Line("W\t" + std::to_string(fd) + "\t" + std::to_string(at) + "\t" + Hex(data, n));
}

// Bytes copied by the kernel into fd at `at`: read back from the file.
void Copied(int fd, std::size_t n, off_t at) {
    if (n == 0 || !Tracked(fd)) return;
    std::string bytes(n, '\0');
    static const PreadFn pread = Real<PreadFn>("pread");
    const ssize_t got = pread(fd, bytes.data(), n, at);
    if (got > 0) Wrote(fd, bytes.data(), std::size_t(got), at);
}

// One end under the root is enough to log a call with two paths. Both are written out, and the
// replay decides what it can follow.
void PathCall(char kind, int dirfd1, const char* a, int dirfd2 = AT_FDCWD, const char* b = nullptr) {
    Init();
    const std::string pa = Absolute(dirfd1, a);
    const std::string pb = b ? Absolute(dirfd2, b) : std::string();
    const std::lock_guard hold(logLock);
    if (!UnderRoot(pa) && !(b && UnderRoot(pb))) return;
    Line(std::string(1, kind) + "\t" + pa + (b ? "\t" + pb : std::string()));
}

void FdCall(char kind, int fd, const std::string& more = {}) {
    if (!Tracked(fd)) return;
    const std::lock_guard hold(logLock);
    Line(std::string(1, kind) + "\t" + std::to_string(fd) + more);
}

mode_t ModeArg(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(ap, int)) : 0;
}

}  // namespace

extern "C" {

// C linkage and default visibility let dlsym find it by its plain name. The replay counts a
// confirmation by where its line stands among the others, so the call belongs after the step has
// succeeded. `label` must not be null.
__attribute__((visibility("default"))) void xr_record_confirm(const char* label) {
    Init();
    const std::lock_guard hold(logLock);
    if (logFd >= 0) Line(std::string("K\t") + label);
}

// Each expansion is one variadic wrapper. #name is the symbol looked up, so open and open64 each
// reach their own real function. creat calls the open wrapper and is logged there.
#define XR_OPEN(name, ...)                                                   \
    int name(const char* path, int flags, ...) {                             \
        va_list ap;                                                          \
        va_start(ap, flags);                                                 \
        const mode_t mode = ModeArg(flags, ap);                              \
        va_end(ap);                                                          \
        static const auto real = Real<int (*)(const char*, int, ...)>(#name); \
        const int fd = real(path, flags, mode);                              \
        Opened(fd, AT_FDCWD, path);                                          \
        return fd;                                                           \
    }
XR_OPEN(open)
XR_OPEN(open64)

#define XR_OPENAT(name)                                                           \
    int name(int dirfd, const char* path, int flags, ...) {                       \
        va_list ap;                                                               \
        va_start(ap, flags);                                                      \
        const mode_t mode = ModeArg(flags, ap);                                   \
        va_end(ap);                                                               \
        static const auto real = Real<int (*)(int, const char*, int, ...)>(#name); \
        const int fd = real(dirfd, path, flags, mode);                            \
        Opened(fd, dirfd, path);                                                  \
        return fd;                                                                \
    }
XR_OPENAT(openat)
XR_OPENAT(openat64)

int __open_2(const char* path, int flags) {
    // glibc's fortified headers can send an open without a mode here when its flags aren't known
    // at compile time.
    static const auto real = Real<int (*)(const char*, int)>("__open_2");
    const int fd = real(path, flags);
    Opened(fd, AT_FDCWD, path);
    return fd;
}

// The real function writes the chosen name into `pattern`, so Opened has to come after it to see
// the final path.
#define XR_MKTEMP(name, ...)                                              \
    int name(char* pattern, ##__VA_ARGS__) {                              \
        static const auto real = Real<int (*)(char*, ...)>(#name);        \
        const int fd = XR_MKTEMP_CALL;                                    \
        Opened(fd, AT_FDCWD, pattern);                                    \
        return fd;                                                        \
    }
// Expanded where XR_MKTEMP is used, not where it is defined, so redefining it between the groups
// gives each the arguments it needs.
#define XR_MKTEMP_CALL real(pattern)
XR_MKTEMP(mkstemp)
XR_MKTEMP(mkstemp64)
#undef XR_MKTEMP_CALL
#define XR_MKTEMP_CALL real(pattern, flags)
XR_MKTEMP(mkostemp, int flags)
XR_MKTEMP(mkostemp64, int flags)
#undef XR_MKTEMP_CALL
#define XR_MKTEMP_CALL real(pattern, suffix, flags)
XR_MKTEMP(mkostemps, int suffix, int flags)
XR_MKTEMP(mkostemps64, int suffix, int flags)
#undef XR_MKTEMP_CALL

int creat(const char* path, mode_t mode) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

int close(int fd) {
    {
        // The line goes out before the real close. Once the number is free, another thread's open
        // may receive it, and a C logged after that open's O would make the replay forget the new
        // file.
        const std::lock_guard hold(logLock);
        if (tracked.erase(fd) && logFd >= 0) Line("C\t" + std::to_string(fd));
    }
    static const auto real = Real<int (*)(int)>("close");
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t n) {
    static const WriteFn real = Real<WriteFn>("write");
    const ssize_t done = real(fd, data, n);
    // The position after the call less the bytes written is where they began, also with O_APPEND:
    // 50 bytes ending at 150 began at 100. A short write logs only the part that was taken.
    if (done > 0 && Tracked(fd)) Wrote(fd, data, std::size_t(done), ::lseek(fd, 0, SEEK_CUR) - done);
    return done;
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    static const auto real = Real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    const ssize_t done = real(fd, iov, count);
    if (done > 0 && Tracked(fd)) {
        std::string bytes;
        // Gathers just the bytes that were written: with parts of 10 and 20 bytes and 15 done, it
        // takes 10 and 5.
        for (int i = 0; i < count && bytes.size() < std::size_t(done); ++i)
            bytes.append(static_cast<const char*>(iov[i].iov_base),
                         std::min(iov[i].iov_len, std::size_t(done) - bytes.size()));
        Wrote(fd, bytes.data(), bytes.size(), ::lseek(fd, 0, SEEK_CUR) - done);
    }
    return done;
}

#define XR_PWRITE(name)                                                           \
    ssize_t name(int fd, const void* data, size_t n, off_t at) {                  \
        static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>(#name); \
        const ssize_t done = real(fd, data, n, at);                               \
        if (done > 0) Wrote(fd, data, std::size_t(done), at);                     \
        return done;                                                              \
    }
XR_PWRITE(pwrite)
XR_PWRITE(pwrite64)

ssize_t copy_file_range(int in, off_t* inAt, int out, off_t* outAt, size_t n, unsigned int flags) {
    static const auto real = Real<ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned int)>("copy_file_range");
    const ssize_t done = real(in, inAt, out, outAt, n, flags);
    // The call has moved *outAt, or the file position when outAt is null, past the copied bytes,
    // so taking `done` off gives the start: 5096 - 1000 = 4096.
    if (done > 0) Copied(out, std::size_t(done), (outAt ? *outAt : ::lseek(out, 0, SEEK_CUR)) - done);
    return done;
}

ssize_t sendfile(int out, int in, off_t* inAt, size_t n) {
    static const auto real = Real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    const ssize_t done = real(out, in, inAt, n);
    if (done > 0) Copied(out, std::size_t(done), ::lseek(out, 0, SEEK_CUR) - done);
    return done;
}
ssize_t sendfile64(int out, int in, off_t* inAt, size_t n) { return sendfile(out, in, inAt, n); }

int ftruncate(int fd, off_t length) {
    static const auto real = Real<int (*)(int, off_t)>("ftruncate");
    const int r = real(fd, length);
    if (r == 0) FdCall('T', fd, "\t" + std::to_string(length));
    return r;
}
// Goes through the wrapper above, which logs the call once.
int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

// S is logged after the sync has returned, and only if it succeeded, so the replay takes as
// durable just the changes to this inode that stand on earlier lines. fdatasync logs the same
// letter.
int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    const int r = real(fd);
    if (r == 0) FdCall('S', fd);
    return r;
}

int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    const int r = real(fd);
    if (r == 0) FdCall('S', fd);
    return r;
}

void sync() {
    static const auto real = Real<void (*)()>("sync");
    real();
    Init();
    const std::lock_guard hold(logLock);
    if (logFd >= 0) Line("A");
}

int syncfs(int fd) {
    static const auto real = Real<int (*)(int)>("syncfs");
    const int r = real(fd);
    Init();
    const std::lock_guard hold(logLock);
    if (r == 0 && logFd >= 0) Line("A");
    return r;
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    const int r = real(from, to);
    if (r == 0) PathCall('R', AT_FDCWD, from, AT_FDCWD, to);
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    const int r = real(fromDir, from, toDir, to);
    if (r == 0) PathCall('R', fromDir, from, toDir, to);
    return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int r = real(fromDir, from, toDir, to, flags);
    // An exchange leaves both names in place, so it needs its own letter: the replay puts each
    // inode under the other's name instead of removing the old one. RENAME_NOREPLACE, once it has
    // succeeded, is a plain rename.
    if (r == 0) PathCall((flags & RENAME_EXCHANGE) ? 'X' : 'R', fromDir, from, toDir, to);
    return r;
}

// The old name stays, so after an L the replay has two names on one inode, and a write through
// either shows under both.
int link(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("link");
    const int r = real(from, to);
    if (r == 0) PathCall('L', AT_FDCWD, from, AT_FDCWD, to);
    return r;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    const int r = real(fromDir, from, toDir, to, flags);
    if (r == 0) PathCall('L', fromDir, from, toDir, to);
    return r;
}

int unlink(const char* path) {
    static const auto real = Real<int (*)(const char*)>("unlink");
    const int r = real(path);
    // unlinkat, remove and rmdir log the same U, because the replay takes the name out of its
    // folder whatever it stood for.
    if (r == 0) PathCall('U', AT_FDCWD, path);
    return r;
}

int unlinkat(int dirfd, const char* path, int flags) {
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    const int r = real(dirfd, path, flags);
    if (r == 0) PathCall('U', dirfd, path);
    return r;
}

int remove(const char* path) {
    static const auto real = Real<int (*)(const char*)>("remove");
    const int r = real(path);
    if (r == 0) PathCall('U', AT_FDCWD, path);
    return r;
}

int rmdir(const char* path) {
    static const auto real = Real<int (*)(const char*)>("rmdir");
    const int r = real(path);
    if (r == 0) PathCall('U', AT_FDCWD, path);
    return r;
}

int mkdir(const char* path, mode_t mode) {
    static const auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    const int r = real(path, mode);
    // Logged only when the folder was really made; for an existing one mkdir fails and leaves no
    // line.
    if (r == 0) PathCall('M', AT_FDCWD, path);
    return r;
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
    static const auto real = Real<int (*)(int, const char*, mode_t)>("mkdirat");
    const int r = real(dirfd, path, mode);
    if (r == 0) PathCall('M', dirfd, path);
    return r;
}

}  // extern "C"
