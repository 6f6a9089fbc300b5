#include "workstation/shell/setting_write_aside.h"

#include <utility>

#include "platform/sys/ini.h"

namespace shell {

void SettingWriteAside::Start(std::string file, std::string section, std::string key, std::string value,
                              platform::CodePage cp) {
    Wait();
    thread_ = std::thread([file = std::move(file), section = std::move(section), key = std::move(key),
                           value = std::move(value), cp] {
        // Its failure is not reported, as that of the plain write is not either.
        try {
            platform::WriteProfileString(file, section, key, value, cp);
        } catch (...) {
        }
    });
}

void SettingWriteAside::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace shell
