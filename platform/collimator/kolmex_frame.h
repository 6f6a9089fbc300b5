#pragma once
// Our line protocol between the collimator library and the collimator, both directions:
//
//     byte 0      0x02 (STX)
//     byte 1      command letter
//     byte 2      n, payload length, 0..16
//     bytes 3..   payload, n bytes (16-bit values low byte first)
//     byte 3 + n  XOR of bytes 1 .. 2 + n
//     byte 4 + n  0x03 (ETX)
//
// Library to collimator:
//     'R'  soft reset, no payload; the collimator restarts and then announces its node
//     'A'  [active 0|1]                               answer 'a' [status]
//     'S'  [area, mask] search data (99, 255)         answer 's' [status]
//     'F'  [ffd lo, hi] focus-film distance × 100     answer 'f' [status]
//     'B'  [code, height lo, hi, width lo, hi, filter lo, hi], sizes in cm × 100
//                                                     answer 'b' [status]
// Collimator to library, unasked:
//     'N'  [node] announcement after a reset
// A status of 0 means the command was taken. A frame whose length, checksum or end byte
// is wrong is dropped; the receiver looks for the next STX.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::collimator {

inline constexpr std::uint8_t kKolmexStx = 0x02;
inline constexpr std::uint8_t kKolmexEtx = 0x03;
inline constexpr std::size_t kKolmexMaxPayload = 16;

inline constexpr std::uint8_t kCmdReset = 'R';
inline constexpr std::uint8_t kCmdActive = 'A';
inline constexpr std::uint8_t kCmdSearch = 'S';
inline constexpr std::uint8_t kCmdFfd = 'F';
inline constexpr std::uint8_t kCmdBlende = 'B';
inline constexpr std::uint8_t kMsgAnnounce = 'N';

// The answer letter of a command.
constexpr std::uint8_t AnswerOf(std::uint8_t command) { return std::uint8_t(command | 0x20); }

struct KolmexFrame {
    std::uint8_t command = 0;
    std::vector<std::uint8_t> payload;
};

// Empty when the payload is longer than kKolmexMaxPayload.
std::vector<std::uint8_t> EncodeKolmexFrame(std::uint8_t command, std::span<const std::uint8_t> payload);

// Collects bytes as they arrive and hands out the complete, valid frames.
class KolmexFrameReader {
  public:
    void Feed(std::span<const std::uint8_t> bytes);
    std::optional<KolmexFrame> Next();
    std::size_t DroppedFrames() const { return dropped_; }

  private:
    std::vector<std::uint8_t> pending_;
    std::size_t dropped_ = 0;
};

}  // namespace platform::collimator
