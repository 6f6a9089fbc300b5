#pragma once
// The keys every search and filter compares: texts cut at their first control character,
// trimmed and upper-cased (Cyrillic too), the "?" forms used as row keys of the search
// databases, a prefix test, and texts of dictionaries and caption tables by code. The find
// window's row key and its match rule live here too.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/report_list.h"
#include "workstation/examstore/dictionary_record.h"

namespace examstore {

std::string UpperTrim(std::string_view text);
// UpperTrim, or "?" when that is empty.
std::string UpperTrimOrQuery(std::string_view text);
// "" for "", else the first character whatever it is, then up to the next control character,
// trailing blanks removed; leading blanks stay.
std::string CutAtControlKeepFirst(std::string_view text);
// The legacy store's row key: CutAtControlKeepFirst, "?" for empty or a leading NUL, upper case.
std::string UpperCutOrQuery(std::string_view text);

// −1 when `start` is empty or `text` begins with it (exact characters), else 0.
std::int32_t TextStartsWith(std::string_view text, std::string_view start);

// A criterion is set when its text is not empty once cut at its first control character
// and trimmed; keys and criteria compare after UpperTrim on both sides.
bool KeyTextSet(std::string_view field);
bool KeyTextsEqual(std::string_view key, std::string_view tmpl);
bool KeyTextStartsWith(std::string_view key, std::string_view tmpl);

// UpperTrim of entry `code` of the first `count` entries; "" when there is no such entry.
std::string DictionaryKeyText(const DictionaryList& list, std::int32_t count, std::int32_t code);
// UpperTrim of caption `index`; "" when there is no such entry.
std::string CaptionKeyText(const std::vector<std::string>& captions, std::int32_t index);

// Widths of the find key's texts, in characters.
inline constexpr std::size_t kFindSurnameWidth = 30;
inline constexpr std::size_t kFindNameWidth = 30;
inline constexpr std::size_t kFindYearWidth = 4;
inline constexpr std::size_t kFindInstitutionWidth = 19;
inline constexpr std::size_t kFindDayWidth = 2;
inline constexpr std::size_t kFindExtraWidth = 4;
inline constexpr std::uint8_t kFindAnyResult = 6;

// One book row as the find window compares it, and the window's template in the same form
// (sex "0" and result 6 meaning any).
struct FindRowKey {
    std::string surname;
    std::string firstName;
    std::string secondName;
    std::string birthYear;
    std::string sex = "0";
    std::string contingent;
    std::string institution;
    std::string imageDay;
    std::uint8_t analysisResult = 0;
    std::string extraText;

    bool operator==(const FindRowKey&) const = default;
};

// What the row key reads beside the row: the texts the book shows and the switches that
// change what its columns hold.
struct FindRowTexts {
    std::string UnknownEntryText = "!?";
    std::string SexText1;
    std::string SexText2;
    std::array<std::string, 6> ExamTypeTexts;
    std::int32_t SekNameOrExam = 0;
    std::int32_t ViewerSecNameOrID = 0;
    std::int32_t AddAssOrPhys = 0;
};

// A text left-aligned and blank-padded or cut to `width` characters.
std::string FixedWidth(std::string_view text, std::size_t width);

// Fills `key` from row `row` of the book (column N is the row's sub-item N). Always 0.
std::int32_t BuildFindRowKey(const platform::ui::ReportList& list, int row, const FindRowTexts& texts,
                             FindRowKey& key);
// −1 when the row's key meets every set criterion of the template, else 0.
std::int32_t MatchFindRow(const FindRowKey& key, const FindRowKey& tmpl);

}  // namespace examstore
