/*
 * Plays the generator's end of the line. Incoming bytes collect in pending_, are cut into frames
 * by the marker byte, and go to Handle, which counts, checks and answers them. A setting packet
 * that is taken changes state_, and the next state request reports it. OnBytes and Handle run with
 * the device mutex already held, so they use the fields without locking, while the public
 * accessors lock because tests call them from other threads.
 */
#include "platform/devices/dantor_generator.h"

#include <algorithm>

#include "platform/helper/crc16.h"

namespace platform::devices {
namespace {

constexpr std::size_t kSetPacketSize = 15;
constexpr std::size_t kRequestSize = 8;
constexpr std::uint8_t kSetMarker = 9;
constexpr std::uint8_t kRequestMarker = 0x0A;

// High byte first: 200 goes out as 0x00 0xC8.
void PutBe16(std::uint8_t* at, std::uint16_t v) {
    at[0] = std::uint8_t(v >> 8);
    at[1] = std::uint8_t(v & 0xFF);
}

// The sum covers n - 4 bytes from byte 2, which takes in the closing DLE ETX: in an 8-byte request
// bytes 2 to 5, with the sum itself in 6 and 7. A frame without DLE ETX in its place fails here
// too and is counted as a CRC error.
bool CrcMatches(const std::vector<std::uint8_t>& frame) {
    std::uint8_t r1 = 0, r2 = 0;
    const auto n = frame.size();
    platform::CalcCrc16(frame.data() + 2, std::int32_t(n - 4), r1, r2);
    return frame[n - 4] == kDle && frame[n - 3] == kEtx && frame[n - 2] == r1 && frame[n - 1] == r2;
}

// The generator's mAs steps in tenths of a mAs, by the index a setting packet carries: the
// R'10 series the installation's [mAs_Ind] lists for it, 0.5 to 500 mAs.
constexpr std::array<std::uint16_t, 31> kMasStepTenths = {5,   6,   8,   10,   12,   16,   20,   25,
                                                          32,  40,  50,  63,   80,   100,  125,  160,
                                                          200, 250, 320, 400,  500,  630,  800,  1000,
                                                          1250, 1600, 2000, 2500, 3200, 4000, 5000};

}  // namespace

// Bytes not set here stay 0 from the initialiser, and they are part of the sum as well.
std::array<std::uint8_t, 39> BuildDantorStateFrame(const DantorState& s) {
    std::array<std::uint8_t, 39> f{};
    f[0] = kDle;
    f[1] = kStx;
    f[2] = 11;
    f[3] = 1;  // as_gen_state: ready
    f[4] = s.technique;
    f[9] = s.kv;
    f[10] = s.masIndex;
    PutBe16(&f[11], s.masStep);
    PutBe16(&f[24], s.masStep);
    PutBe16(&f[28], s.masTimes10);
    PutBe16(&f[30], s.timeTenthsMs);
    f[33] = 0;  // os_time_i
    f[34] = 1;  // as_expodata: the values are those of the last exposure
    f[35] = kDle;
    f[36] = kEtx;
    // Has to come last, since it sums bytes 2 to 36, all of them filled in above.
    platform::CalcCrc16(&f[2], 35, f[37], f[38]);
    return f;
}

// The device's thread calls OnBytes of this class, so it must be joined before pending_ and the
// other members go; the base destructor would run too late for that.
DantorGenerator::~DantorGenerator() { Stop(); }

void DantorGenerator::SetState(const DantorState& state) {
    std::lock_guard lock(DeviceMutex());
    state_ = state;
}

DantorState DantorGenerator::State() const {
    std::lock_guard lock(DeviceMutex());
    return state_;
}

std::optional<std::array<std::uint8_t, 15>> DantorGenerator::LastSetPacket() const {
    std::lock_guard lock(DeviceMutex());
    return lastSet_;
}

int DantorGenerator::SetPacketCount() const {
    std::lock_guard lock(DeviceMutex());
    return setCount_;
}

int DantorGenerator::StateRequestCount() const {
    std::lock_guard lock(DeviceMutex());
    return requestCount_;
}

int DantorGenerator::CrcErrorCount() const {
    std::lock_guard lock(DeviceMutex());
    return crcErrors_;
}

// One read may bring part of a frame or several, so the loop runs until the rest is no whole
// frame; that rest waits in pending_ for the next call.
void DantorGenerator::OnBytes(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    for (;;) {
        // Frames carry no byte stuffing, so their length comes from the marker byte 2.
        auto start = std::adjacent_find(pending_.begin(), pending_.end(), [](std::uint8_t a, std::uint8_t b) {
            return a == kDle && b == kStx;
        });
        pending_.erase(pending_.begin(), start);
        if (pending_.size() < 3) return;
        std::size_t size = 0;
        if (pending_[2] == kSetMarker) size = kSetPacketSize;
        if (pending_[2] == kRequestMarker) size = kRequestSize;
        if (size == 0) {
            // With an unknown marker just the DLE goes, so the search starts again at the very
            // next byte.
            pending_.erase(pending_.begin());
            continue;
        }
        if (pending_.size() < size) return;
        std::vector<std::uint8_t> frame(pending_.begin(), pending_.begin() + std::ptrdiff_t(size));
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(size));
        Handle(frame);
    }
}

