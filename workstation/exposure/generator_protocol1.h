#pragma once
// The generator's first protocol on a Windows-style port handle: the 15-byte setting packet
// framed DLE STX … DLE ETX with two CRC bytes, the one-byte answers with their resends, the
// echo test into Gen_error.log and the COM1 probe of the demonstration capture.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "workstation/exposure/exposure_devices.h"

namespace exposure {

inline constexpr std::uint8_t kDle = 0x10;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kSyn = 0x16;

// Answer codes of one setting.
inline constexpr std::int32_t kAnswerAccepted = 1;
inline constexpr std::int32_t kAnswerNak = 2;
inline constexpr std::int32_t kAnswerBusy = 3;
inline constexpr std::int32_t kAnswerNone = -1;  // no DLE within 300 ms
inline constexpr std::int32_t kAnswerWrong = -2;

// CRC-16 of `count` bytes from `first`: the first result goes to the lower frame position.
// Always 1.
std::int32_t CalcPacketCrc(std::span<const std::uint8_t> buffer, std::int32_t first, std::int32_t count,
                           std::uint8_t& r1, std::uint8_t& r2);

// Byte 5: small focus 1, AEC on 2, measuring fields L 16, C 8, R 4 by the field code.
std::uint8_t Set5ByteOf(std::int32_t focus, std::int32_t aecField);
void MakeSet5Byte(ExposureDevices& d, std::int32_t exam, std::int32_t projection, std::uint8_t& byte);

// The generator's code of the record's stand text ("1", "2", "3", blank); false for any
// other text.
bool StandCodeOfText(ExposureDevices& d, std::string_view standText, std::int32_t& code);

enum class PacketBuild { Ready, NoMasStep, UnknownStand, StandCodeOutOfByte };

// Fills GeneratorSetPacket; kV and mAs are clamped in the caller's variables. A packet that
// is not Ready must not be sent: its step or technique byte would be made up.
PacketBuild BuildGeneratorPacket(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                                 std::int32_t& kv, std::int32_t& mas, std::string_view standText,
                                 std::int32_t bodyBuild);

// The generator's answer to a packet: 1, 2, 3, -1 or -2.
std::int32_t ReadGeneratorAnswer(ExposureDevices& d, int handle);

// Error kinds of the echo test: 0 none, 1 fewer than 15 bytes, 2 the read failed.
void ReadGeneratorTestEcho(ExposureDevices& d, int handle);
void LogGeneratorTestEcho(ExposureDevices& d, std::int32_t kind, std::span<const std::uint8_t, 15> bytes);

// Writes GeneratorSetPacket and reads the answers, resending after NAK or silence up to five
// packets in all and once after a busy answer. The answer code.
std::int32_t SendGeneratorPacket(ExposureDevices& d, int handle, bool readAnswer, bool showAnswerCode);

// The warning of an answer code other than 1.
void ShowGeneratorAnswerWarning(ExposureDevices& d, std::int32_t code);

// -1 only when COM1 takes the byte 0xF5 and stays silent; 1 otherwise.
std::int32_t ProbeCom1(ExposureDevices& d);

}  // namespace exposure
