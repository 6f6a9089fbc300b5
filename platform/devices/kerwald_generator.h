#pragma once
// The generator of the second protocol. It takes frames SYN SYN SYN STX "D" letter
// parameter characters ETX and the XOR of "D" … ETX, and answers each with 7 bytes:
// SYN STX "D" letter ACK ETX and the XOR of bytes 2..5; a frame with a wrong XOR gets NAK
// in place of ACK. DLE STX outside a frame is sent straight back (the port test). After an
// exposure it sends its report (SendReport), which the program collects in the serial
// library's buffer.
//
// Faults on a frame: Nak (NAK in place of ACK), Silence, ShortAnswer (6 bytes),
// WrongAnswer (8 bytes), BadCrc (the answer's XOR spoilt). Silence also stops the echo.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/pty_device.h"

namespace platform::devices {

struct KerwaldCommand {
    char letter = 0;
    std::string parameter;  // one or three characters
};

struct KerwaldReport {
    double dose = 12.5;  // in the chamber's unit
    int kv = 70;
    double mas = 20.0;
    int currentMa = 320;
    int timeMs = 63;
};

// The report text: a 20-character header, then dose, kV, mAs, tube current and time,
// each a number with a unit of fixed length (6, 2, 3, 2 and 2 characters), joined by
// ";", ended by CR LF; 64 characters with the default widths.
std::string KerwaldReportText(const KerwaldReport& report);

class KerwaldGenerator final : public PtyDevice {
  public:
    ~KerwaldGenerator() override;

    // The frames taken so far (valid XOR), in order.
    std::vector<KerwaldCommand> Commands() const;
    void ClearCommands();
    void SendReport(const KerwaldReport& report);

  protected:
    void OnBytes(std::span<const std::uint8_t> bytes) override;

  private:
    void Answer(char letter, bool accepted);

    std::vector<std::uint8_t> pending_;
    std::vector<KerwaldCommand> commands_;
};

}  // namespace platform::devices
