/*
 * Checks how a field size from the ini files becomes grabber DAC codes or serial collimator
 * commands, and where the blinds are then drawn. Most tests write keys, call SetIt and compare the
 * recorded DAC pairs, blind moves and message texts. The recordings grow during a test, so later
 * expectations count the earlier calls as well. The last checks call the calculation functions
 * directly.
 */
#include "workstation/exposure/collimator_setting.h"

#include <gtest/gtest.h>

#include <vector>

#include "device_station.h"
#include "platform/devices/kolmex_collimator.h"

namespace exposure_test {
namespace {

using namespace exposure;

class Collimator : public DeviceStation {
  protected:
    Collimator() {
        // The pair is recorded before the result is returned, so a refused call is in dac too.
        devices.GrabSetDAC = [this](std::int32_t a, std::int32_t b) {
            dac.push_back({a, b});
            return dacResult;
        };
        devices.onBlindsMoved = [this](const BlindPositions& b) { moved.push_back(b); };
        // Without the blind limits the tests see the positions as calculated.
        settings.BlindFix = 0;
        Write(MainIni(), "[Collimator]\nShowBlindState=1\n");
    }

    void Field(std::string_view heightWidthSource) { Organ01(heightWidthSource); }
    // Always the pair 1, 1, which is why the ini keys in these tests end in _01_01. ffd and filter
    // receive the values in effect.
    void SetIt(std::int32_t age = 40) { SetCollimator(devices, 1, 1, age, ffd, filter); }

    std::vector<std::pair<std::int32_t, std::int32_t>> dac;
    std::int32_t dacResult = 1;
    std::vector<BlindPositions> moved;
    std::int32_t ffd = 0, filter = 0;
};

TEST_F(Collimator, DacCodesFromTheOrganProgramField) {
    Field("[Collimator]\nHeigth=35\nWidth=43\n[Preprocessing]\nSourceWidthFild=430\nSourceHeightFild=430\n");
    SetIt();
    ASSERT_EQ(dac.size(), 1u);
    // Height comes first: 204 and 256 are four times 51 and 64, the codes that CollimatorDacCode
    // gives for 35 and 43 in the last test.
    EXPECT_EQ(dac[0], std::make_pair(204, 256));
    // The field text has no FFA key, so this is the default.
    EXPECT_EQ(ffd, 120);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].BlindLeftX, 91);  // (430 − 350) / 430 / 2 of the field
    EXPECT_EQ(moved[0].BlindRightX, 1023 - 91);
    EXPECT_EQ(moved[0].BlindTopY, 5);  // 43 cm cover 430 mm: no margin
    // Opposite edges mirror each other within 0 to 1023: 1023 − 5 = 1018.
    EXPECT_EQ(moved[0].BlindBottomY, 1018);

    // The grabber's outputs swap with width and height.
    Set(MainIni(), "Collimator", "ChangeWidthAndHeight", "1");
    SetIt();
    EXPECT_EQ(dac[1], std::make_pair(256, 204));

    // Refused by the grabber: the warning, the blinds stay.
    dacResult = 0;
    SetIt();
    EXPECT_EQ(Shown(), "Error: The collimator does not answer");
    // Three calls were made, and only the two accepted ones moved the blinds.
    EXPECT_EQ(moved.size(), 2u);
}

TEST_F(Collimator, PositionsFromTheCollimatorIniAreScaledBySaturation) {
    Write(CollIni(),
          "[OrganAutomatic]\nPosition1_01_01=63\nPosition2_01_01=40\n[Calibration]\nSaturationPoint=20\n");
    SetIt();
    ASSERT_EQ(dac.size(), 1u);
    EXPECT_EQ(dac[0], std::make_pair(32, 20));  // 63 × 32 / 63, 40 × 32 / 63 = 20.3
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].BlindLeftX, 179);  // (512 − 8 × 32) × 0.7
    // The top edge follows the same formula from the second code: (512 − 8 × 20) × 0.7 = 246.4,
    // cut to 246.
    EXPECT_EQ(moved[0].BlindTopY, 246);

    // Refused: no message, no blinds.
    dacResult = 0;
    // Unlike the codes from the organ program, a refusal of these positions is silent.
    SetIt();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(moved.size(), 1u);

    // ShowBlindState 0: the blinds never move.
    dacResult = 1;
    // The grabber accepts again, so only the switch can be what keeps the blinds still.
    Set(MainIni(), "Collimator", "ShowBlindState", "0");
    SetIt();
    EXPECT_EQ(moved.size(), 1u);
}

