#pragma once
// One value of a settings file written on a thread of its own while its caller goes on, as
// durably as a plain write (temporary beside the file, flushed, renamed), and waited for
// before the holder goes away. Other writes of the same file, from any thread, take the
// file's lock before or after it, so none of them is lost.
#include <string>
#include <thread>

#include "platform/sys/codepage.h"

namespace shell {

class SettingWriteAside {
  public:
    SettingWriteAside() = default;
    ~SettingWriteAside() { Wait(); }
    SettingWriteAside(const SettingWriteAside&) = delete;
    SettingWriteAside& operator=(const SettingWriteAside&) = delete;

    // Writes [section] key = value into `file`, as WriteProfileString does; a write begun
    // before is waited for first.
    void Start(std::string file, std::string section, std::string key, std::string value, platform::CodePage cp);
    // Returns once the write begun last is over.
    void Wait();

  private:
    std::thread thread_;
};

}  // namespace shell
