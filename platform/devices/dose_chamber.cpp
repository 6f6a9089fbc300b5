/*
 * Answers the chamber's text commands: OnBytes collects a line up to its LF, and Command counts
 * it, applies a pending fault and sends the reply. Both run under the device mutex, which the
 * setters take as well, so a new text holds from the next command on.
 */
#include "platform/devices/dose_chamber.h"

namespace platform::devices {

DoseChamber::~DoseChamber() { Stop(); }

void DoseChamber::SetDoseText(std::string text) {
    std::lock_guard lock(DeviceMutex());
    doseText_ = std::move(text);
}

void DoseChamber::SetResetAnswer(std::string text) {
    std::lock_guard lock(DeviceMutex());
    resetAnswer_ = std::move(text);
}

int DoseChamber::ResetCount() const {
    std::lock_guard lock(DeviceMutex());
    return resets_;
}

int DoseChamber::ReadCount() const {
    std::lock_guard lock(DeviceMutex());
    return reads_;
}

void DoseChamber::OnBytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) {
        // line_ lives on between calls, so a command split over two reads still comes together.
        // The limit of 64 keeps input without an LF from growing it.
        if (b == '\n') {
            Command(line_);
            line_.clear();
        } else if (b != '\r' && line_.size() < 64) {
            line_.push_back(char(b));
        }
    }
}

void DoseChamber::Command(const std::string& line) {
    // An unknown line is neither counted nor answered, and uses up no fault.
    if (line != "Ar" && line != "Ad") return;
    const bool reset = line == "Ar";
    if (reset) {
        ++resets_;
    } else {
        ++reads_;
    }
    switch (TakeFault()) {
        case Fault::Silence:
            return;
        case Fault::Nak:
            Send("ERR!\r\n");
            return;
        case Fault::ShortAnswer:
            Send(reset ? "O.K" : "1.0\tuGy\r\n");
            return;
        case Fault::WrongAnswer:
            Send(reset ? "BUSY\r\n" : "--.--\tuGy*m2\tchamber 01\r\n");
            return;
        default:
            break;
    }
    if (reset) {
        Send(resetAnswer_ + "\r\n");
    } else {
        Send(doseText_ + "\tuGy*m2\tchamber 01\r\n");
    }
}

}  // namespace platform::devices
