/*
 * Splits ini text into lines, sorts each line by its first characters, and answers lookups or
 * plans edits from the result. FindValue, ForEachKey, PlanWrite and AppendIndex::Scan all go
 * through LineScanner and Classify, so reading and writing agree on what a header or key is.
 * Parsed names and values are views into the content and must not outlive it. AppendIndex carries
 * the walk's state between calls, so Scan has to receive every appended byte once and in order.
 */
#include "platform/sys/ini_format.h"

namespace platform::ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One line: [start, end) is its text without CR LF, next the start of the following line.
struct Line {
    std::size_t start = 0, end = 0, next = 0;
};

class LineScanner {
  public:
    explicit LineScanner(std::string_view content) : s_(content) {}
    bool Next(Line& line) {
        if (pos_ >= s_.size()) return false;
        line.start = pos_;
        std::size_t lf = s_.find('\n', pos_);
        line.next = lf == std::string_view::npos ? s_.size() : lf + 1;
        line.end = lf == std::string_view::npos ? s_.size() : lf;
        if (line.end > line.start && s_[line.end - 1] == '\r') --line.end;
        pos_ = line.next;
        return true;
    }

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

enum class Kind { Blank, Header, Key, Other };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
    std::size_t nameOffset = 0;  // of the key name, from the start of the content
};

// Blanks in front are skipped first, so an indented header or comment still counts as one. A line
// starting with "[" but lacking "]" stays Other even when it holds "=".
Parsed Classify(std::string_view content, const Line& line) {
    Parsed p;
    std::string_view text = content.substr(line.start, line.end - line.start);
    std::size_t lead = 0;
    while (lead < text.size() && IsBlank(text[lead])) ++lead;
    text.remove_prefix(lead);
    if (text.empty()) {
        p.kind = Kind::Blank;
        return p;
    }
    if (text.front() == '[') {
        // The last "]" closes the name and the text after it is ignored: "[a]b] x" names the
        // section "a]b".
        std::size_t close = text.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            p.kind = Kind::Header;
            p.name = TrimBlanks(text.substr(1, close - 1));
        }
        return p;
    }
    if (text.front() == ';') return p;
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return p;
    p.kind = Kind::Key;
    p.name = TrimBlanks(text.substr(0, eq));
    p.value = TrimBlanks(text.substr(eq + 1));
    p.nameOffset = line.start + lead;
    return p;
}

bool NamesEqual(std::string_view a, std::string_view b, CodePage cp) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && UpperAnsiByte(x, cp) != UpperAnsiByte(y, cp)) return false;
    }
    return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::string_view> FindValue(std::string_view content, std::string_view section,
                                          std::string_view key, CodePage cp) {
    LineScanner lines(content);
    Line line;
    // Keys before the first header never match, not even for an empty section name.
    bool inSection = false;
    while (lines.Next(line)) {
        Parsed p = Classify(content, line);
        if (p.kind == Kind::Header)
            inSection = NamesEqual(p.name, section, cp);
        else if (inSection && p.kind == Kind::Key && NamesEqual(p.name, key, cp))
            return p.value;
    }
    return std::nullopt;
}

void ForEachKey(std::string_view content,
                const std::function<void(std::string_view, std::string_view, std::string_view)>& visit) {
    LineScanner lines(content);
    Line line;
    std::string_view section;
    while (lines.Next(line)) {
        Parsed p = Classify(content, line);
        if (p.kind == Kind::Header)
            section = p.name;
        else if (p.kind == Kind::Key)
            visit(section, p.name, p.value);
    }
}

