#pragma once
// The two-digit numbers of examinations and projections in file and key names
// (7 → "07", 12 → "12"; a larger number keeps all its digits).
#include <cstdint>
#include <string>

namespace exposure {

std::string TwoDigits(std::int32_t n);
// "<EE>_<PP>", as in OrganAuto07_02.ini and kV07_02.
std::string PairSuffix(std::int32_t exam, std::int32_t projection);

}  // namespace exposure
