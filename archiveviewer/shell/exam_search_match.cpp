#include "archiveviewer/shell/exam_search_match.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace archiveviewer {

namespace {

// Cut at the first control character, blanks trimmed on both sides; no copy, since the
// list window tests every row of a list of many thousands.
std::string_view Trim(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (static_cast<unsigned char>(t[i]) < 32) {
            t = t.substr(0, i);
            break;
        }
    }
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// The next code point of UTF-8 text (a stray byte stands for itself).
char32_t Next(std::string_view t, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra && i + std::size_t(extra) >= t.size()) extra = 0;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i++]) & 0x3F);
    return cp;
}

char32_t Fold(char32_t c) {
    if (c < 128) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return platform::UpperCodePoint(c);
}

// Text begins with prefix (whole = the same length too), letter case ignored.
bool Compare(std::string_view text, std::string_view prefix, bool whole) {
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        if (Fold(Next(text, i)) != Fold(Next(prefix, j))) return false;
    }
    return !whole || i == text.size();
}

bool NumbersEqual(std::string_view a, std::string_view b) {
    double x = 0, y = 0;
    const auto ra = std::from_chars(a.data(), a.data() + a.size(), x);
    const auto rb = std::from_chars(b.data(), b.data() + b.size(), y);
    return !a.empty() && !b.empty() && ra.ec == std::errc() && ra.ptr == a.data() + a.size() &&
           rb.ec == std::errc() && rb.ptr == b.data() + b.size() && x == y;
}

enum class Test { Prefix, Exact, ExactCase };

// A beginning of the row's value, as Compare(Trim(value), criterion, false) finds it for
// valid UTF-8, without trimming the whole value: the comparison reads at most four bytes per
// criterion byte, so only those are searched for the cut, and blanks at the end can never
// match the last letter of a trimmed criterion.
bool BeginsWith(const std::string& rowValue, std::string_view c) {
    const std::string_view t = rowValue;
    std::size_t start = 0;
    while (start < t.size() && t[start] == ' ') ++start;
    std::size_t end = t.size();
    const std::size_t reach = std::min(t.size(), start + 4 * c.size());
    for (std::size_t i = start; i < reach; ++i)
        if (static_cast<unsigned char>(t[i]) < 32) {
            end = i;
            break;
        }
    return Compare(t.substr(start, end - start), c, false);
}

// True when the criterion is empty or the row's value passes the test. The row's value is
// taken by reference and read only under a condition: a row spans many cache lines, and a
// search sets few conditions.
bool Holds(const std::string& rowValue, std::string_view criterion, Test test) {
    const std::string_view c = Trim(criterion);
    if (c.empty()) return true;
    switch (test) {
        case Test::Prefix: return BeginsWith(rowValue, c);
        case Test::Exact: return Compare(Trim(rowValue), c, true);
        case Test::ExactCase: return Trim(rowValue) == c;
    }
    return false;
}

// DDMMYYYY: each part of the criterion that is blank sets no condition.
bool DateHolds(const std::string& rowValue, std::string_view criterion) {
    constexpr std::pair<std::size_t, std::size_t> parts[] = {{0, 2}, {2, 2}, {4, 4}};
    for (auto [at, n] : parts) {
        const std::string_view c = at < criterion.size() ? criterion.substr(at, n) : std::string_view();
        if (c.find_first_not_of(' ') == std::string_view::npos) continue;
        const std::string_view row = rowValue;
        const std::string_view r = at < row.size() ? row.substr(at, n) : std::string_view();
        if (r != c) return false;
    }
    return true;
}

}  // namespace

bool ExamRowMatches(const selection::ArchiveIndexRecord& row, const selection::ArchiveIndexRecord& c,
                    ExamMatchOptions options) {
    if (c.sex != 3 && row.sex != c.sex) return false;
    if (c.analysisResult != 6 && row.analysisResult != c.analysisResult) return false;
    if (!Holds(row.surname, c.surname, options.surnamePrefix ? Test::Prefix : Test::Exact)) return false;
    if (!Holds(row.birthYear, c.birthYear, Test::ExactCase)) return false;
    if (!DateHolds(row.xrayDate, c.xrayDate)) return false;
    if (!Holds(row.organName, c.organName, Test::Prefix)) return false;
    if (!Holds(row.contingent, c.contingent, Test::Exact)) return false;
    if (!Holds(row.department, c.department, Test::Exact)) return false;
    if (!Holds(row.physician, c.physician, Test::Exact)) return false;
    if (!Holds(row.radiographer, c.radiographer, Test::Exact)) return false;
    if (!Holds(row.projectionName, c.projectionName, Test::Exact)) return false;
    if (!Holds(row.referredTo, c.referredTo, Test::Exact)) return false;
    if (!Holds(row.referringInstitution, c.referringInstitution, Test::Exact)) return false;
    if (!Holds(row.finalDiagnosis, c.finalDiagnosis, Test::Prefix)) return false;
    if (!Holds(row.supposedDiagnosis, c.supposedDiagnosis, Test::Prefix)) return false;
    if (!Holds(row.birthMonth, c.birthMonth, Test::ExactCase)) return false;
    if (!Holds(row.birthDay, c.birthDay, Test::ExactCase)) return false;
    if (!Holds(row.firstName, c.firstName, Test::Prefix)) return false;
    if (!Holds(row.secondName, c.secondName, Test::Prefix) &&
        !(options.secondNameIsNumber && NumbersEqual(Trim(row.secondName), Trim(c.secondName))))
        return false;
    if (!Holds(row.occupation, c.occupation, Test::Exact)) return false;
    return DateHolds(row.diagnosisDate, c.diagnosisDate);
}

}  // namespace archiveviewer
