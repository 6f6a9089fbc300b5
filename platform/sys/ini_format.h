#pragma once
// The text of a private-profile file, single-byte, as it lies on disk: finding a key's
// value and planning the smallest edit that sets one. No file access here.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/sys/codepage.h"

namespace platform::ini {

// Blanks and tabs around names and values.
std::string_view TrimBlanks(std::string_view s);

// The value of the first `key` in a section named `section` (sections with the same name
// are searched in file order), blanks around it removed, quotes kept. Names compare
// without regard to letter case in code page `cp`. nullopt when there is no such key.
std::optional<std::string_view> FindValue(std::string_view content, std::string_view section,
                                          std::string_view key, CodePage cp);

// Every key line in file order with the name of the section it stands in ("" before the
// first header); names and values as FindValue gives them. One pass over the content.
void ForEachKey(std::string_view content,
                const std::function<void(std::string_view section, std::string_view key, std::string_view value)>& visit);

// Replace `length` bytes at `offset` by `text`. An append has offset == content size and length 0.
struct Edit {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string text;
};

// The edit that makes `[section] key` read `value`: the key's line rewritten in place
// (indentation and the file's spelling of the key kept), else a new line after the last
// non-blank line of the first such section, else a new section at the end of the file.
// New lines end in CR LF. Names and value must already be free of CR, LF and NUL.
Edit PlanWrite(std::string_view content, std::string_view section, std::string_view key,
               std::string_view value, CodePage cp);

// What FindValue and PlanWrite read of a content that only grows at its end (a log written
// entry after entry), kept by scanning each appended part once instead of the whole
// content at every entry. Names compare as there, in code page `cp`.
class AppendIndex {
  public:
    explicit AppendIndex(CodePage cp) : cp_(cp) {}
    // The next bytes of the content, right after those given before.
    void Scan(std::string_view appended);
    std::size_t Size() const { return size_; }
    // Whether FindValue would find `[section] key`.
    bool Has(std::string_view section, std::string_view key) const;
    // The bytes PlanWrite would append for a key the content does not hold yet; nullopt
    // when its edit is anything else (the key is there, the section's first run ends before
    // the end of the content, or the last line has no line end yet).
    std::optional<std::string> PlanAppend(std::string_view section, std::string_view key,
                                          std::string_view value) const;

  private:
    std::string Folded(std::string_view name) const;
    CodePage cp_;
    std::size_t size_ = 0;
    std::string openLine_;  // a last line not ended yet
    bool inSection_ = false, inFirstRun_ = false;
    std::string section_;  // folded, of the last header
    // Per folded section name, where PlanWrite puts a new key of it: after the last
    // non-blank line of its first run.
    std::unordered_map<std::string, std::size_t> insertAt_;
    std::unordered_set<std::string> keys_;  // folded section, '\n', folded key
};

}  // namespace platform::ini