TEST_F(Collimator, SerialCollimatorTakesSizesInHundredths) {
    settings.CollimatorType = 1;
    Field("[Collimator]\nHeigth=35\nWidth=43\nFFA=150\nFilter=2\n[Preprocessing]\nSourceWidthFild=430\n");
    SetIt();
    EXPECT_EQ(Shown(), "Error: The collimator does not answer");  // not prepared yet
    // With this collimator type the grabber's outputs are not used, even when the serial side
    // fails.
    EXPECT_TRUE(dac.empty());

    platform::devices::KolmexCollimator collimator;
    Attach(1, collimator);
    devices.kolmex.InitDLL();
    ASSERT_EQ(devices.kolmex.OpenComPort(1, 38400), 0);
    devices.kolmex.StartMessageAcceptance();
    devices.CollimatorReady = [] { return true; };
    // Drops the warning of the unprepared attempt, so that the empty text below speaks for the
    // second call alone.
    boxes.Clear();
    Set(MainIni(), "Collimator", "ChangeWidthAndHeight", "1");  // the serial sizes do not swap
    SetIt();
    EXPECT_EQ(Shown(), "");
    ASSERT_TRUE(collimator.Field());
    EXPECT_EQ(collimator.Field()->code, 99);
    // 35 × 100 and 43 × 100, still height and width in their own places despite the swap key; the
    // distance of 150 becomes 15000 in the same way.
    EXPECT_EQ(collimator.Field()->heightTimes100, 3500);
    EXPECT_EQ(collimator.Field()->widthTimes100, 4300);
    EXPECT_EQ(collimator.Field()->filter, 2);
    EXPECT_EQ(collimator.Ffd(), 15000);
    // The unprepared attempt moved nothing, so this one move belongs to the successful call.
    EXPECT_EQ(moved.size(), 1u);

    // The first queued entry is no fault and the second a Nak, so the warning must also come when
    // the failure is not the first reply.
    collimator.QueueFaults({platform::devices::Fault::None, platform::devices::Fault::Nak});
    SetIt();
    EXPECT_EQ(Shown(), "Error: The collimator does not answer");
    // The simulated collimator is local to this test and is destroyed before the fixture's
    // devices, so the connection is released while it still exists.
    devices.kolmex.FreeDLL();
}

TEST_F(Collimator, BlindsStayWithinTheBlindLimits) {
    settings.BlindFix = 1;
    settings.BlindMinLeft = 10;
    settings.BlindMinTop = 16;
    settings.BlindMaxRight = 1000;
    settings.BlindMaxBottom = 1008;
    const BlindPositions b = BlindsOf(settings, 5, 5);
    // The calculated 5 is raised to the left limit of 10, and the right edge is held at 1000.
    EXPECT_EQ(b.BlindLeftX, 10);
    EXPECT_EQ(b.BlindRightX, 1000);
    EXPECT_EQ(b.BlindTopY, 16);
    // 1023 − 16 = 1007, already inside the limit of 1008.
    EXPECT_EQ(b.BlindBottomY, 1007);
    settings.BlindFix = 0;
    EXPECT_EQ(BlindsOf(settings, 5, 5).BlindLeftX, 5);

    const BlindPlacement p = BlindPlacementOf({100, 120, 923, 903}, 40);
    // The pictures sit just outside the field: 100 − 17 = 83, 120 − 16 = 104 and 903 + 16 = 919.
    // The right strip starts its width of 40 before the edge, at 923 − 40 = 883.
    EXPECT_EQ(p.storka1Width, 100);
    EXPECT_EQ(p.image1Left, 83);
    EXPECT_EQ(p.image1Top, 104);
    EXPECT_EQ(p.storka4Left, 883);
    EXPECT_EQ(p.image3Top, 919);
}

TEST(CollimatorCodes, FieldSizesAndMargins) {
    EXPECT_EQ(CollimatorDacCode(35, 10, 2), 51);
    EXPECT_EQ(CollimatorDacCode(43, 10, 2), 64);
    // 44 cm are more than the 430 mm source field; the margin stops at 0 instead of going
    // negative.
    EXPECT_DOUBLE_EQ(CollimatorMarginFraction(44, 430), 0.0);
    // (430 − 350) / 430 / 2, the share left free on one side.
    EXPECT_NEAR(CollimatorMarginFraction(35, 430), 0.093, 0.001);
    EXPECT_DOUBLE_EQ(CollimatorMarginFraction(35, 0), 0.0);  // no source field known
}

}  // namespace
}  // namespace exposure_test
