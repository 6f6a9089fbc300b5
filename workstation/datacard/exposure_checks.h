#pragma once
// The entry rules of the card's exposure boxes and the age the collimator's filter is
// chosen by: plain functions over the boxes' texts.
#include <string_view>

#include "platform/sys/clock.h"

namespace datacard {

enum class ExposureVerdict {
    Pass,         // the text stands
    Warn,         // warning, the text stays as typed
    WarnRefocus,  // warning, the text stays and the focus goes back into the box
    WarnInvalid,  // too long: warning, the text stays and the box is marked invalid
    WarnClear,    // warning, the box is emptied
};

// kV and exposure time: a whole, not negative number of at most `limit` characters within
// min … max; out of range warns (and, on leaving, keeps the focus); a text that is no whole,
// not negative number is cleared. A longer number is never cut into a valid value.
ExposureVerdict CheckExposureNumber(std::string_view text, int limit, int min, int max, bool onLeave);

// mAs on leaving: an empty text or a value of 0 … 500 stands.
ExposureVerdict CheckMasOnLeave(std::string_view text);

// The patient's age for the child filter (a child is 11 or less) from the birth-date boxes;
// 255 for a birth year that is not a number.
int FilterAge(std::string_view year, std::string_view month, std::string_view day, const platform::LocalTime& today);

}  // namespace datacard
