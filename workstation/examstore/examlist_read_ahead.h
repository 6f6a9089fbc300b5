#pragma once
// The examination list read and decoded on a thread from early in the start, while the main
// window is built, so that its load finds the table filled. The thread decodes into the
// store's own table, which it holds meanwhile (the store's table is empty until Finish), and
// the load takes what was read only when the file it has open is provably the one read, in
// the same state; otherwise the table's records are put back as they were and the load
// reads the file as ever. The read writes no file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/codepage.h"
#include "platform/sys/file_stamp.h"
#include "workstation/examstore/exam_record.h"

namespace examstore {

class ExamListReadAhead {
  public:
    // Reads the list file at `path` as `cp` decodes it into `table`, whose records must be
    // empty ones (a table no list was loaded into); `table` is held until Finish.
    ExamListReadAhead(std::string path, platform::CodePage cp, std::vector<ExamRecord>& table);
    ~ExamListReadAhead();  // Finish, then Drop unless taken
    ExamListReadAhead(const ExamListReadAhead&) = delete;
    ExamListReadAhead& operator=(const ExamListReadAhead&) = delete;

    // Waits for the read and puts the table back where it came from.
    void Finish();
    // After Finish. When the read found `count` records in the file open as `fd`, at
    // `path` as `cp` decodes them, and that file has kept its stamp since before the read
    // (same device, inode, size, change and modification times, settled then): the table's
    // first `count` records are that file's, and `bytes`, `needsRepair` and `idHashes` take
    // what ReadListRecords gives for it; true. Otherwise false, and the table as it was
    // lent. Only the first call can take the read.
    bool Take(const std::string& path, platform::CodePage cp, int fd, std::size_t count, std::string& bytes,
              std::vector<std::uint8_t>& needsRepair, std::vector<std::uint64_t>& idHashes);
    // After Finish: the table's records as they were lent, unless the read was taken.
    void Drop();

  private:
    void Read();

    const std::string path_;
    const platform::CodePage cp_;
    std::vector<ExamRecord>& home_;
    std::vector<ExamRecord> table_;
    bool read_ = false, taken_ = false, returned_ = false;
    std::size_t written_ = 0;  // the table's records the read wrote
    platform::FileStamp stamp_;
    std::size_t count_ = 0;
    std::string bytes_;
    std::vector<std::uint8_t> needsRepair_;
    std::vector<std::uint64_t> idHashes_;
    std::thread thread_;
};

}  // namespace examstore
