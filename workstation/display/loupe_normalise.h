#pragma once
// The loupe's contrast normalisation: the grey values of a region stretched to the display
// range and bent by a power curve that carries their mean to mid-grey. The clipped variant
// (the option alone) first moves both limits inwards by 0.1 % of the pixels and darkens
// what falls at or below 1 % of full scale; the others take the plain lowest and highest
// values. A region whose mean is at the bright threshold or above is left as it is.
#include <cstdint>
#include <span>

namespace display {

// `out` takes the results in the arrangement of `in` (the same span for in place).
void NormaliseLoupeContrast(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool clipped);

}  // namespace display
