#include "platform/filecopy/filecopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

std::int32_t CopyFileChunked(std::string_view source, std::string_view target, std::int64_t* bytes) {
    Clock& clock = CopyClock();
    const std::int64_t start = clock.MonotonicMs();
    const std::int32_t timeout = g_timeoutMs;
    int in = OpenFileFd(source, OpenMode::Read);
    if (in < 0) return kFfSourceUnreadable;
    struct stat src;
    if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
        ::close(in);
        return kFfSourceUnreadable;
    }
    // The folder is looked up as every stored path is; a name that is not there yet keeps
    // its spelling, so a folder of many files is not searched for it at every copy.
    std::filesystem::path to;
    const std::size_t cut = target.find_last_of("\\/");
    if (cut != std::string_view::npos && cut + 1 < target.size()) {
        to = ResolvePath(target.substr(0, cut)) / std::string(target.substr(cut + 1));
        struct stat st;
        if (::lstat(to.c_str(), &st) != 0 && errno != ENOENT) to = ResolvePath(target);
    } else {
        to = ResolvePath(target);
    }
    std::string temp;
    int out = CreateTempBeside(to, temp);
    if (out < 0) {
        ::close(in);
        return kFfTargetNotCreated;
    }
    std::int32_t result = kFfCopied;
    std::int64_t copied = 0;
    std::vector<char> buffer(std::size_t(std::min<std::int64_t>(std::max<std::int64_t>(src.st_size, 1), kChunk)));
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = kFfSourceUnreadable;
        if (n <= 0) break;
        if (!platform::WriteAll(out, buffer.data(), std::size_t(n))) {
            result = kFfWriteFailed;
            break;
        }
        copied += n;
        if (timeout > 0 && clock.MonotonicMs() - start > timeout) {
            result = kFfTimedOut;
            break;
        }
    }
    ::close(in);
    if (result == kFfCopied) {
        struct timespec times[2] = {src.st_atim, src.st_mtim};
        if (::fchmod(out, src.st_mode & 07777) != 0 || ::futimens(out, times) != 0) result = kFfWriteFailed;
    }
    // close() reports a delayed write error of some file systems (network, FUSE).
    if (::close(out) != 0 && result == kFfCopied) result = kFfWriteFailed;
    if (result == kFfCopied && ::rename(temp.c_str(), to.c_str()) != 0) result = kFfTargetNotCreated;
    if (result != kFfCopied) ::unlink(temp.c_str());
    if (bytes) *bytes = result == kFfCopied ? copied : 0;
    return result;
}

std::int32_t FfCopyEx(const std::uint8_t* source, const std::uint8_t* target, std::int32_t /*flags*/,
                      CodePage cp) {
    std::string from, to;
    if (!source || !target || !BufferText(source, from) || !BufferText(target, to)) return kFfPathTooLong;
    return CopyFileChunked(FromAnsi(from, cp), FromAnsi(to, cp));
}

}  // namespace platform
