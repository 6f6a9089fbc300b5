#pragma once
// Many keys of one ini file in one pass, for the callers that read or write a whole
// record of keys at a time: one open and lock instead of one per key. The semantics per
// key are those of GetProfileString and WriteProfileString (ini.h).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Indexes every key, for a reader that asks for many: each GetString in code page `cp`
    // after it is one lookup instead of a pass over the text; the answers are the same.
    void IndexKeys(CodePage cp);

  private:
    std::optional<std::string_view> Find(std::string_view section, std::string_view key, CodePage cp) const;

    struct Span {
        std::size_t at, length;
    };
    std::optional<std::string> content_;
    std::optional<CodePage> indexCp_;
    std::unordered_map<std::string, Span> index_;  // folded "section\nkey": its first value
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
