/*
 * Turns an examination row into a fixed-width record and back, and builds and reads the names of
 * the files that carry it. Encoding and decoding walk the same width table in the same order, so a
 * change to it alters the format for sender and receiver alike.
 */
#include "workstation/links/exam_row_file.h"

#include "core/control_text.h"

namespace links {

namespace {

constexpr std::size_t kIconWidth = 3;
// Widths of the carried columns 0 … 12, after the icon key.
constexpr std::array<std::size_t, kCarriedColumns> kWidths = {4, 5, 30, 30, 30, 4, 1, 10, 10, 10, 10, 19, 39};

// The width counts bytes after conversion to the code page, not UTF-8 bytes. "Ann" in a 30-byte
// field becomes three letters and 27 blanks, and a longer text loses its end.
void PutField(std::string& out, std::string_view utf8, std::size_t width, platform::CodePage cp) {
    std::string bytes = platform::ToAnsi(utf8, cp);
    bytes.resize(width, ' ');
    out += bytes;
}

// Folds only A to Z; other bytes must match exactly.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string EncodeExamListRow(const ExamListRow& row, platform::CodePage cp) {
    std::string out;
    out.reserve(kExamListRowSize);
    PutField(out, row.icon, kIconWidth, cp);
    for (int c = 0; c < kCarriedColumns; ++c) PutField(out, row.text[std::size_t(c)], kWidths[std::size_t(c)], cp);
    return out;
}

std::optional<ExamListRow> DecodeExamListRow(std::string_view bytes, platform::CodePage cp) {
    // The icon's 3 bytes and the columns' 202 make 205, so past this check no field can run over
    // the end.
    if (bytes.size() < kExamListRowSize) return std::nullopt;
    ExamListRow row;
    std::size_t at = 0;
    row.icon = platform::FromAnsi(bytes.substr(at, kIconWidth), cp);
    at += kIconWidth;
    for (int c = 0; c < kCarriedColumns; ++c) {
        const std::size_t w = kWidths[std::size_t(c)];
        row.text[std::size_t(c)] = platform::FromAnsi(bytes.substr(at, w), cp);
        at += w;
    }
    return row;
}

// Only ASCII letters and digits pass, which keeps path separators, dots and wildcards out of file
// names built from the id.
bool ExamIdUsable(std::string_view examId) {
    if (examId.size() != kExamIdLength) return false;
    for (char c : examId)
        if (!IsLetterOrDigit(c)) return false;
    return true;
}

std::string ExamRowFileName(int console, std::string_view examId) {
    return "Add" + core::ZeroPad(std::int16_t(console), 2) + std::string(examId) + ".tmp";
}

std::string ExamRowFilePattern(int console) {
    return "Add" + core::ZeroPad(std::int16_t(console), 2) + std::string(kExamIdLength, '?') + ".tmp";
}

std::optional<std::string> ExamIdOfRowFileName(std::string_view name, int console) {
    // With the length fixed at 28, a five-character prefix leaves the id at positions 5 to 23 and
    // ".tmp" at 24, so the cuts below stay in range.
    if (name.size() != kExamRowFileNameLength) return std::nullopt;
    const std::string prefix = "Add" + core::ZeroPad(std::int16_t(console), 2);
    // The folder search ignores letter case, so the name is read the same way.
    if (!SameLetters(name.substr(0, prefix.size()), prefix) || !SameLetters(name.substr(name.size() - 4), ".tmp"))
        return std::nullopt;
    std::string id(name.substr(prefix.size(), kExamIdLength));
    if (!ExamIdUsable(id)) return std::nullopt;
    return id;
}

}  // namespace links