void DantorGenerator::Handle(const std::vector<std::uint8_t>& frame) {
    // The two frame kinds differ in length, so the size alone tells them apart.
    const bool isSet = frame.size() == kSetPacketSize;
    if (isSet) {
        ++setCount_;
    } else {
        ++requestCount_;
    }
    if (!CrcMatches(frame)) {
        ++crcErrors_;
        const std::uint8_t nak[] = {kDle, kNak};
        Send(nak);
        return;
    }
    // Taken after the CRC check, so a spoilt frame does not use up a queued fault.
    const Fault fault = TakeFault();
    switch (fault) {
        case Fault::Silence:
            return;
        case Fault::Nak: {
            const std::uint8_t a[] = {kDle, kNak};
            Send(a);
            return;
        }
        case Fault::Busy: {
            const std::uint8_t a[] = {kDle, kSyn};
            Send(a);
            return;
        }
        case Fault::WrongAnswer: {
            const std::uint8_t a[] = {kDle, 0x00};
            Send(a);
            return;
        }
        case Fault::ShortAnswer:
            // A state request breaks out instead, and its frame is cut short further down.
            if (isSet) {
                const std::uint8_t a[] = {kDle};
                Send(a);
                return;
            }
            break;
        default:
            break;
    }
    const std::uint8_t ack[] = {kDle, kAck};
    if (isSet) {
        std::array<std::uint8_t, 15> packet;
        std::copy(frame.begin(), frame.end(), packet.begin());
        lastSet_ = packet;
        // Index 16 sets masStep and masTimes10 to 200, that is 20 mAs. An index of 31 or more is
        // still stored, but leaves those two as they were.
        state_.kv = frame[3];
        state_.masIndex = frame[4];
        state_.technique = frame[10];
        // The exposure it then makes delivers the step it was set to.
        if (frame[4] < kMasStepTenths.size()) state_.masStep = state_.masTimes10 = kMasStepTenths[frame[4]];
        Send(ack);
        return;
    }

    auto stateFrame = BuildDantorStateFrame(state_);
    // The ACK and the state frame leave in a single Send, so they share one due time and no other
    // answer can come between them.
    std::vector<std::uint8_t> out{ack, ack + 2};
    if (fault == Fault::BadCrc) {
        stateFrame[37] ^= 0xFF;
    }
    if (fault == Fault::DoubledDle) {
        for (std::size_t i = 0; i < stateFrame.size(); ++i) {
            out.push_back(stateFrame[i]);
            // The limits leave the framing DLEs at 0 and 35 and the CRC bytes single. With a kV of
            // 16, equal to DLE, byte 9 goes out twice.
            if (i >= 3 && i <= 34 && stateFrame[i] == kDle) out.push_back(kDle);
        }
    } else if (fault == Fault::ShortAnswer) {
        out.insert(out.end(), stateFrame.begin(), stateFrame.begin() + 20);
    } else {
        out.insert(out.end(), stateFrame.begin(), stateFrame.end());
    }
    Send(out);
}

}  // namespace platform::devices
