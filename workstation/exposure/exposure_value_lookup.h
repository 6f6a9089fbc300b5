#pragma once
// Look-ups in the exposure value tables: the mAs step nearest to an mAs value and the dose
// factor of a kV. Both give -1 when no value applies.
#include <cstdint>

#include "workstation/exposure/exposure_tables.h"

namespace exposure {

// Index of the nearest entry of MasStepTable (of equally near entries the later one);
// -1 for a value below 1 or above 5000 and for an empty table.
std::int32_t NearestMasStep(const ExposureTables& t, std::int32_t mas);

// The dose factor of the kV dose table: the first entry of that kV, else the linear
// interpolation between the nearest lower and upper points (rounded half to even); below
// the table the lowest point's factor, above it the highest's. -1 outside 40 … 150 and
// for a table with no entries.
std::int32_t KvDoseFactor(const ExposureTables& t, std::int32_t kv);

}  // namespace exposure
