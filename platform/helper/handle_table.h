#pragma once
// The handle numbers that the helper library's block calls work on. Files and serial ports
// register their own handle objects here, so FfRead/FfWrite/FfClose serve both. Numbers
// are never reused: a stale close of an old number then closes nothing.
#include <cstdint>
#include <memory>

namespace platform {

inline constexpr int kInvalidHandle = -1;

class HelperHandle {
  public:
    virtual ~HelperHandle() = default;
    // Bytes moved; 0 at the end of the data or on failure. A short count is possible.
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
    virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
    // Position counted from the start; false when the object cannot be positioned.
    virtual bool Seek(std::int64_t offset) = 0;
    // Called once, when the number is released.
    virtual bool Close() = 0;
};

// A fresh number above 0 for the object, or -1 when there is none.
int RegisterHandle(std::shared_ptr<HelperHandle> object);
// The object of a live number, or null.
std::shared_ptr<HelperHandle> LookupHandle(int handle);
// Takes the number out of the table and hands back its object (null when unknown).
std::shared_ptr<HelperHandle> ReleaseHandle(int handle);

}  // namespace platform
