/*
 * Sends ready-made command frames to the simulated generator through the serial library and checks
 * its seven-byte answers, the commands it took and the exposure report it sends unasked. AnswerTo
 * builds the expected answers with the same check byte rule that the command frames follow.
 */
#include "platform/devices/kerwald_generator.h"

#include <gtest/gtest.h>

#include "device_fixture.h"

using namespace platform::devices;
using platform::serial::Mirsk;

namespace {

class Kerwald : public devices_tests::OnPort<KerwaldGenerator> {
  protected:
    void SetUp() override {
        OnPort::SetUp();
        h_ = mirsk_.PortInitialize(kPort);
        ASSERT_GT(h_, 0);
    }
    void TearDown() override { mirsk_.PortUninitialize(h_); }

    Mirsk mirsk_;
    std::int32_t h_ = 0;
};

// The last byte is the XOR of everything after 0x02 up to and including 0x03: 0x44 ^ 0x50 ^ 0x32 ^
// 0x03 = 0x25.
const std::string kFrameP2("\x16\x16\x16\x02\x44\x50\x32\x03\x25", 9);
const std::string kFrameA081("\x16\x16\x16\x02\x44\x41\x30\x38\x31\x03\x3F", 11);

std::string AnswerTo(char letter, char ackOrNak) {
    std::string a{'\x16', '\x02', 'D', letter, ackOrNak, '\x03'};
    // For 'P' acknowledged with 0x06 this gives 0x44 ^ 0x50 ^ 0x06 ^ 0x03 = 0x11. The leading 0x16
    // and 0x02 stay out of it.
    a.push_back(char('D' ^ letter ^ ackOrNak ^ 0x03));
    return a;
}

}  // namespace

TEST_F(Kerwald, AnswersEachFrameWithSevenBytes) {
    // Written before reception starts, as the settings dialogue does.
    EXPECT_EQ(MirskExchange(mirsk_, h_, kFrameP2, 100), AnswerTo('P', '\x06'));
    EXPECT_EQ(MirskExchange(mirsk_, h_, kFrameA081, 100), AnswerTo('A', '\x06'));
    std::string spoilt = kFrameA081;
    // The right check byte is 0x3F, so zero makes the frame fail; the refusal still names its
    // letter.
    spoilt.back() = '\x00';
    EXPECT_EQ(MirskExchange(mirsk_, h_, spoilt, 100), AnswerTo('A', '\x15'));

    EXPECT_EQ(device_.Received(), kFrameP2 + kFrameA081 + spoilt);
    const auto commands = device_.Commands();
    // The refused frame is among the received bytes but not among the commands.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].letter, 'P');
    EXPECT_EQ(commands[0].parameter, "2");
    EXPECT_EQ(commands[1].letter, 'A');
    EXPECT_EQ(commands[1].parameter, "081");
}

TEST_F(Kerwald, FaultsAndTheLoopBackTest) {
    device_.QueueFaults({Fault::Nak, Fault::Silence, Fault::ShortAnswer, Fault::WrongAnswer});
    EXPECT_EQ(MirskExchange(mirsk_, h_, kFrameP2, 100), AnswerTo('P', '\x15'));
    EXPECT_EQ(MirskExchange(mirsk_, h_, kFrameP2, 100), "");
    // One byte less than a right answer, and the wrong answer below is one byte more.
    EXPECT_EQ(MirskExchange(mirsk_, h_, kFrameP2, 100).size(), 6u);
    EXPECT_EQ(MirskExchange(mirsk_, h_, kFrameP2, 100).size(), 8u);

    // These two bytes come back unchanged instead of being answered as a frame, and a queued
    // silence suppresses the echo as well.
    EXPECT_EQ(MirskExchange(mirsk_, h_, std::string("\x10\x02", 2), 100), std::string("\x10\x02", 2));
    device_.QueueFaults({Fault::Silence});
    EXPECT_EQ(MirskExchange(mirsk_, h_, std::string("\x10\x02", 2), 100), "");
}

TEST_F(Kerwald, ReportCollectsWhileReceiving) {
    ASSERT_EQ(mirsk_.StartReceive(h_), 0);
    KerwaldReport r;
    r.dose = 12.5;
    r.kv = 81;
    r.mas = 12.5;
    r.timeMs = 40;
    device_.SendReport(r);
    // Numbers are padded with zeros to a fixed width: 12.5 becomes 0012.50 as dose and 0012.5 as
    // mAs, 40 ms becomes 0040.
    const std::string expected = "KERWALD EXPOSURE    0012.50cGycm2;081kV;0012.5mAs;320mA;0040ms\r\n";
    EXPECT_EQ(KerwaldReportText(r), expected);
    // Reception may stop only when the whole report is in, or the comparison would see a part of
    // it.
    ASSERT_TRUE(Eventually([&] { return mirsk_.GetReceiveBytesCount(h_) >= std::int32_t(expected.size()); }));
    mirsk_.StopReceive(h_);
    std::string got(999, '\0');
    got.resize(std::size_t(mirsk_.GetData(h_, got.data(), 999)));
    EXPECT_EQ(got, expected);
}
