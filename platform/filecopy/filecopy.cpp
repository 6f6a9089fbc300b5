#include "platform/filecopy/filecopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <memory>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace platform {
namespace {

std::atomic<std::int32_t> g_timeoutMs{0};
std::atomic<Clock*> g_clock{nullptr};

Clock& CopyClock() {
    static SystemClock system;
    Clock* c = g_clock.load();
    return c ? *c : system;
}

constexpr std::size_t kChunk = 1 << 20;
constexpr std::size_t kBufferBytes = 256;

bool BufferText(const std::uint8_t* buffer, std::string& text) {
    const void* end = std::memchr(buffer, 0, kBufferBytes);
    if (!end) return false;
    text.assign(reinterpret_cast<const char*>(buffer), static_cast<const std::uint8_t*>(end) - buffer);
    return true;
}

}  // namespace

std::int32_t FfSetCopyTimeout(std::int32_t milliseconds) {
    g_timeoutMs = milliseconds;
    return 1;
}

void FfSetCopyClock(Clock* clock) { g_clock = clock; }

namespace {

// The copy's buffer when the kernel cannot copy between the two files itself: one a
// thread, kept, as a fresh megabyte costs more in page faults than the copying.
char* CopyBuffer() {
    thread_local std::unique_ptr<char[]> buffer(new char[kChunk]);
    return buffer.get();
}

// The target's file before it has a name: a name that does not exist yet is given to a
// file without a name, which vanishes by itself when the copy fails; an existing target is
// replaced by a locked temporary renamed over it. In a staging folder, which goes whole
// when its run fails, an absent target is simply made under its name and removed again if
// the copy fails.
enum class NewTarget { Unnamed, Named };

struct PendingTarget {
    int fd = -1;
    std::string temp;    // empty for a file without a name or one made under its name
    bool named = false;  // made under the target's name
};

PendingTarget CreatePending(const std::filesystem::path& to, bool absent, NewTarget kind) {
    PendingTarget t;
    if (absent && kind == NewTarget::Named) {
        t.fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        t.named = t.fd >= 0;
        if (t.named) return t;
    } else if (absent) {
        const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
        t.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (t.fd >= 0) return t;
    }
    t.fd = CreateTempBeside(to, t.temp);
    return t;
}

// False when the name could not be given; the file without a name is then still open.
bool Publish(const PendingTarget& t, const std::filesystem::path& to) {
    if (t.named) return true;
    if (!t.temp.empty()) return ::rename(t.temp.c_str(), to.c_str()) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(t.fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

enum class Copied { Whole, ReadFailed, WriteFailed, TimedOut };

// Everything from the current offsets on, in chunks, the clock looked at after each.
Copied CopyContent(int in, int out, Clock& clock, std::int64_t start, std::int32_t timeout, std::int64_t& copied) {
    bool inKernel = true;
    for (;;) {
        ssize_t n;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
            if (n < 0 && errno == EINTR) continue;
            // Another volume, an older kernel, or a failure: the plain reads and writes
            // below go on from where it stopped and tell a read from a write failure.
            if (n < 0) {
                inKernel = false;
                continue;
            }
            if (n == 0) return Copied::Whole;
        } else {
            char* buffer = CopyBuffer();
            n = ::read(in, buffer, kChunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Copied::ReadFailed;
            if (n == 0) return Copied::Whole;
            if (!platform::WriteAll(out, buffer, std::size_t(n))) return Copied::WriteFailed;
        }
        copied += n;
        if (timeout > 0 && clock.MonotonicMs() - start > timeout) return Copied::TimedOut;
    }
}

std::int32_t CopyOnce(int in, const struct stat& src, const std::filesystem::path& to, bool absent, NewTarget kind,
                      Clock& clock, std::int64_t start, std::int32_t timeout, std::int64_t& copied,
                      bool& retryNamed) {
    PendingTarget target = CreatePending(to, absent, kind);
    if (target.fd < 0) return kFfTargetNotCreated;
    std::int32_t result = kFfCopied;
    switch (CopyContent(in, target.fd, clock, start, timeout, copied)) {
        case Copied::Whole: break;
        case Copied::ReadFailed: result = kFfSourceUnreadable; break;
        case Copied::WriteFailed: result = kFfWriteFailed; break;
        case Copied::TimedOut: result = kFfTimedOut; break;
    }
    if (result == kFfCopied) {
        struct timespec times[2] = {src.st_atim, src.st_mtim};
        if (::fchmod(target.fd, src.st_mode & 07777) != 0 || ::futimens(target.fd, times) != 0)
            result = kFfWriteFailed;
    }
    bool published = false;
    if (result == kFfCopied) {
        // Flushed data errors of some file systems (network, FUSE) show at the latest at
        // close(); a file without a name must get it while it is still open.
        if (!target.temp.empty()) {
            if (::close(target.fd) != 0) result = kFfWriteFailed;
            target.fd = -1;
        }
        published = result == kFfCopied && Publish(target, to);
        // A file without a name that cannot be given one (the name appeared meanwhile, or
        // the system cannot link it): the copy is made again the usual way.
        if (!published && result == kFfCopied && target.temp.empty() && !target.named) retryNamed = true;
        else if (!published && result == kFfCopied) result = kFfTargetNotCreated;
    }
    if (target.fd >= 0 && ::close(target.fd) != 0 && published) {
        // The name was given to a copy whose last writes failed: it goes again.
        ::unlink(to.c_str());
        result = kFfWriteFailed;
    }
    if (!target.temp.empty() && (result != kFfCopied || !published)) ::unlink(target.temp.c_str());
    if (target.named && result != kFfCopied && !published) ::unlink(to.c_str());
    return result;
}

// The copy from an open source, which it closes; the time-out counts from `start`.
std::int32_t CopyOpened(int in, std::int64_t start, const std::filesystem::path& to, bool absent, NewTarget kind,
                        std::int64_t* bytes) {
    Clock& clock = CopyClock();
    const std::int32_t timeout = g_timeoutMs;
    struct stat src;
    if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
        ::close(in);
        return kFfSourceUnreadable;
    }
    std::int64_t copied = 0;
    bool retryNamed = false;
    std::int32_t result = CopyOnce(in, src, to, absent, kind, clock, start, timeout, copied, retryNamed);
    if (retryNamed) {
        copied = 0;
        result = ::lseek(in, 0, SEEK_SET) == 0
                     ? CopyOnce(in, src, to, false, kind, clock, start, timeout, copied, retryNamed)
                     : kFfSourceUnreadable;
    }
    ::close(in);
    if (bytes) *bytes = result == kFfCopied ? copied : 0;
    return result;
}

}  // namespace

std::int32_t CopyFileChunked(std::string_view source, std::string_view target, std::int64_t* bytes) {
    const std::int64_t start = CopyClock().MonotonicMs();
    int in = OpenFileFd(source, OpenMode::Read);
    if (in < 0) return kFfSourceUnreadable;
    // The folder is looked up as every stored path is; a name that is not there yet keeps
    // its spelling, so a folder of many files is not searched for it at every copy.
    std::filesystem::path to;
    bool absent = false;
    const std::size_t cut = target.find_last_of("\\/");
    if (cut != std::string_view::npos && cut + 1 < target.size()) {
        to = ResolvePath(target.substr(0, cut)) / std::string(target.substr(cut + 1));
        struct stat st;
        if (::lstat(to.c_str(), &st) != 0) {
            if (errno == ENOENT)
                absent = true;
            else
                to = ResolvePath(target);
        }
    } else {
        to = ResolvePath(target);
    }
    return CopyOpened(in, start, to, absent, NewTarget::Unnamed, bytes);
}

std::int32_t CopyFileIntoStaging(std::string_view source, const std::filesystem::path& target,
                                 std::int64_t* bytes) {
    const std::int64_t start = CopyClock().MonotonicMs();
    int in = OpenFileFd(source, OpenMode::Read);
    if (in < 0) return kFfSourceUnreadable;
    return CopyOpened(in, start, target, true, NewTarget::Named, bytes);
}

std::int32_t FfCopyEx(const std::uint8_t* source, const std::uint8_t* target, std::int32_t /*flags*/,
                      CodePage cp) {
    std::string from, to;
    if (!source || !target || !BufferText(source, from) || !BufferText(target, to)) return kFfPathTooLong;
    return CopyFileChunked(FromAnsi(from, cp), FromAnsi(to, cp));
}

}  // namespace platform
