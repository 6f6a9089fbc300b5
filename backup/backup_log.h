#pragma once
// The backup log <AppPath>\Error\backup.log: an ini file of one entry per event, each key
// holding its latest value, so an interrupted run shows where it stopped. It is written
// entry by entry in place and not flushed: a run writes two entries per file copied, and
// a flush per entry would cost more than the copies.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"

namespace backup {

class BackupLog {
  public:
    BackupLog() = default;
    ~BackupLog();
    BackupLog(const BackupLog&) = delete;
    BackupLog& operator=(const BackupLog&) = delete;

    // Deletes the old log and starts a new, empty one at `file` (stored form).
    void Start(std::string_view file, platform::CodePage cp);
    bool Started() const { return started_; }
    // `[section] key` = value; a failed write loses the entry and nothing else.
    void Write(std::string_view section, std::string_view key, std::string_view value);

  private:
    bool started_ = false;
    int fd_ = -1;
    platform::CodePage cp_ = platform::CodePage::Cp1252;
    std::string content_;  // the file's bytes
};

// "00" … "99" and above for width 2; "000" … "999" and above for any other width.
std::string ZeroPadShort(std::int16_t n, std::int16_t width);
// <hh>:<mm>:<ss>.<mmm> and <yyyy>.<MM>.<dd>.
std::string LogTimeText(const platform::LocalTime& t);
std::string LogDateText(const platform::LocalTime& t);

}  // namespace backup
