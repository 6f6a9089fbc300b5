/*
 * Brings texts from dictionaries, captions and report rows into one comparable form, and decides
 * whether a row meets the find window's criteria. BuildFindRowKey turns the displayed columns into
 * a fixed-width key, and MatchFindRow compares it with a template of the same type. The text
 * comparisons trim and upper-case both sides again, so the blank padding of the keys does not
 * affect a match. Tests that return an integer use -1 for yes and 0 for no.
 */
#include "workstation/examstore/match_keys.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"

namespace examstore {

std::string UpperTrim(std::string_view text) { return platform::UpperText(core::TrimAtControl(text)); }

std::string UpperTrimOrQuery(std::string_view text) {
    std::string t = UpperTrim(text);
    return t.empty() ? "?" : t;
}

std::string CutAtControlKeepFirst(std::string_view text) {
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    if (chars.empty()) return "";
    std::string out(chars[0]);
    // Starts at the second character, so a control character in first place is kept: bytes 1, A,
    // B, 2, C give 1, A, B.
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if (chars[i].size() == 1 && static_cast<unsigned char>(chars[i][0]) < 32) break;
        out += chars[i];
    }
    while (!out.empty() && out.size() > chars[0].size() && out.back() == ' ') out.pop_back();
    // The loop above never removes the first character, so a text of blanks only is still one
    // blank here and has to be emptied separately.
    if (out == " ") out.clear();
    return out;
}

std::string UpperCutOrQuery(std::string_view text) {
    std::string t = CutAtControlKeepFirst(text);
    if (t.empty()) return "?";
    // Only a leading NUL is replaced and the rest stays: NUL, a, b becomes "?AB".
    if (t[0] == '\0') t[0] = '?';
    return platform::UpperText(t);
}

std::int32_t TextStartsWith(std::string_view text, std::string_view start) {
    if (start.empty()) return -1;
    return text.size() >= start.size() && text.substr(0, start.size()) == start ? -1 : 0;
}

std::string DictionaryKeyText(const DictionaryList& list, std::int32_t count, std::int32_t code) {
    // The smaller of the two counts is the limit, so a count of 10 over a list of 4 entries still
    // gives "" for code 4.
    const std::int32_t n = std::min<std::int64_t>(count, std::int64_t(list.size()));
    if (code < 0 || code >= n) return "";
    return UpperTrim(list[std::size_t(code)].text);
}

std::string CaptionKeyText(const std::vector<std::string>& captions, std::int32_t index) {
    if (index < 0 || std::size_t(index) >= captions.size()) return "";
    return UpperTrim(captions[std::size_t(index)]);
}

std::string FixedWidth(std::string_view text, std::size_t width) { return core::FixedWidthChars(text, width); }

namespace {

std::string Column(const platform::ui::ReportList& list, int row, int column, std::size_t width) {
    return FixedWidth(UpperTrim(list.Text(row, column)), width);
}

// The shown text is compared exactly, without trimming or case folding. Any other text gives "0",
// which fails a template asking for "1" or "2".
std::string RowSex(const std::string& shown, const FindRowTexts& t) {
    if (shown == t.UnknownEntryText) return "0";
    if (shown == t.SexText1) return "1";
    if (shown == t.SexText2) return "2";
    return "0";
}

// The first equal caption wins. An unknown text gives 0, the same as the first caption, so the
// result stays within 0 to 5 and never equals kFindAnyResult.
std::uint8_t RowResult(const std::string& shown, const FindRowTexts& t) {
    for (std::size_t i = 0; i < t.ExamTypeTexts.size(); ++i)
        if (shown == t.ExamTypeTexts[i]) return std::uint8_t(i);
    return 0;
}

}  // namespace

bool KeyTextSet(std::string_view field) { return !core::TrimAtControl(field).empty(); }

bool KeyTextsEqual(std::string_view key, std::string_view tmpl) { return UpperTrim(key) == UpperTrim(tmpl); }

bool KeyTextStartsWith(std::string_view key, std::string_view tmpl) {
    return TextStartsWith(UpperTrim(key), UpperTrim(tmpl)) == -1;
}

std::int32_t BuildFindRowKey(const platform::ui::ReportList& list, int row, const FindRowTexts& texts,
                             FindRowKey& key) {
    key.surname = Column(list, row, 2, kFindSurnameWidth);
    key.firstName = Column(list, row, 3, kFindNameWidth);
    // The column shows the case-history number or the examination instead of the second name.
    const bool secondNameShown = texts.SekNameOrExam == 0 && texts.ViewerSecNameOrID == 0;
    // When the column holds something else the key gets blanks, so a set second-name criterion
    // rejects the row instead of being compared with unrelated text.
    key.secondName = FixedWidth(secondNameShown ? UpperTrim(list.Text(row, 4)) : "", kFindNameWidth);
    key.birthYear = Column(list, row, 5, kFindYearWidth);
    key.sex = RowSex(list.Text(row, 6), texts);
    key.contingent = Column(list, row, 7, 1);
    key.institution = Column(list, row, 8, kFindInstitutionWidth);
    const std::string examId = list.Text(row, 11);
    const std::vector<std::string_view> id = core::SplitUtf8Chars(examId);
    std::string day;
    // Takes the tenth and eleventh characters, so "ABCDEFGHI15" gives "15". A shorter identifier
    // leaves blanks after padding.
    for (std::size_t i = 9; i < 11 && i < id.size(); ++i) day += id[i];
    key.imageDay = FixedWidth(day, kFindDayWidth);
    key.analysisResult = RowResult(list.Text(row, 10), texts);
    key.extraText = FixedWidth(texts.AddAssOrPhys == 1 ? UpperTrim(list.Text(row, 9)) : "", kFindExtraWidth);
    return 0;
}

std::int32_t MatchFindRow(const FindRowKey& key, const FindRowKey& tmpl) {
    if (tmpl.sex != "0" && tmpl.sex != key.sex) return 0;
    if (tmpl.analysisResult != kFindAnyResult && tmpl.analysisResult != key.analysisResult) return 0;
    // Holds references only, so no text is copied for a row; the last member chooses between a
    // prefix and a full comparison.
    const struct {
        const std::string& k;
        const std::string& t;
        bool prefix;
    } fields[] = {
        {key.contingent, tmpl.contingent, false}, {key.institution, tmpl.institution, false},
        {key.firstName, tmpl.firstName, true},    {key.secondName, tmpl.secondName, true},
        {key.surname, tmpl.surname, false},       {key.birthYear, tmpl.birthYear, true},
        {key.imageDay, tmpl.imageDay, true},      {key.extraText, tmpl.extraText, true},
    };
    for (const auto& f : fields) {
        // Without this an empty criterion compared in full would accept only rows whose field is
        // blank.
        if (!KeyTextSet(f.t)) continue;
        // A birth year of "19" accepts "1985", while a surname of "AB" does not accept "ABC".
        if (f.prefix ? !KeyTextStartsWith(f.k, f.t) : !KeyTextsEqual(f.k, f.t)) return 0;
    }
    return -1;
}

}  // namespace examstore
