/*
 * Checks how the four blind positions are limited, turned into control coordinates and dragged.
 * Stored positions go through LimitStoredBlinds; a drag works on the geometry made by PlaceBlinds,
 * within DragLimits, and BlindsFromGeometry turns it back into positions. Each step changes the
 * geometry in place, so the drag loops build on one another.
 */
#include "workstation/display/blinds.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(StoredBlinds, AreLimitedClosedAndNarrowed) {
    BlindSettings defaults;
    BlindSettings field;
    field.configured = {100, 100, 900, 900};
    BlindSettings loose;
    loose.BlindFix = 0;
    struct Row {
        const BlindSettings* settings;
        BlindPositions stored, shown;
    };
    // In the last row the right edge is brought to 900 and the left one, 950, closes on it.
    for (const Row& r : {Row{&defaults, {1, 1, 1023, 1023}, {10, 16, 1013, 1008}},
                         Row{&defaults, {900, 100, 800, 900}, {800, 100, 800, 900}},
                         Row{&field, {10, 16, 1013, 1008}, {100, 100, 900, 900}},
                         Row{&loose, {200, 300, 100, 200}, {100, 200, 100, 200}},
                         Row{&field, {950, 16, 1013, 1008}, {900, 100, 900, 900}}}) {
        EXPECT_EQ(LimitStoredBlinds(r.stored, *r.settings), r.shown)
            << r.stored.BlindLeftX << "," << r.stored.BlindTopY << "," << r.stored.BlindRightX << ","
            << r.stored.BlindBottomY;
    }
}

TEST(BlindGeometry, PlacementRoundTrips) {
    const BlindPositions p{10, 16, 1013, 1008};
    const BlindGeometry g = PlaceBlinds(p);
    EXPECT_EQ(g.storka4Left, 1013 - 1025);
    EXPECT_EQ(g.handle1Left, -7);
    EXPECT_EQ(g.handle3Top, 1024);
    EXPECT_EQ(BlindsFromGeometry(g), p);
}

TEST(BlindHandles, StayWithinLimitsAndFortyPixelsApart) {
    BlindSettings loose;
    loose.BlindFix = 0;
    const BlindPositions lim = DragLimits(loose);
    EXPECT_EQ(lim, kBlindsDefault);
    BlindGeometry g = PlaceBlinds({300, 300, 600, 600});
    // From 300 the height stops at 20, since 13 is under 16, while the width takes one more step
    // to 13: the two axes are limited apart.
    for (int i = 0; i < 100; ++i) StepHandle1(g, lim, -7, -7);
    EXPECT_GE(g.storka1Width, 10);
    EXPECT_GE(g.storka2Height, 16);
    EXPECT_LT(g.storka1Width, 17);
    // Upwards both stop at 559, the last step below 600 − 40.
    for (int i = 0; i < 200; ++i) StepHandle1(g, lim, 7, 7);
    EXPECT_LT(g.storka1Width, 600 - 40);
    EXPECT_LT(g.storka2Height, 600 - 40);
    EXPECT_GE(g.storka1Width, 600 - 40 - 7);
    // Handle 3 stays at 600, as 593 would be within 40 of 559.
    for (int i = 0; i < 200; ++i) StepHandle3(g, lim, -7, -7);
    EXPECT_GT(g.storka3Left, g.storka1Width + 40);
    EXPECT_GT(g.storka4Top, g.storka2Height + 40);
    EXPECT_EQ(g.storka4Left, g.storka3Left - kStorka4Width);

    BlindSettings field;
    field.configured = {100, 100, 900, 900};
    BlindGeometry f = PlaceBlinds(field.configured);
    // Both handles start on the field's edge, so each outward step is refused and nothing creeps.
    for (int i = 0; i < 100; ++i) {
        StepHandle1(f, DragLimits(field), -5, -5);
        StepHandle3(f, DragLimits(field), 5, 5);
    }
    EXPECT_EQ(BlindsFromGeometry(f), field.configured);
}

}  // namespace
}  // namespace display
