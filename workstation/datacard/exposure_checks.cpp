/*
 * Judges the texts of the exposure boxes and derives an age for the filter without touching a
 * control: the caller acts on the verdict. An empty box passes in both checks.
 */
#include "workstation/datacard/exposure_checks.h"

#include <string>

#include "core/control_text.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/mas_text.h"

namespace datacard {

ExposureVerdict CheckExposureNumber(std::string_view text, int limit, int min, int max, bool onLeave) {
    if (core::TrimAtControl(text).empty()) return ExposureVerdict::Pass;
    const std::optional<double> v = platform::IsNumeric(text) ? platform::ParseNumber(text) : std::nullopt;
    // A fraction is cleared before the length counts, so that 12.5 never becomes 12.
    if (!v || *v < 0 || *v != platform::RoundHalfEven(*v)) return ExposureVerdict::WarnClear;
    // Counts characters, not value: with a limit of 3, "0070" is too long even if 70 is in range.
    if (CharCount(text) > std::size_t(limit)) return ExposureVerdict::WarnInvalid;
    if (*v >= min && *v <= max) return ExposureVerdict::Pass;
    return onLeave ? ExposureVerdict::WarnRefocus : ExposureVerdict::Warn;
}

ExposureVerdict CheckMasOnLeave(std::string_view text) {
    if (core::TrimAtControl(text).empty()) return ExposureVerdict::Pass;
    const double v = ЧисленноеЗначениеMAS(text);
    return v >= 0 && v <= 500 ? ExposureVerdict::Pass : ExposureVerdict::WarnRefocus;
}

int FilterAge(std::string_view year, std::string_view month, std::string_view day, const platform::LocalTime& today) {
    const std::string y = core::TrimAtControl(year), m = core::TrimAtControl(month), d = core::TrimAtControl(day);
    if (!platform::IsNumeric(y)) return 255;
    const int years = today.year - WholeNumberOrZero(y);
    // Only a calendar difference of 12 can lie on either side of the child limit: 11 means 10 or
    // 11 years, 13 means 12 or 13.
    if (years != 12) return years;
    if (!platform::IsNumeric(m)) return 12;
    const int bm = WholeNumberOrZero(m);
    const int months = years * 12 + (today.month - bm);
    int age = months >= 144 ? 12 : 11;
    // In the birth month the day decides: born 15 June 2010, on 10 June 2022 months is 144 and 10
    // is below 15, so 11; without a day it stays 12.
    if (platform::IsNumeric(d) && bm == today.month && months == 144) age = today.day < WholeNumberOrZero(d) ? 11 : 12;
    return age;
}

}  // namespace datacard
