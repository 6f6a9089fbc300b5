#pragma once
// The generator's second protocol through the serial library: SYN-framed ASCII commands
// with an XOR checksum and 7-byte answers for the setting, the port left receiving at the
// exposure button for the generator's report, and the echo test of the service menu.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workstation/exposure/exposure_devices.h"

namespace exposure {

// The port number of a port name: the whole number after "COM" (COM12 is 12), 1 … 255.
std::optional<std::uint8_t> PortNumberOfName(std::string_view comName);

// XOR of `count` bytes from `first`, starting from 0.
std::uint8_t CalcFrameXor(std::span<const std::uint8_t> frame, std::int32_t first, std::int32_t count);
// SYN SYN SYN STX "D" letter parameter ETX XOR: 9 bytes for a one-character parameter,
// 11 for three characters.
std::vector<std::uint8_t> MakeGen2Frame(char letter, std::string_view parameter);

struct Gen2Command {
    char letter = 0;
    std::string parameter;
};
// The commands of one setting in sending order; kV is clamped in the caller's variable,
// mAs is not changed.
std::vector<Gen2Command> Gen2SettingCommands(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                                             std::int32_t& kv, std::int32_t mas, std::string_view standText,
                                             std::int32_t bodyBuild);

// 1 with Gen2PortHandle open and set up (not receiving), -1 after an error box.
std::int32_t OpenGen2PortForSet(ExposureDevices& d);
// The answer code is 1 when every frame was answered, else the code of the last frame that
// was not (-1 no valid answer, -2 not written).
void SetExposureSecondProtocol(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                               std::int32_t& kv, std::int32_t& mas, std::string_view standText,
                               std::int32_t bodyBuild, std::int32_t& answerCode);
void SendGen2Frame(ExposureDevices& d, std::span<const std::uint8_t> frame, std::int32_t& answerCode);
// 1 when every byte was written, else -1.
std::int32_t WriteGen2Frame(ExposureDevices& d, std::span<const std::uint8_t> frame);
// 1 for an answer of exactly 7 bytes with SYN first and ACK fifth, else -1; the answer text
// holds bytes 0 … 6 as decimal numbers joined by ",".
std::int32_t ReadGen2Answer(ExposureDevices& d, std::string& answerText);

// At the exposure button: 1 with Gen2PortHandle open and receiving, else -1.
std::int32_t COMPortForGen2Inizialise(ExposureDevices& d);
// -1 when the echo exchange took place (answer 1: DLE STX came back, -1: not), 0 when the
// port could not be used.
std::int32_t TestGeneratorComPort(ExposureDevices& d, std::int32_t& answer);

}  // namespace exposure
