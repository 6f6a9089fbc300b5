#pragma once
// Many keys of one ini file in one pass, for the callers that read or write a whole
// record of keys at a time: one open and lock instead of one per key. The semantics per
// key are those of GetProfileString and WriteProfileString (ini.h).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace platform {

// The file's bytes as they were at Read; a missing or unreadable file reads as one without
// keys, so every lookup gives its default, as GetProfileString does.
class ProfileText {
  public:
    static ProfileText Read(std::string_view file);
    // GetProfileString on these bytes.
    int GetString(std::string_view section, std::string_view key, std::string_view def, std::string& out,
                  CodePage cp) const;

  private:
    std::optional<std::string> content_;
};

struct ProfileKeyValue {
    std::string_view key;
    std::string_view value;
};

// The same bytes as WriteProfileString of each pair in order into `section`, under one
// lock, with one atomic replacement (or one append when only lines were added at the
// end). A key WriteProfileString refuses is skipped and makes the result false; nothing
// is written when the file cannot be, and then the old file stays as it was.
bool WriteProfileStrings(std::string_view file, std::string_view section, std::span<const ProfileKeyValue> entries,
                         CodePage cp);

}  // namespace platform
