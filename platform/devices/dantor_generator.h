#pragma once
// The generator of the first protocol. It takes the 15-byte setting packet and the 8-byte
// state request, framed DLE STX … DLE ETX with the two CRC bytes of CalcCrc16 over bytes
// 2 .. length − 3, and answers DLE plus ACK (taken), NAK (not understood, also for a wrong
// CRC) or SYN (busy). A state request that is taken is followed by the 39-byte state frame.
//
// Faults on a packet or request: Nak, Busy, Silence; ShortAnswer sends DLE alone;
// WrongAnswer sends DLE and 0x00. On the state frame: BadCrc spoils its CRC, DoubledDle
// sends data bytes equal to DLE twice (the CRC stays that of the frame as it should be),
// ShortAnswer sends only its first 20 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/devices/pty_device.h"

namespace platform::devices {

inline constexpr std::uint8_t kDle = 0x10;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kSyn = 0x16;

// What the state frame reports. A setting packet that is taken copies its kV, mAs step
// index and technique code in.
struct DantorState {
    std::uint8_t technique = 0;
    std::uint8_t kv = 70;
    std::uint8_t masIndex = 20;
    std::uint16_t masStep = 200;       // gd_mas_step and ns_mas, which must agree
    std::uint16_t masTimes10 = 200;    // as_mas: delivered mAs × 10
    std::uint16_t timeTenthsMs = 500;  // as_ms10: exposure time in tenths of ms
};

// The 39-byte state frame of `state`, with its CRC.
std::array<std::uint8_t, 39> BuildDantorStateFrame(const DantorState& state);

class DantorGenerator final : public PtyDevice {
  public:
    ~DantorGenerator() override;

    void SetState(const DantorState& state);
    DantorState State() const;
    // The last setting packet that was taken, all 15 bytes.
    std::optional<std::array<std::uint8_t, 15>> LastSetPacket() const;
    int SetPacketCount() const;     // well-formed packets, taken or not
    int StateRequestCount() const;  // well-formed requests, answered or not
    int CrcErrorCount() const;      // frames refused for their CRC

  protected:
    void OnBytes(std::span<const std::uint8_t> bytes) override;

  private:
    void Handle(const std::vector<std::uint8_t>& frame);

    std::vector<std::uint8_t> pending_;
    DantorState state_;
    std::optional<std::array<std::uint8_t, 15>> lastSet_;
    int setCount_ = 0;
    int requestCount_ = 0;
    int crcErrors_ = 0;
};

}  // namespace platform::devices
