#pragma once
// Locks that tell other programs "this program runs" or "this window is open". Each is
// an open-file-description lock on a lock file of its own, so the kernel drops it when
// the holder ends, however it ends: a crash never blocks the next start. The lock file
// stays in place; removing it would let two holders lock two different files.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates the lock file when missing and takes the lock, in one step, so two starts
    // that race cannot both win. `title` is stored in the file for ReadHeldLockTitle.
    // False when another holder has the lock or its folder is missing.
    bool Acquire(std::string_view lockFile, std::string_view title = {});
    // One attempt that tells a lock held by someone else (Busy: worth waiting for) from a
    // lock file that cannot be made or opened here (Unavailable).
    enum class Attempt { Held, Busy, Unavailable };
    Attempt TryAcquire(std::string_view lockFile);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// The title stored by the live holder of a lock file, or nullopt when nobody holds it.
// It only looks: a program starting at the same moment still gets its lock.
std::optional<std::string> ReadHeldLockTitle(std::string_view lockFile);

}  // namespace platform
