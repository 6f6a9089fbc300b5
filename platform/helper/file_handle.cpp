#include "platform/helper/file_handle.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "platform/helper/handle_table.h"

namespace platform {

namespace {

class FileHandle final : public HelperHandle {
  public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() override { Close(); }

    std::int32_t Read(void* buffer, std::int32_t count) override {
        std::lock_guard lock(mutex_);
        if (fd_ < 0 || !buffer || count <= 0) return 0;
        auto* p = static_cast<char*>(buffer);
        std::int32_t done = 0;
        // read() may hand back less than asked for large blocks; keep going to the end.
        while (done < count) {
            const ssize_t r = ::read(fd_, p + done, std::size_t(count - done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            done += std::int32_t(r);
        }
        return done;
    }

    std::int32_t Write(const void* buffer, std::int32_t count) override {
        std::lock_guard lock(mutex_);
        if (fd_ < 0 || !buffer || count <= 0) return 0;
        const auto* p = static_cast<const char*>(buffer);
        std::int32_t done = 0;
        while (done < count) {
            const ssize_t r = ::write(fd_, p + done, std::size_t(count - done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            done += std::int32_t(r);
        }
        return done;
    }

    bool Seek(std::int64_t offset) override {
        std::lock_guard lock(mutex_);
        if (fd_ < 0 || offset < 0) return false;
        return ::lseek(fd_, off_t(offset), SEEK_SET) == off_t(offset);
    }

    bool Close() override {
        std::lock_guard lock(mutex_);
        if (fd_ < 0) return false;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

  private:
    std::mutex mutex_;  // a close waits for a transfer in progress on another thread
    int fd_;
};

}  // namespace

int RegisterFileDescriptor(int fd) {
    if (fd < 0) return kInvalidHandle;
    // On a full table the descriptor is closed with its object.
    return RegisterHandle(std::make_shared<FileHandle>(fd));
}

}  // namespace platform
