#pragma once
// Name and number normalisation of typed and requested texts, and the field writers of the
// exam-book export (single-byte text in the station's code page, written at the handle's
// current position; a failed write loses the field and the export goes on).
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace core {

// The name normaliser: blanks trimmed and collapsed, separators (blank, '-', '.') cut at
// the ends, "x-y" made "x - y", every word lower-cased with an upper-case start.
std::string CapitalizeWords(std::string_view text);
// The text lower-cased, its first character and every character after a separator upper-cased.
std::string CapitalizeAfterSeparators(std::string_view text);
// The as-you-type variant: leading blanks dropped, characters after a separator upper-cased,
// nothing lower-cased (the first character stays as typed unless it is the only one).
std::string CapitalizeWordStarts(std::string_view text);
// A numeric text as its four-decimal value in shortest form ("007" → "7"); other texts trimmed.
std::string NormalizeNumberText(std::string_view text);
// TrimAtControl(text) with every occurrence of the one character `ch` replaced; a `ch` of
// more (or fewer) than one character matches nothing.
std::string ReplaceChar(std::string_view text, std::string_view ch, std::string_view replacement);

// The writers take the export's four arguments; the parameters marked unused are ignored.
void WriteTextField(const AppContext& ctx, std::string_view text, std::string_view suffix, int handle);
void WriteTextLine(const AppContext& ctx, std::string_view text, std::string_view unused, int handle);
void WriteSeparatedField(const AppContext& ctx, std::string_view text, std::string_view separator,
                         std::string_view replacement, int handle);
void WriteSeparatedLastField(const AppContext& ctx, std::string_view text, std::string_view separator,
                             std::string_view replacement, int handle);
// `date` is a date value in days since 1899-12-30 with the time as fraction; 0 writes no date.
// "dd.MM.yyyy", with " hh:mm:ss" when the value has a time.
void WriteDateField(const AppContext& ctx, double date, std::string_view separator, std::string_view unused,
                    int handle);
// The value in the system's single-precision form (up to seven significant digits).
void WriteNumberField(const AppContext& ctx, float value, std::string_view separator, std::string_view unused,
                      int handle);

}  // namespace core
