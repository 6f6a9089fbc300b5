/*
 * Real blocks are written to the disk, and success needs the open, the writes, the close and the
 * delete all to work.
 */
#include "workstation/datacard/write_test.h"

#include <unistd.h>

#include <vector>

#include "core/file_helpers.h"
#include "platform/sys/files.h"

namespace datacard {

std::int32_t ПроверкаTestSize(const core::AppContext& ctx, const core::StationSettings& settings,
                              const examstore::ExamStore& store) {
    if (store.ArchiveMode || store.TempArchiveMode) return -1;
    if (settings.ConsoleCur != 1) return 1;
    std::string path = ctx.WorkPath + "/IXO/testwrite.ix_";
    core::DeleteFileForce(path);
    int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd < 0) return -1;
    constexpr std::size_t kBlock = 1048576;
    std::vector<char> block(kBlock, '\0');
    bool written = true;
    for (int i = 0; i < 9 && written; ++i) {
        std::size_t done = 0;
        while (done < kBlock) {
            // A write may take fewer bytes than asked, so the next one resumes at done; zero
            // counts as failure, or the loop could spin forever.
            ssize_t n = ::write(fd, block.data() + done, kBlock - done);
            if (n <= 0) {
                written = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    // Close and delete run even after a failed write; moved into the return expression, they would
    // be skipped.
    bool closed = ::close(fd) == 0;
    bool deleted = core::DeleteFileForce(path) == 1;
    return written && closed && deleted ? 1 : -1;
}

}  // namespace datacard
