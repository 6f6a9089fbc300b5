/*
 * Takes and probes whole-file locks that belong to an open file description, so holding the lock
 * means keeping fd_ open. Acquire goes through TryAcquire and writes the title only once the lock
 * is held, and ReadHeldLockTitle tests for a holder before it reads that title.
 */
#include "platform/sys/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/paths.h"

namespace platform {
namespace {

// The zeroed length makes the lock reach to the end of the file however it grows, and these lock
// commands require the zeroed l_pid.
struct flock WholeFile(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return fl;
}

}  // namespace

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::Attempt InstanceLock::TryAcquire(std::string_view lockFile) {
    // An old lock goes first: a second open of the same file is a new description and would
    // conflict with this object's own lock.
    Release();
    // Close-on-exec: a program we start must not inherit the lock and outlive us with it.
    int fd = ::open(ResolvePath(lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return Attempt::Unavailable;
    struct flock fl = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        // errno is read before close, which may overwrite it.
        bool busy = errno == EAGAIN || errno == EACCES;
        ::close(fd);
        return busy ? Attempt::Busy : Attempt::Unavailable;
    }
    fd_ = fd;
    return Attempt::Held;
}

bool InstanceLock::Acquire(std::string_view lockFile, std::string_view title) {
    if (TryAcquire(lockFile) != Attempt::Held) return false;
    if (::ftruncate(fd_, 0) == 0 && !title.empty()) {
        ssize_t n = ::pwrite(fd_, title.data(), title.size(), 0);
        (void)n;  // the title is a courtesy to readers; the lock holds without it
    }
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the description drops its lock
    fd_ = -1;
}

std::optional<std::string> ReadHeldLockTitle(std::string_view lockFile) {
    int fd = ::open(ResolvePath(lockFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct flock fl = WholeFile(F_RDLCK);
    std::optional<std::string> title;
    // F_UNLCK comes back when nothing conflicts. A read-lock probe conflicts only with a write
    // lock, the kind TryAcquire takes.
    if (::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) {
        std::string text(4096, '\0');
        ssize_t n = ::pread(fd, text.data(), text.size(), 0);
        text.resize(n < 0 ? 0 : std::size_t(n));
        title = std::move(text);
    }
    ::close(fd);
    return title;
}

}  // namespace platform
