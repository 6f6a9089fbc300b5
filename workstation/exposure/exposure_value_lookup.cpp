/*
 * Answers two questions from the loaded tables by scanning the entries in use, so the tables need
 * not be sorted. The mAs search keeps the closest entry, and the kV search looks for an exact
 * point, then for neighbours on both sides to interpolate between. Beyond the outermost points the
 * factor stays constant.
 */
#include "workstation/exposure/exposure_value_lookup.h"

#include <cstdlib>
#include <limits>

#include "platform/sys/numtext.h"

namespace exposure {
namespace {

// Turns the -1 of an unloaded table into 0 passes and keeps the index inside the array.
std::int32_t InUse(std::int32_t count) { return count < 0 ? 0 : (count > kTableSlots ? kTableSlots : count); }

}  // namespace

std::int32_t NearestMasStep(const ExposureTables& t, std::int32_t mas) {
    if (mas < 1 || mas > 5000) return -1;
    std::int32_t best = -1;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t i = 0; i < InUse(t.MasStepCount); ++i) {
        std::int64_t d = std::llabs(std::int64_t{t.MasStepTable[i]} - mas);
        // The <= lets a later entry win a tie: with steps 10 and 20, a value of 15 gives index 1.
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::int32_t KvDoseFactor(const ExposureTables& t, std::int32_t kv) {
    if (kv < 40 || kv > 150) return -1;
    const std::int32_t n = InUse(t.KvDoseCount);
    // An empty table would otherwise answer with the factor 0 of its unused first slot.
    if (n == 0) return -1;
    const auto& pts = t.KvDosePoints;
    const auto& fac = t.KvDoseFactors;

    std::int32_t lower = -1, lowest = -1, highest = -1;
    std::int32_t lowerDiff = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t p = pts[i];
        if (p == kv) return fac[i];
        // An empty entry has kV 0 and lies farther away than a real point, so it becomes the lower
        // neighbour only when no real one exists. That case is caught by the test for 0 below.
        if (p < kv && kv - p <= lowerDiff) {
            lowerDiff = kv - p;
            lower = i;
        }
        if (p > 0 && p < 150 && (lowest < 0 || p < pts[lowest])) lowest = i;
        if (p > 40 && (highest < 0 || p > pts[highest])) highest = i;
    }
    if (lowest < 0) lowest = 0;
    if (highest < 0) highest = 0;
    if (lower < 0 || pts[lower] == 0) return fac[lowest];

    std::int32_t upper = -1;
    std::int32_t upperDiff = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t p = pts[i];
        if (p > kv && p - kv <= upperDiff) {
            upperDiff = p - kv;
            upper = i;
        }
    }
    if (upper < 0) return fac[highest];

    // With points 60 and 70, factors 100 and 151 and a kV of 65, the product is 51 * 5 = 255; 255
    // / 10 + 100 = 125.5, which rounds to 126.
    std::int32_t product = (fac[upper] - fac[lower]) * (kv - pts[lower]);
    double value = static_cast<double>(product) / (pts[upper] - pts[lower]) + fac[lower];
    return static_cast<std::int32_t>(platform::RoundHalfEven(value));
}

}  // namespace exposure
