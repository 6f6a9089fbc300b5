/*
 * Checks the 256-entry table that turns view bytes into shown greys, and the slider conversions
 * that feed it. Tables are built in two steps, the logarithm table first and then the display
 * table for the view's contrast, brightness, gamma and negative. Object selection afterwards
 * overwrites a range of the finished table.
 */
#include "workstation/display/display_lut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace display {
namespace {

LutArray Lut(const ViewParams& v) {
    LogTableArray log{};
    ПодготовитьПалитру(log);
    LutArray lut{};
    ПересчитатьПалитру(log, v, lut);
    return lut;
}

TEST(DisplayLut, IdentityAndNegative) {
    const LutArray plain = Lut({});
    ViewParams neg;
    neg.ViewNegative = true;
    const LutArray negative = Lut(neg);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(plain[i], i) << i;
        EXPECT_EQ(negative[i], 255 - i) << i;
    }
}

TEST(DisplayLut, ContrastAndBrightnessSliders) {
    ViewParams low;
    low.ViewContrast = 10 / 25.0f;
    // 10 / 25 = 0.4, and 255 × 0.4 = 102.
    EXPECT_EQ(Lut(low)[255], 102);

    ViewParams bright;
    bright.ViewBrightness = 51 * 5;
    for (std::uint8_t e : Lut(bright)) EXPECT_EQ(e, 255);
    EXPECT_EQ(BrightnessPercent(bright.ViewBrightness), 200);
    EXPECT_EQ(BrightnessPercent(0), 100);
    EXPECT_EQ(ContrastPercent(low.ViewContrast), 40);
}

TEST(DisplayLut, NonFiniteValueStopsTheTableAndKeepsTheRest) {
    LogTableArray log{};
    ПодготовитьПалитру(log);
    LutArray lut;
    // Filled with 7 so that an entry left unwritten can be told from a computed one.
    lut.fill(7);
    ViewParams v;
    v.ViewContrast = std::numeric_limits<float>::infinity();
    ПересчитатьПалитру(log, v, lut);  // entry 0 is 0 × ∞: not a number
    for (std::uint8_t e : lut) EXPECT_EQ(e, 7);
}

TEST(DisplayLut, ObjectSelectionFill) {
    struct Row {
        int low, high, white;
        int first, last;  // filled entries, none when first > last
    };
    for (const Row r :
         {Row{200, 500, 0, 50, 125}, Row{0, 1000, 1, 0, 250}, Row{3, 7, 1, 0, 1}, Row{600, 500, 1, 1, 0}}) {
        LutArray lut = Lut({});
        // Four slider values share one entry: 200 … 500 fills 50 … 125, and 3 … 7 fills 0 … 1 as
        // the division cuts down. With 600 … 500 the range is 150 … 125, which is empty.
        ИзменитьПалитруПоБинаризации(lut, r.low / 4, r.high / 4, r.white);
        for (int i = 0; i < 256; ++i) {
            const bool filled = i >= r.first && i <= r.last;
            EXPECT_EQ(lut[i], filled ? (r.white ? 255 : 0) : i) << r.low << ".." << r.high << " entry " << i;
        }
    }
}

TEST(GammaSlider, CurveAndPercentToPosition) {
    EXPECT_NEAR(GammaOfSlider(20), 0.151, 1e-9);
    EXPECT_NEAR(GammaOfSlider(50), 1.0, 1e-9);
    EXPECT_NEAR(GammaOfSlider(80), 3.109, 1e-9);
    struct Row {
        double percent;
        double position, gamma;
    };
    // 15 and 500 are held at the slider ends 20 and 80, while 10 gives the neutral position 50
    // with gamma 1.
    for (const Row r : {Row{100, 50, 1.0}, Row{15, 20, 0.151}, Row{500, 80, 3.109}, Row{10, 50, 1.0}}) {
        // One argument carries the percent in and the gamma out.
        double gamma = r.percent, position = 0;
        ПересчитатьЛифтГамма(gamma, position);
        EXPECT_NEAR(position, r.position, 1e-6) << r.percent;
        EXPECT_NEAR(gamma, r.gamma, 1e-9) << r.percent;
    }
    double gamma = 0, position = 0;
    ПересчитатьГаммаПоОргану(100, gamma, position);
    EXPECT_EQ(position, 50);
    EXPECT_EQ(gamma, 1.0);
    // An unrounded position stays a fraction for the caller to round.
    gamma = 120;
    ПересчитатьЛифтГамма(gamma, position);
    EXPECT_NE(position, std::floor(position));
    EXPECT_EQ(gamma, 1.2);
}

}  // namespace
}  // namespace display
