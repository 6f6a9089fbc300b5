#pragma once
// The backup tool's own readers of the main settings file and of its language files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backup/backup_state.h"

namespace backup {

// The value read into a 260-character buffer with `def`, cut at its first control
// character and left-trimmed; nothing written.
std::string PlainRead(const BackupState& st, std::string_view section, std::string_view key, std::string_view def);

// A whole number of any size that fits 32 bits; nothing for other texts.
std::optional<std::int32_t> WholeNumber(std::string_view text);

// The value as a number, else `def`; the Save form always writes the result back.
std::int32_t IniGetIntNoLimit(const BackupState& st, std::string_view section, std::string_view key,
                              std::int32_t def);
std::int32_t IniGetIntSaveNoLimit(const BackupState& st, std::string_view section, std::string_view key,
                                  std::int32_t def);

// <AppPath>\Lang\<form>.<LangCode> only; "" when the file or key is missing. Never writes.
std::string LangTextNoFallback(const BackupState& st, std::string_view section, std::string_view key,
                               std::string_view form);

// A text of the tool's own language file Lang\Backup.<LangCode>, written back when missing.
std::string BackupText(const BackupState& st, std::string_view section, std::string_view key,
                       std::string_view def);

}  // namespace backup
