/*
 * Defines pread and pread64 for the whole test program: a read is checked against one armed file,
 * known by device and inode, and otherwise goes to the kernel. The target is a single set of
 * globals, so one FailingReads may live at a time.
 */
#include "platform/ixofile/tests/failing_reads.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::ixo::test {

namespace {

std::atomic<bool> armed{false};
std::atomic<dev_t> failingDevice{0};
std::atomic<ino_t> failingInode{0};
std::atomic<std::uint64_t> failingFrom{0};

bool Fails(int fd, std::size_t n, off_t at) {
    if (!armed.load()) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_dev != failingDevice.load() || st.st_ino != failingInode.load()) return false;
    // A read that ends exactly at the limit passes: with from = 128, 28 bytes at 100 succeed and
    // 29 fail.
    return std::uint64_t(at) + n > failingFrom.load();
}

ssize_t Read(int fd, void* to, std::size_t n, off_t at) {
    if (Fails(fd, n, at)) {
        errno = EIO;
        return -1;
    }
    // A direct system call, because pread would lead back into this function.
    return ::syscall(SYS_pread64, fd, to, n, at);
}

}  // namespace

FailingReads::FailingReads(const std::filesystem::path& file, std::uint64_t from) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return;
    failingDevice = st.st_dev;
    failingInode = st.st_ino;
    failingFrom = from;
    // Set last, so that a reader which sees it also sees the target.
    armed = true;
}

FailingReads::~FailingReads() { armed = false; }

}  // namespace platform::ixo::test

extern "C" ssize_t pread(int fd, void* to, std::size_t n, off_t at) {
    return platform::ixo::test::Read(fd, to, n, at);
}
extern "C" ssize_t pread64(int fd, void* to, std::size_t n, off_t at) {
    return platform::ixo::test::Read(fd, to, n, at);
}
