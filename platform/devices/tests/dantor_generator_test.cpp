/*
 * Drives the simulated generator through the Win32-style port calls and compares its answers,
 * recorded bytes and counters with frames built by hand. The two builders make the requests, the
 * fixture opens the mapped port, and Exchange does one write and one timed read. googletest makes
 * a new fixture for every test, so counters, state and queued faults start afresh each time.
 */
#include "platform/devices/dantor_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "device_fixture.h"
#include "platform/helper/crc16.h"
#include "platform/helper/ff_calls.h"
#include "platform/serial/comm_api.h"

using namespace platform::devices;
using namespace platform::serial;

namespace {

// A setting packet as the workstation builds it: kV 81, step 12, byte 5 = 23, density 5,
// technique 3.
std::string SetPacket() {
    std::array<std::uint8_t, 15> p = {0x10, 0x02, 9, 81, 12, 23, 5, 0, 0, 0, 3, 0x10, 0x03, 0, 0};
    // The checksum runs over the 11 bytes p[2] to p[12], so it takes in the closing 0x10 0x03 but
    // not the opening pair. The opening 2, these 11 and 2 checksum bytes make the 15.
    platform::CalcCrc16(&p[2], 11, p[13], p[14]);
    return std::string(p.begin(), p.end());
}

std::string StateRequest() {
    std::array<std::uint8_t, 8> p = {0x10, 0x02, 0x0A, 0x01, 0x10, 0x03, 0, 0};
    // Same rule as for the setting packet: p[2] to p[5] are covered, closing pair included.
    platform::CalcCrc16(&p[2], 4, p[6], p[7]);
    return std::string(p.begin(), p.end());
}

class Dantor : public devices_tests::OnPort<DantorGenerator> {
  protected:
    void SetUp() override {
        // The base class must run first, because it starts the device and maps port 2, the COM2
        // opened next.
        OnPort::SetUp();
        handle_ = CreateFile("COM2");
        ASSERT_GT(handle_, 0);
        // In the Win32 meaning of these fields a read ends after a 15 ms gap between bytes, or
        // after 1 ms per byte asked for plus 250 ms. A silent device therefore costs a two-byte
        // read about 252 ms.
        ASSERT_EQ(SetCommTimeouts(handle_, COMMTIMEOUTS{15, 1, 250, 1, 250}), 1);
    }
    void TearDown() override { platform::FfClose(handle_); }

    // Sends and reads what comes back within the port's time-outs.
    std::string Exchange(const std::string& out, int expect) {
        EXPECT_EQ(platform::FfWrite(handle_, out.data(), std::int32_t(out.size())), std::int32_t(out.size()));
        std::string in(std::size_t(expect), '\0');
        const std::int32_t n = platform::FfRead(handle_, in.data(), expect);
        // Cut to what really came, so silence gives an empty string and a short answer keeps its
        // true length.
        in.resize(std::size_t(n));
        return in;
    }

    int handle_ = -1;
};

}  // namespace

TEST_F(Dantor, TakesASetPacketWithItsCrcAndRecordsTheBytes) {
    EXPECT_EQ(Exchange(SetPacket(), 2), std::string("\x10\x06", 2));
    EXPECT_EQ(device_.Received(), SetPacket());
    auto last = device_.LastSetPacket();
    ASSERT_TRUE(last);
    EXPECT_EQ(std::string(last->begin(), last->end()), SetPacket());
    EXPECT_EQ(device_.State().kv, 81);
    // Step 12 of the mAs steps is 8 mAs: what the exposure then delivers and reports.
    EXPECT_EQ(device_.State().masTimes10, 80);
    EXPECT_EQ(device_.State().masStep, 80);

    std::string spoilt = SetPacket();
    // XOR with a non-zero value always changes the byte. It is the last checksum byte, so the
    // packet's content stays right and only the check fails.
    spoilt[14] = char(spoilt[14] ^ 0x5A);
    EXPECT_EQ(Exchange(spoilt, 2), std::string("\x10\x15", 2));
    EXPECT_EQ(device_.CrcErrorCount(), 1);
    // The refused packet is counted too.
    EXPECT_EQ(device_.SetPacketCount(), 2);
}

