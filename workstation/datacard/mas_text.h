#pragma once
// The mAs box of the card: the text a stored value is shown as, and the value a text is
// stored as, by the generator and tenths settings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datacard {

// "" for 0; with the tenths flag m ÷ 10, "." and m mod 10 (125 → "12.5"); else decimal.
std::string MasLoadText(std::int32_t mas, std::int32_t tenthsFlag);

// The value of an mAs text, −1 when it holds none. The character before the last digit
// counts as the decimal separator whatever it is, so "2,5" and "2.5" read alike on every
// station; at most one decimal is kept ("2.55" is 2.5).
double ЧисленноеЗначениеMAS(std::string_view text);

// Position of the item whose value lies nearest to the text's value, by exact distance, a
// later item winning a tie; −1 when the text or no item holds a value.
int НайтиБлижайшийИндексMAS(std::string_view text, const std::vector<std::string>& items);

struct MasValue {
    std::int32_t mas = 0;
    std::int32_t tenths = 0;
};

// The mAs rule of the card's save; `items` are the entries of the mAs box, `loaded` the
// value the record held.
MasValue MasFromText(std::string_view text, bool setGeneratorStateOn, bool masDivBy10,
                     const std::vector<std::string>& items, MasValue loaded);

}  // namespace datacard
