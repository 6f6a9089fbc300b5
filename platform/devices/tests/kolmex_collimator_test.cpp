/*
 * Runs the collimator library against the simulated collimator: preparation, field setting,
 * refusals, lost answers and failures to open. Open brings the library to the point where answers
 * can be seen, and Announced waits for the node that reports after a reset. Return codes show the
 * library's view, and the device's getters show what really arrived.
 */
#include "platform/devices/kolmex_collimator.h"

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "platform/collimator/kolmex.h"

using namespace platform::devices;
using platform::collimator::Kolmex;

namespace {

class Collimator : public devices_tests::OnPort<KolmexCollimator> {
  protected:
    // The start-up preparation up to the search, with short waits.
    std::uint8_t Announced() {
        // Zero stands for no announcement yet, and is also what comes back when none arrives
        // within the five seconds of Eventually.
        std::uint8_t node = 0;
        Eventually([&] {
            kolmex_.COLGetAnnouncmentNode(node);
            return node != 0;
        });
        return node;
    }

    void Open() {
        // The order matters: opening is refused before InitDLL, and without message acceptance
        // every command that waits for an answer ends in kNoAnswer.
        kolmex_.InitDLL();
        ASSERT_EQ(kolmex_.OpenComPort(kPort, 200000), Kolmex::kOpenOk);
        kolmex_.StartMessageAcceptance();
    }

    Kolmex kolmex_;
};

}  // namespace

TEST_F(Collimator, PreparationAndFieldSetting) {
    Open();
    // Starts at 99 so that the zero below proves the call wrote it.
    std::uint8_t node = 99;
    kolmex_.COLGetAnnouncmentNode(node);
    EXPECT_EQ(node, 0);
    kolmex_.COLSoftReset();
    EXPECT_EQ(Announced(), 1);
    kolmex_.COLSetActive(1);
    EXPECT_EQ(kolmex_.COLSearchData(99, 255), 0);
    // Needs no waiting: the search was answered, and the activation went out on the same line
    // before it.
    EXPECT_TRUE(device_.Active());
    EXPECT_EQ(device_.LastSearch(), std::make_pair(std::uint8_t(99), std::uint8_t(255)));

    EXPECT_EQ(kolmex_.COLSetFFD(12000), 0);
    EXPECT_EQ(kolmex_.COLSetBlende(99, 3500, 4300, 1), 0);
    EXPECT_EQ(device_.Ffd(), 12000);
    auto field = device_.Field();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->code, 99);
    EXPECT_EQ(field->heightTimes100, 3500);
    EXPECT_EQ(field->widthTimes100, 4300);
    EXPECT_EQ(field->filter, 1);
    EXPECT_EQ(device_.ResetCount(), 1);

    // The unload's order: reception stopped first, the deactivation still goes out.
    kolmex_.StopMessageAcceptance();
    kolmex_.COLSetActive(0);
    kolmex_.CloseComPort();
    kolmex_.FreeDLL();
    // With reception stopped no answer tells when the deactivation arrived, so the device's state
    // is polled.
    EXPECT_TRUE(Eventually([&] { return !device_.Active(); }));
    EXPECT_EQ(kolmex_.COLSetBlende(99, 3500, 4300, 1), Kolmex::kNotOpen);
}

TEST_F(Collimator, WrongNodeSilenceAndRefusals) {
    Open();
    device_.SetAnnouncedNode(2);
    kolmex_.COLSoftReset();
    EXPECT_EQ(Announced(), 2);

    device_.SetAnnouncedNode(1);
    // Used up in this order: the reset's announcement is withheld, the search refused, the field
    // setting left unanswered, and the first distance answered with a wrong checksum, which the
    // library reports as no answer. The second distance command finds the queue empty and
    // succeeds.
    device_.QueueFaults({Fault::Silence, Fault::Nak, Fault::Silence, Fault::BadCrc});
    kolmex_.COLSoftReset();
    // An announcement that must not come cannot be polled for, so the test waits a fixed time that
    // would have let it arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::uint8_t node = 99;
    kolmex_.COLGetAnnouncmentNode(node);
    EXPECT_EQ(node, 0);  // the reset forgot node 2, and no announcement came

    EXPECT_EQ(kolmex_.COLSearchData(99, 255), KolmexCollimator::kRefusedStatus);
    EXPECT_EQ(kolmex_.COLSetBlende(99, 3500, 4300, 0), Kolmex::kNoAnswer);
    EXPECT_EQ(kolmex_.COLSetFFD(11000), Kolmex::kNoAnswer);
    EXPECT_EQ(kolmex_.COLSetFFD(11000), 0);
}

TEST_F(Collimator, OpenFailures) {
    EXPECT_EQ(kolmex_.OpenComPort(kPort, 38400), Kolmex::kOpenNotInitialised);
    kolmex_.InitDLL();
    EXPECT_EQ(kolmex_.OpenComPort(0, 38400), Kolmex::kOpenNoPort);
    // Only kPort is mapped, so its neighbour does not exist.
    EXPECT_EQ(kolmex_.OpenComPort(kPort + 1, 38400), Kolmex::kOpenNoPort);
    EXPECT_EQ(kolmex_.OpenComPort(kPort, 0), Kolmex::kOpenBadBaud);
    EXPECT_EQ(kolmex_.OpenComPort(kPort, 38400), Kolmex::kOpenOk);
    EXPECT_EQ(kolmex_.OpenComPort(kPort, 38400), Kolmex::kOpenAlreadyOpen);
    // Without message acceptance a command goes out but its answer cannot be seen.
    EXPECT_EQ(kolmex_.COLSearchData(99, 255), Kolmex::kNoAnswer);
    // The failed call gives no sign of when the command reached the device, hence the polling.
    EXPECT_TRUE(Eventually([&] { return device_.LastSearch().has_value(); }));
    // Freed without closing the port first; the open that succeeds below shows that this releases
    // it.
    kolmex_.FreeDLL();
    kolmex_.InitDLL();
    EXPECT_EQ(kolmex_.OpenComPort(kPort, 38400), Kolmex::kOpenOk);
}
