#pragma once
// One ini file read once and asked for many keys, with the readings of IniFileGetStr and
// IniFileGetInt (settings_access.h); for a record of keys read together.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/ini_batch.h"

namespace core {

class SettingsSnapshot {
  public:
    SettingsSnapshot(const AppContext& ctx, std::string_view file);

    std::string GetStr(std::string_view section, std::string_view key, std::string_view def) const;
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t def) const;

  private:
    platform::CodePage cp_;
    platform::ProfileText text_;
};

}  // namespace core
