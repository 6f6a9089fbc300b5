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

// Index of the list entry whose value lies nearest to the text's value (the first of equals);
// −1 for a text that is not a number or an empty list.
int NearestMasIndex(std::string_view text, const std::vector<std::string>& items);

struct MasValue {
    std::int32_t mas = 0;
    std::int32_t tenths = 0;
};

// The mAs rule of the card's save; `items` are the entries of the mAs box, `loaded` the
// value the record held.
MasValue MasFromText(std::string_view text, bool setGeneratorStateOn, bool masDivBy10,
                     const std::vector<std::string>& items, MasValue loaded);

}  // namespace datacard
