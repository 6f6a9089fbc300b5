/*
 * Talks to the simulated dose chamber through the serial library and checks the answers to its
 * reset and dose commands, first right and then spoilt by queued faults.
 */
#include "platform/devices/dose_chamber.h"

#include <gtest/gtest.h>

#include "device_fixture.h"

using namespace platform::devices;
using platform::serial::Mirsk;

namespace {

class Chamber : public devices_tests::OnPort<DoseChamber> {
  protected:
    void SetUp() override {
        OnPort::SetUp();
        // Needs the port map that the base class has just put in place.
        h_ = mirsk_.PortInitialize(kPort);
        ASSERT_GT(h_, 0);
    }
    void TearDown() override { mirsk_.PortUninitialize(h_); }

    Mirsk mirsk_;
    std::int32_t h_ = 0;
};

}  // namespace

TEST_F(Chamber, ResetsAndGivesTheDose) {
    device_.SetDoseText("12.5");
    EXPECT_EQ(MirskExchange(mirsk_, h_, "Ar\r\n", 100), "O.K.\r\n");
    const std::string reading = MirskExchange(mirsk_, h_, "Ad\r\n", 100);
    // More than 20 characters marks a whole reading; the shortened one in the next test must stay
    // within 20.
    EXPECT_GT(reading.size(), 20u);
    EXPECT_EQ(reading.substr(0, reading.find('\t')), "12.5");
    EXPECT_EQ(device_.Received(), "Ar\r\nAd\r\n");
    EXPECT_EQ(device_.ResetCount(), 1);
    EXPECT_EQ(device_.ReadCount(), 1);
}

TEST_F(Chamber, FaultsSpoilTheAnswers) {
    // Both commands draw from one queue: three resets use up the first three faults, the dose
    // request the fourth.
    device_.QueueFaults({Fault::ShortAnswer, Fault::Silence, Fault::Nak, Fault::ShortAnswer});
    EXPECT_EQ(MirskExchange(mirsk_, h_, "Ar\r\n", 100), "O.K");
    EXPECT_EQ(MirskExchange(mirsk_, h_, "Ar\r\n", 100), "");
    EXPECT_EQ(MirskExchange(mirsk_, h_, "Ar\r\n", 100), "ERR!\r\n");
    EXPECT_LE(MirskExchange(mirsk_, h_, "Ad\r\n", 100).size(), 20u);
    // Given without a line end; the device adds it.
    device_.SetResetAnswer("o.k.");
    EXPECT_EQ(MirskExchange(mirsk_, h_, "Ar\r\n", 100), "o.k.\r\n");
}
