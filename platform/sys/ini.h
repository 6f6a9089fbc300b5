#pragma once
// The private-profile functions: one key of an ini file per call, with the Windows
// semantics the programs rely on. Texts in and out are UTF-8; the file is single-byte
// text in code page `cp`. `file` is a stored path (Windows or POSIX form).
//
// Nothing is cached (outside a ProfileLogScope, below): every call reads the file, so a
// change made by another program is seen at the next call. Writes are serialised between processes by an advisory lock
// on the file and replace it atomically: the new file is synced, renamed into place and
// its folder synced before the call returns, so a power cut leaves the old file or the
// new one, never a part. Only the logs (the log entries below, and files named "*.log")
// grow in place one entry at a time, unsynced: a power cut may cost their last entries.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/sys/codepage.h"

namespace platform {

// The callers' buffer: at most 259 characters of a value arrive.
inline constexpr int kProfileBufferChars = 260;

// `[section] key` of `file` into `out`: blanks around the value and one pair of enclosing
// single or double quotes stripped, cut to 259 characters. A missing key or file gives
// `def` without its trailing blanks. Section and key names compare without regard to
// letter case; the first of duplicate keys wins. Returns the number of characters stored.
int GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view def, std::string& out, CodePage cp);

// A whole file read once, for a reader that asks for many keys of it.
class ProfileFile {
  public:
    // One key line: names and value as GetProfileString reads them (UTF-8).
    struct Entry {
        std::string section, key, value;
    };
    // nullopt when the file cannot be read.
    static std::optional<ProfileFile> Read(std::string_view file, CodePage cp);
    // Every key line in file order, duplicates included (the first one is the one read).
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    ProfileFile() = default;
    std::vector<Entry> entries_;
};

// Sets `[section] key` = `value` ("Key=" for an empty value): an existing key is replaced
// in place, a new key goes at the end of its section, a new section at the end of the
// file; every other byte stays. Creates the file when its folder exists. CR, LF and NUL
// in the texts become blanks. False when the file cannot be written, and for a key that
// could not be read back: one holding "=" or beginning with "[" or ";".
bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value, CodePage cp);

// The same for the write-only logs, whose keys carry event texts: a key may hold "=";
// such a line is never found again, so it is always added.
bool WriteProfileLogEntry(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view value, CodePage cp);

// A log entry under the first stamp `stampOf(0)`, `stampOf(1)`, … `stampOf(tries)` whose key
// the file does not hold yet (the last one regardless), chosen and written under the file's
// lock: the file is read once, and two programs logging at once cannot take one key.
struct ProfileLogStamp {
    std::string section, key;
};
bool WriteProfileLogEntryAtFreeKey(std::string_view file, const std::function<ProfileLogStamp(int)>& stampOf,
                                   int tries, std::string_view value, CodePage cp);

// While one lives, WriteProfileLogEntryAtFreeKey keeps what it read of each log, and what
// it added, for the next entry: a long run of entries (the restore of the book writes seven
// an image) no longer reads and parses the whole growing log at every one. What is kept
// is used only while the log is the file this program last wrote, of the same size and
// change time, checked under its lock; an entry of any other writer meanwhile makes it
// read afresh. Never kept past one operation. Scopes nest; the outermost ends what is
// kept. It serves every thread of the process.
class ProfileLogScope {
  public:
    ProfileLogScope();
    ~ProfileLogScope();
    ProfileLogScope(const ProfileLogScope&) = delete;
    ProfileLogScope& operator=(const ProfileLogScope&) = delete;
    // Whole reads of a log in the open scope so far.
    static std::size_t Reads();
};

// True when `[section] key` is present in the file.
bool ProfileKeyExists(std::string_view file, std::string_view section, std::string_view key, CodePage cp);

}  // namespace platform
