#pragma once
// A file whose reads fail part-way, as a disc or a network share can fail while an image
// is being read: while a FailingReads lives, every read of that file that reaches byte
// `from` or beyond fails with EIO. Its size and everything before `from` read as usual,
// so only a read that has already begun can fail. The test program's own pread stands in
// front of the system's for this; other files are not touched.
#include <cstdint>
#include <filesystem>

namespace platform::ixo::test {

class FailingReads {
  public:
    FailingReads(const std::filesystem::path& file, std::uint64_t from);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

}  // namespace platform::ixo::test
