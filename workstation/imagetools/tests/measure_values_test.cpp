// Lengths, areas and angles as the report gets them: calibration, rounding, units and the
// system's decimal separator.
#include "workstation/imagetools/measure_values.h"

#include <gtest/gtest.h>

#include <clocale>

#include "testkit/russian_numbers.h"
#include "testkit/temp_dir.h"

namespace imagetools {
namespace {

// 10000 mm per 1000 units makes 10 mm per unit, so the lengths below are in centimetres. Only the
// precision differs between the tests.
core::StationSettings Measurement(const std::string& precision) {
    core::StationSettings s;
    s.MmPer1000Unit = 10000;
    s.DistanceViewPrecision = precision;
    s.DistanceUnitNameLang = "см";
    s.DistanceUnitNameEng = "cm";
    return s;
}

// A length in the reduced view counts double, as one view pixel covers two image pixels: 100
// pixels at 5.4 per mm give 200 / 5.4 / 10 = 3.7037. With four decimals the half is rounded first,
// 1.8519, and then doubled, hence 3.7038 and not 3.7037. The case with both axes is a 30-40-50
// triangle: 50 / 5 / 10 = 1.
TEST(MeasureValues, LengthsByCalibrationViewAndPrecision) {
    struct Case {
        const char* name;
        double x1, x2, y1, y2;
        bool full;
        std::int32_t resolution;
        const char* precision;
        double want;
    } cases[] = {
        {"uncalibrated: whole numbers, view pixels doubled", 100, 200, 50, 50, false, 0, "1000", 4},
        {"calibrated, one decimal", 100, 200, 50, 50, false, 5400, "10", 3.7},
        {"four decimals: the four-decimal value doubled", 100, 200, 50, 50, false, 5400, "1000", 3.7038},
        {"two decimals", 100, 200, 50, 50, false, 5400, "100", 3.7},
        {"uncalibrated full resolution: image pixels", 0, 54, 7, 7, true, 0, "10", 1},
        {"both axes", 0, 30, 0, 40, true, 5000, "100", 1},
        {"negative resolution written unchanged", 100, 200, 50, 50, false, -5400, "10", -3.7},
    };
    for (const Case& c : cases) {
        // A resolution of 0 selects the uncalibrated set, which replaces the precision given in
        // the case; that is why the first case, with precision 1000, still yields the whole number
        // 4.
        const Calibration cal = ChooseCalibration(Measurement(c.precision), c.resolution, false);
        EXPECT_DOUBLE_EQ(MeasuredLength(c.x1, c.x2, c.y1, c.y2, c.full, cal), c.want) << c.name;
    }
}

TEST(MeasureValues, UnitsOfTheLanguageAndTheUncalibratedSet) {
    const core::StationSettings s = Measurement("10");
    EXPECT_EQ(ChooseCalibration(s, 5400, true).unit, "cm");
    EXPECT_EQ(ChooseCalibration(s, 5400, false).unit, "см");
    // Without a resolution, neither the language nor the station's settings matter: unit,
    // precision and scale are fixed.
    for (const bool english : {false, true}) {
        const Calibration none = ChooseCalibration(s, 0, english);
        EXPECT_EQ(none.unit, "sm");
        EXPECT_EQ(none.precision, "1");
        EXPECT_DOUBLE_EQ(none.pixelsPerMm, 5.4);
        EXPECT_DOUBLE_EQ(none.mmPerUnit, 10);
    }
}

// One square centimetre holds 54² = 2916 image pixels. In the reduced view each counted pixel
// stands for four, so 10000 give 40000 / 2916 = 13.7174; in the full view they give 10000 / 2916 =
// 3.4294.
TEST(MeasureValues, AreasInTheReducedAndTheFullView) {
    const Calibration none = ChooseCalibration(Measurement("10"), 0, false);
    EXPECT_DOUBLE_EQ(MeasuredArea(10000, false, none), 14);  // 13.7174
    EXPECT_DOUBLE_EQ(MeasuredArea(10000, true, none), 3);    // 3.4294
    const Calibration fine = ChooseCalibration(Measurement("1000"), 5400, false);
    EXPECT_DOUBLE_EQ(MeasuredArea(10000, false, fine), 13.7174);
}

TEST(MeasureValues, TextWithTheSystemDecimalSeparator) {
    EXPECT_EQ(MeasureText(3.7), "3.7");
    EXPECT_EQ(MeasureText(4), "4");
    EXPECT_EQ(MeasureText(-3.7038), "-3.7038");
    testkit::TempDir dir;
    // From here the process uses the Russian number format, so the same 3.7 now comes out with a
    // comma. Whole numbers show no separator in either format.
    ASSERT_TRUE(testkit::UseRussianNumbers(dir.path())) << "no Russian number format";
    EXPECT_EQ(MeasureText(3.7), "3,7");
    EXPECT_EQ(MeasureText(14), "14");
    // Angle texts must follow the separator too; the lines along the two axes meet at π/2.
    const AngleResult right = MeasureAngle(0, 0, 10, 0, 0, 0, 0, 10, true);
    EXPECT_EQ(right.acute, "1,5708");
    // The locale belongs to the whole process; the angle test expects "1.5708" with a point, so
    // the format is set back.
    std::setlocale(LC_ALL, "C");
}

// The eight numbers are x and y of the first line's two ends, then of the second's. The direction
// in which a line was drawn must not matter: reversing one turns 45 degrees into 135, and the
// smaller angle is still reported first, with its supplement to 180 degrees or π second.
TEST(MeasureValues, Angles) {
    struct Case {
        const char* name;
        float p[8];
        bool radians;
        AngleResult::Kind kind;
        const char* acute;
        const char* supplement;
    } cases[] = {
        {"45 degrees", {0, 0, 10, 0, 0, 0, 10, 10}, false, AngleResult::Written, "45", "135"},
        {"second line drawn the other way", {0, 0, 10, 0, 10, 10, 0, 0}, false, AngleResult::Written, "45", "135"},
        {"both lines reversed", {10, 0, 0, 0, 10, 10, 0, 0}, false, AngleResult::Written, "45", "135"},
        {"right angle", {0, 0, 10, 0, 5, 5, 5, 25}, false, AngleResult::Written, "90", "90"},
        {"right angle in radians", {0, 0, 10, 0, 5, 5, 5, 25}, true, AngleResult::Written, "1.5708", "1.5708"},
        {"45 degrees in radians", {0, 0, 10, 0, 0, 0, 10, 10}, true, AngleResult::Written, "0.7854", "2.3562"},
        {"identical lines", {3, 4, 50, 4, 3, 4, 50, 4}, false, AngleResult::Written, "0", "180"},
        {"opposite directions", {3, 4, 50, 4, 50, 4, 3, 4}, false, AngleResult::Written, "0", "180"},
        // The cosine's rounding lands just above 1 for these.
        {"nearly parallel", {0, 0, 1, 1, 0, 0, 3, 3}, false, AngleResult::Written, "0", "180"},
        {"first line without length", {5, 5, 5, 5, 0, 0, 3, 3}, false, AngleResult::FirstLineZero, "", ""},
        {"second line without length", {0, 0, 3, 3, 7, 7, 7, 7}, false, AngleResult::SecondLineZero, "", ""},
    };
    // For the nearly parallel pair the arc cosine of a value above 1 would be NaN, so the "0"
    // shows that the cosine is limited before use. A line without length has no direction, and the
    // kind tells which of the two it was.
    for (const Case& c : cases) {
        const float* p = c.p;
        const AngleResult r = MeasureAngle(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], c.radians);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.acute, c.acute) << c.name;
        EXPECT_EQ(r.supplement, c.supplement) << c.name;
    }
}

}  // namespace
}  // namespace imagetools
