#pragma once
// The report the second-protocol generator sends after an exposure: a 20-character header,
// then dose, kV, mAs, a discarded field and the exposure time, each a number with a unit of
// fixed length, separated by ";". Fixed-point values are scaled by 10,000.
#include <cstdint>
#include <string_view>

namespace exposure {

// A non-negative number of digits with an optional "." ("12.5", ".25", "7."); -1 (scaled)
// when the text is empty, not such a number, or beyond the fixed-point range.
void GetPlusNumeric(std::string_view text, std::int64_t& value);

// 1 with the values read, -1 when the report does not have the five fields or when the
// dose, kV, mAs or time is not a non-negative number in range (kV and time as a Long).
std::int32_t ПолучитьПараметрыОтГенератораKerwald(std::string_view answer, std::int32_t& kv,
                                                  std::int64_t& mas, std::int32_t& timeMs, float& dose);

}  // namespace exposure
