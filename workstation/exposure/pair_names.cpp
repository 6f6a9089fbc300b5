/*
 * Builds the number parts of names; 0 to 9 get a leading zero, negative numbers stay unpadded.
 */
#include "workstation/exposure/pair_names.h"

namespace exposure {

std::string TwoDigits(std::int32_t n) {
    std::string digits = std::to_string(n);
    return (n >= 0 && n < 10) ? "0" + digits : digits;
}

std::string PairSuffix(std::int32_t exam, std::int32_t projection) {
    return TwoDigits(exam) + "_" + TwoDigits(projection);
}

}  // namespace exposure
