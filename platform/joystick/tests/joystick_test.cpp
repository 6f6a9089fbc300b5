#include "platform/joystick/joystick.h"

#include <gtest/gtest.h>

#include "platform/joystick/simulated_joystick.h"
#include "testkit/temp_dir.h"

using namespace platform::joystick;

namespace {

class Joystick : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stick.Start(dir / "js0"));
        service.SetDevicePath(0, stick.Path().string());
    }

    JOYINFOEX Query() {
        JOYINFOEX info;
        info.dwFlags = JOY_RETURNALL;
        EXPECT_EQ(service.joyGetPosEx(0, info), JOYERR_NOERROR);
        return info;
    }

    testkit::TempDir dir;
    SimulatedJoystick stick;
    JoystickService service;
};

}  // namespace

TEST(JoystickScale, DriverRangeMapsOntoTheWindowsRange) {
    EXPECT_EQ(ScaleAxis(-32767), 0u);
    EXPECT_EQ(ScaleAxis(-32768), 0u);
    EXPECT_EQ(ScaleAxis(32767), 65535u);
    EXPECT_EQ(ScaleAxis(0), 32768u);
    for (std::uint32_t pos : {0u, 20001u, 32768u, 43767u, 43768u, 65535u}) {
        EXPECT_NEAR(double(ScaleAxis(SimulatedJoystick::RawFor(pos))), double(pos), 1.0) << pos;
    }
}

TEST_F(Joystick, ReportsRestThenEveryChangeSinceTheLastQuery) {
    JOYINFOEX rest = Query();
    EXPECT_EQ(rest.dwXpos, 32768u);
    EXPECT_EQ(rest.dwYpos, 32768u);
    EXPECT_EQ(rest.dwButtons, 0u);

    stick.MoveAxis(0, 32767);
    stick.MoveAxis(1, -1000);
    stick.MoveAxis(1, -32767);  // only the last position counts
    stick.SetButtons(0b0101);
    JOYINFOEX moved = Query();
    EXPECT_EQ(moved.dwXpos, 65535u);
    EXPECT_EQ(moved.dwYpos, 0u);
    EXPECT_EQ(moved.dwButtons, 5u);
    EXPECT_EQ(moved.dwButtonNumber, 2u);

    stick.SetButtons(0b0100);
    EXPECT_EQ(Query().dwButtons, 4u);
    EXPECT_EQ(Query().dwXpos, 65535u);  // nothing new: the stick stays where it was
}

TEST_F(Joystick, AbsentOrVanishedDeviceAndBadRecordsAreRefused) {
    JOYINFOEX info;
    info.dwXpos = 7;
    service.SetDevicePath(1, (dir / "none").string());
    EXPECT_EQ(service.joyGetPosEx(1, info), JOYERR_UNPLUGGED);
    EXPECT_EQ(info.dwXpos, 7u);
    EXPECT_EQ(service.joyGetPosEx(16, info), JOYERR_PARMS);
    info.dwSize = 48;
    EXPECT_EQ(service.joyGetPosEx(0, info), JOYERR_PARMS);

    Query();
    stick.Unplug();
    info.dwSize = sizeof(JOYINFOEX);
    EXPECT_EQ(service.joyGetPosEx(0, info), JOYERR_UNPLUGGED);
    EXPECT_EQ(service.joyGetPosEx(0, info), JOYERR_UNPLUGGED);

    // Plugged in again: found at the next query.
    ASSERT_TRUE(stick.Start(dir / "js0"));
    stick.MoveAxis(0, -32767);
    EXPECT_EQ(Query().dwXpos, 0u);
}

static_assert(sizeof(JOYINFOEX) == 52);
