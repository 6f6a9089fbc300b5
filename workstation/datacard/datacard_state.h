#pragma once
// The module values of the data card that outlive one opening: the texts the main window
// writes into the edited examination's row, and the legacy-store switch of the last load.
// One object per program; the main window owns it.
#include <cstdint>
#include <string>

namespace datacard {

struct DataCardState {
    std::string EditedReferrerText;
    std::string EditedResultText;
    std::string EditedFullMark;  // "Full" or ""
    std::string EditedExtraText;
    std::int32_t LegacySearchOn = 0;
    std::int16_t LabelMenuIndex = 0;  // the field marker last right-clicked
};

}  // namespace datacard
