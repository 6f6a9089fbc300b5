#pragma once
// Numbers of an image viewer's opening and of its document picture.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archiveviewer/viewers/view_display.h"

namespace viewers {

// The slider position of a display window's high value: 32 above 32000, else high / 1000.
int SliderValueOf(std::int32_t maxHist);
// The slider's band: the level below which 95 % of the 1800 × 1800 counted pixels lie
// (the last bin added from the top while the share stays below 5 %), at most 32000, in
// thousands.
int SliderBandOf(std::span<const std::int32_t> histogram);

// The view as the user sees it at half size: each 2 × 2 block's mean (rounded down) through
// the display table; 512 × 512, rows lowest first.
std::vector<std::uint8_t> DocumentPicture(std::span<const std::uint8_t> view, const GreyTable& table);

// The store number of a legacy picture's caption ("… UXF3"): the digit, else 1.
int LegacyStoreNumber(const std::string& caption);
// True when the caption's last four characters begin with "UXF".
bool IsLegacyCaption(const std::string& caption);

}  // namespace viewers