Edit PlanWrite(std::string_view content, std::string_view section, std::string_view key,
               std::string_view value, CodePage cp) {
    LineScanner lines(content);
    Line line;
    bool inSection = false, inFirstSection = false, sectionSeen = false;
    std::size_t insertAt = 0;
    while (lines.Next(line)) {
        Parsed p = Classify(content, line);
        if (p.kind == Kind::Header) {
            inSection = NamesEqual(p.name, section, cp);
            // True only through the first run of the section. Keys under a later header of the
            // same name are still searched, but no longer move the insert position.
            inFirstSection = inSection && !sectionSeen;
            if (inFirstSection) {
                sectionSeen = true;
                insertAt = line.next;
            }
            continue;
        }
        if (p.kind == Kind::Blank) continue;
        // Comments and unrecognised lines move the position too, so a new key lands below them but
        // above the blank lines that end the section.
        if (inFirstSection) insertAt = line.next;
        if (inSection && p.kind == Kind::Key && NamesEqual(p.name, key, cp)) {
            Edit e;
            // The edit runs from the name to the end of the text, leaving indentation and line end
            // alone. For "  Key = old" at the start of the content it has offset 2 and length 9,
            // and its text is "Key=new" for the value "new".
            e.offset = p.nameOffset;
            e.length = line.end - p.nameOffset;
            e.text.append(p.name).append("=").append(value);
            return e;
        }
    }

    Edit e;
    std::size_t at = sectionSeen ? insertAt : content.size();
    e.offset = at;
    // A last line ended by CR alone gets its LF; one with no end at all gets both.
    if (at > 0 && content[at - 1] == '\r')
        e.text = "\n";
    else if (at > 0 && content[at - 1] != '\n')
        e.text = "\r\n";
    if (!sectionSeen) e.text.append("[").append(section).append("]\r\n");
    e.text.append(key).append("=").append(value).append("\r\n");
    return e;
}

// Uses the same byte mapping as NamesEqual, so two names fold alike exactly when they match there.
std::string AppendIndex::Folded(std::string_view name) const {
    std::string folded(name);
    for (char& c : folded) c = char(UpperAnsiByte(static_cast<unsigned char>(c), cp_));
    return folded;
}

void AppendIndex::Scan(std::string_view appended) {
    // Only whole lines are read; a line without its end waits for the rest of it.
    std::string text = std::move(openLine_);
    text.append(appended);
    // Offset in the whole content where `text` starts, which is where the kept open line began.
    // With size_ 10, an open line of 2 bytes and 5 new bytes, text has 7 bytes and base is 10 - (7
    // - 5) = 8.
    const std::size_t base = size_ - (text.size() - appended.size());
    size_ += appended.size();
    const std::size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    openLine_ = text.substr(whole);
    const std::string_view lines = std::string_view(text).substr(0, whole);
    // The same walk as PlanWrite's, carried over from one part to the next.
    LineScanner scanner(lines);
    Line line;
    while (scanner.Next(line)) {
        Parsed p = Classify(lines, line);
        if (p.kind == Kind::Header) {
            section_ = Folded(p.name);
            inSection_ = true;
            // Insertion succeeds only for a section name not met before, so a repeated header
            // leaves the first run's position untouched.
            inFirstRun_ = insertAt_.try_emplace(section_, base + line.next).second;
            continue;
        }
        if (p.kind == Kind::Blank) continue;
        if (inFirstRun_) insertAt_[section_] = base + line.next;
        // Lines are split at LF, so no name holds one and the separator keeps different section
        // and key pairs apart.
        if (inSection_ && p.kind == Kind::Key) keys_.insert(section_ + '\n' + Folded(p.name));
    }
}

bool AppendIndex::Has(std::string_view section, std::string_view key) const {
    return keys_.contains(Folded(section) + '\n' + Folded(key));
}

std::optional<std::string> AppendIndex::PlanAppend(std::string_view section, std::string_view key,
                                                   std::string_view value) const {
    // A key on an unfinished line is not in keys_ yet, so nothing is planned until that line ends.
    // It also means the text needs no line end in front of it.
    if (!openLine_.empty() || Has(section, key)) return std::nullopt;
    const auto run = insertAt_.find(Folded(section));
    // Blank lines or another section after the first run put the new key before the end of the
    // content, which an append cannot do.
    if (run != insertAt_.end() && run->second != size_) return std::nullopt;
    std::string text;
    if (run == insertAt_.end()) text.append("[").append(section).append("]\r\n");
    text.append(key).append("=").append(value).append("\r\n");
    return text;
}

}  // namespace platform::ini
