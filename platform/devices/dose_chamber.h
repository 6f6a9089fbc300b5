#pragma once
// The dose measuring chamber: ASCII commands ended by CR LF. "Ar" resets it and is answered
// "O.K." CR LF; "Ad" asks for the reading, answered by the dose text, a TAB and the unit and
// device fields (more than 20 bytes in all).
//
// Faults: Silence; ShortAnswer ("O.K" to a reset, a reading of 20 bytes or fewer); Nak
// ("ERR!" CR LF); WrongAnswer (a reading that is not a number).
#include <string>

#include "platform/devices/pty_device.h"

namespace platform::devices {

class DoseChamber final : public PtyDevice {
  public:
    ~DoseChamber() override;

    void SetDoseText(std::string text);  // "12.50" at the start
    // The reset answer without its CR LF, "O.K." at the start.
    void SetResetAnswer(std::string text);
    int ResetCount() const;
    int ReadCount() const;

  protected:
    void OnBytes(std::span<const std::uint8_t> bytes) override;

  private:
    void Command(const std::string& line);

    std::string line_;
    std::string doseText_ = "12.50";
    std::string resetAnswer_ = "O.K.";
    int resets_ = 0;
    int reads_ = 0;
};

}  // namespace platform::devices
