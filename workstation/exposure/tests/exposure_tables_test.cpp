/*
 * Checks the mAs and kV tables read from the main ini file and the two lookups that work on them.
 * Loading limits counts and values and marks a table without a usable count with -1; the lookups
 * then rely on that count and give -1 themselves when there is nothing to choose from. The loader
 * tests go through a station with real ini files, while the lookup tests fill the tables in
 * memory.
 */
#include "workstation/exposure/exposure_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue_station.h"
#include "workstation/exposure/exposure_value_lookup.h"

namespace exposure_test {
namespace {

using namespace exposure;

class ExposureTablesTest : public Station {};

TEST_F(ExposureTablesTest, CountsAndClamps) {
    struct Case {
        const char* count;  // nullptr: missing
        std::int32_t expected;
    };
    // A missing, zero, negative or unreadable count gives -1, not 0, and 150 is cut to 99, so the
    // last index used is 98.
    for (Case c : std::vector<Case>{{nullptr, -1}, {"0", -1}, {"-3", -1}, {"x", -1}, {"3", 3}, {"150", 99}}) {
        SCOPED_TRACE(c.count ? c.count : "<missing>");
        // The first two values lie outside the range 0..5000 and are moved to its ends.
        Write(MainIni(), "[mAs_Ind]\nmAs_Ind00=-5\nmAs_Ind01=7000\nmAs_Ind02=125\n");
        if (c.count) Set(MainIni(), "mAs_Ind", "mAs_IndNum", c.count);
        ValueTable table{};
        // Starting from 0 shows that the loader itself sets the -1.
        std::int32_t count = 0;
        LoadMasIndicatorTable(ctx, table, count);
        EXPECT_EQ(count, c.expected);
        if (count > 0) {
            EXPECT_EQ(std::vector<std::int32_t>(table.begin(), table.begin() + 3),
                      std::vector<std::int32_t>({0, 5000, 125}));
        }
        // Keys the count asks for are created with 0, no further ones.
        EXPECT_EQ(Key(MainIni(), "mAs_Ind", "mAs_Ind98"), count == 99 ? "0" : "<missing>");
        EXPECT_EQ(Key(MainIni(), "mAs_Ind", "mAs_Ind99"), "<missing>");
    }
}

TEST_F(ExposureTablesTest, KvTablesClampAndEmptyEntries) {
    // Step values are limited to 40..150, but dose points outside that range are emptied instead.
    // A factor of 0 or 20000 empties the whole entry, while the kV of 160 loses only its point and
    // keeps factor 5. Emptied entries still count, so the count stays 4.
    Write(MainIni(),
          "[kV_Ind]\nkV_IndNum=3\nkV_Ind00=30\nkV_Ind01=200\nkV_Ind02=70\n"
          "[kV_Ind_Dose]\nkV_IndNum=4\nkV_Ind00=60\nR_kV_Ind00=100\nkV_Ind01=70\nR_kV_Ind01=0\n"
          "kV_Ind02=80\nR_kV_Ind02=20000\nkV_Ind03=160\nR_kV_Ind03=5\n");
    ExposureTables t;
    LoadExposureTables(ctx, t);
    EXPECT_EQ(t.KvStepCount, 3);
    EXPECT_EQ(std::vector<std::int32_t>(t.KvStepTable.begin(), t.KvStepTable.begin() + 3),
              std::vector<std::int32_t>({40, 150, 70}));
    EXPECT_EQ(t.KvDoseCount, 4);
    EXPECT_EQ(std::vector<std::int32_t>(t.KvDosePoints.begin(), t.KvDosePoints.begin() + 4),
              std::vector<std::int32_t>({60, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::int32_t>(t.KvDoseFactors.begin(), t.KvDoseFactors.begin() + 4),
              std::vector<std::int32_t>({100, 0, 0, 5}));
    EXPECT_EQ(t.MasStepCount, -1);
    EXPECT_EQ(t.MasViewCount, -1);
}

ExposureTables DoseTable(std::vector<std::pair<std::int32_t, std::int32_t>> points) {
    ExposureTables t;
    t.KvDoseCount = static_cast<std::int32_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        t.KvDosePoints[i] = points[i].first;
        t.KvDoseFactors[i] = points[i].second;
    }
    return t;
}

TEST(KvDoseFactorTest, ExactInterpolatedAndOutside) {
    struct Case {
        std::vector<std::pair<std::int32_t, std::int32_t>> points;
        std::int32_t kv, expected;
    };
    // Between two points the factor is linear: at 70 it is 100 + 40 * 10 / 20 = 120. Inside
    // 40..150 but beyond the outer points the nearest point's factor holds, so 50 gives 100;
    // outside that range the result is -1. At 75 the value 100.75 rounds to 101.
    const std::vector<Case> cases = {
        {{{60, 100}, {80, 140}}, 70, 120},
        {{{60, 100}, {80, 140}}, 60, 100},
        {{{60, 100}, {80, 140}}, 50, 100},
        {{{60, 100}, {80, 140}}, 90, 140},
        {{{60, 100}, {80, 140}}, 39, -1},
        {{{60, 100}, {80, 140}}, 151, -1},
        {{{60, 100}, {80, 101}}, 70, 100},  // 100.5 to the even neighbour
        {{{60, 100}, {80, 101}}, 75, 101},
        {{{80, 140}, {0, 0}, {60, 100}}, 70, 120},  // unsorted, with an empty entry
        {{{80, 140}, {0, 0}, {60, 100}}, 45, 100},
        {{{60, 100}, {60, 300}, {80, 140}}, 60, 100},  // the first entry of a kV wins
        {{{60, 100}, {80, 140}, {100, 120}}, 90, 130},
        {{}, 70, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kv);
        EXPECT_EQ(KvDoseFactor(DoseTable(c.points), c.kv), c.expected);
    }
}

TEST(NearestMasStepTest, NearestLaterWinsAndLimits) {
    ExposureTables t;
    t.MasStepCount = 2;
    t.MasStepTable[0] = 10;
    t.MasStepTable[1] = 20;
    // 15 is equally far from 10 and 20, and the later step wins. The value may be 1 to 5000
    // however far it lies from the table, so 5000 still gives the last step.
    EXPECT_EQ(NearestMasStep(t, 15), 1);
    EXPECT_EQ(NearestMasStep(t, 14), 0);
    EXPECT_EQ(NearestMasStep(t, 1), 0);
    EXPECT_EQ(NearestMasStep(t, 5000), 1);
    EXPECT_EQ(NearestMasStep(t, 0), -1);
    EXPECT_EQ(NearestMasStep(t, 5001), -1);
    t.MasStepCount = -1;
    EXPECT_EQ(NearestMasStep(t, 15), -1);
}

}  // namespace
}  // namespace exposure_test
