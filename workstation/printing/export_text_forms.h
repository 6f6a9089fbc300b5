#pragma once
// The normalised text forms of the exam-book export: texts cut at their first control
// character, apostrophes doubled into grave accents, upper case (Cyrillic too), a blank for
// nothing; fixed-width fields; calendar dates from the records' DDMMYYYY texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace printing {

// Up to the first character below code 32, each "'" as "``", trailing blanks removed.
std::string CutAtControlEscapeQuote(std::string_view text);
// CutAtControlEscapeQuote, trimmed and upper-cased; " " when nothing is left.
std::string UpperCleanOrBlank(std::string_view text);
// TrimAtControl, upper-cased, apostrophes kept; " " when nothing is left.
std::string UpperTrimAtControlOrBlank(std::string_view text);
// 0 "O", 1 "F", 2 "M", anything else "".
std::string SexCodeToLetter(std::int32_t code);

// The value a fixed-width text of `width` characters holds, as readers see it: at most
// `width` characters, trailing blanks removed (a blank field is "").
std::string FixedText(std::string_view value, std::size_t width);

// A calendar day; year 0 is the zero date (no date).
struct ExportDate {
    int year = 0, month = 0, day = 0;
    bool IsZero() const { return year == 0; }
    bool operator==(const ExportDate&) const = default;
};

// The date a DDMMYYYY text names, the zero date when it names none (31 February, blanks).
ExportDate DateFromDdMmYyyy(std::string_view text);

// "hh:mm:00.00" from a numeric hhmm text, "" otherwise.
std::string HourMinuteText(std::string_view hhmm);
// "hh:mm:ss.cc" from a numeric HHMMSScc text, "" otherwise.
std::string TimeOfDayText(std::string_view hhmmsscc);

}  // namespace printing