TEST_F(Dantor, InjectedFaultsSpoilTheNextAnswers) {
    // Five faults for six exchanges: the last one shows that the queue is used up and the answer
    // is right again.
    device_.QueueFaults({Fault::Nak, Fault::Busy, Fault::Silence, Fault::ShortAnswer, Fault::WrongAnswer});
    // Sizes are given apart from the texts because the wrong answer holds a zero byte, where a C
    // string would end.
    const struct {
        const char* answer;
        int size;
    } expected[] = {{"\x10\x15", 2}, {"\x10\x16", 2}, {"", 0}, {"\x10", 1}, {"\x10\x00", 2}, {"\x10\x06", 2}};
    for (const auto& e : expected) {
        EXPECT_EQ(Exchange(SetPacket(), 2), std::string(e.answer, std::size_t(e.size)));
    }
    // Packets count even when the answer to them is spoilt or left out.
    EXPECT_EQ(device_.SetPacketCount(), 6);
}

TEST_F(Dantor, AnswersTheStateRequestWithTheStateFrame) {
    DantorState s;
    s.kv = 81;
    s.masIndex = 12;
    s.masTimes10 = 0x0320;
    s.timeTenthsMs = 0x00C8;
    s.technique = 2;
    device_.SetState(s);

    const std::string got = Exchange(StateRequest(), 41);
    ASSERT_EQ(got.size(), 41u);
    EXPECT_EQ(got.substr(0, 2), std::string("\x10\x06", 2));
    // The frame follows the two acknowledge bytes, so f[n] is got[n + 2] and the frame itself is
    // 39 bytes long.
    const auto* f = reinterpret_cast<const std::uint8_t*>(got.data() + 2);
    EXPECT_EQ(f[0], 0x10);
    EXPECT_EQ(f[1], 0x02);
    EXPECT_EQ(f[2], 11);
    EXPECT_EQ(f[4], 2);
    EXPECT_EQ(f[9], 81);
    EXPECT_EQ(f[10], 12);
    // Two-byte values go high byte first: 0x0320 arrives as 3 and 32, and 3 * 256 + 32 = 800.
    EXPECT_EQ(f[28] * 256 + f[29], 800);
    EXPECT_EQ(f[30] * 256 + f[31], 200);
    EXPECT_EQ(f[33], 0);
    EXPECT_EQ(f[34], 1);
    EXPECT_EQ(f[35], 0x10);
    EXPECT_EQ(f[36], 0x03);
    std::uint8_t r1 = 0, r2 = 0;
    // Covers f[2] to f[36], closing pair included; the result stands right behind it in f[37] and
    // f[38].
    platform::CalcCrc16(f + 2, 35, r1, r2);
    EXPECT_EQ(f[37], r1);
    EXPECT_EQ(f[38], r2);
    EXPECT_EQ(device_.Received(), StateRequest());
}

TEST_F(Dantor, StateFrameFaults) {
    DantorState s;
    s.masIndex = 0x10;  // a data byte equal to DLE
    device_.SetState(s);
    const auto right = BuildDantorStateFrame(s);
    const std::string ack("\x10\x06", 2);

    device_.QueueFaults({Fault::DoubledDle, Fault::BadCrc, Fault::ShortAnswer});
    std::string doubled = Exchange(StateRequest(), 42);
    ASSERT_EQ(doubled.size(), 42u);
    // Two acknowledge bytes, then right[0] to right[10], the last of these being the step index.
    // One extra byte makes 42 in all, so the 0x10 bytes that frame the data are not doubled.
    EXPECT_EQ(doubled.substr(2, 11), std::string(right.begin(), right.begin() + 11));
    EXPECT_EQ(doubled[13], '\x10');  // the step index, sent twice
    EXPECT_EQ(doubled.substr(14), std::string(right.begin() + 11, right.end()));

    std::string spoilt = Exchange(StateRequest(), 41);
    ASSERT_EQ(spoilt.size(), 41u);
    // Index 39 is the first checksum byte: 2 acknowledge bytes plus frame index 37.
    EXPECT_NE(std::uint8_t(spoilt[39]), right[37]);

    // The short answer keeps the acknowledgement and 20 of the 39 frame bytes; the read then ends
    // by its time-out.
    EXPECT_EQ(Exchange(StateRequest(), 41), ack + std::string(right.begin(), right.begin() + 20));
}
