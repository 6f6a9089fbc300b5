/*
 * Sorts incoming bytes into port tests, which are echoed, and command frames, which are checked,
 * recorded when valid, and answered. An unfinished tail stays in pending_ until more bytes arrive.
 * The device mutex is held during OnBytes and guards commands_; SendReport goes straight to the
 * send queue, which has its own lock.
 */
#include "platform/devices/kerwald_generator.h"

#include <algorithm>
#include <cstdio>

#include "platform/devices/dantor_generator.h"

namespace platform::devices {
namespace {

constexpr std::size_t kMaxFrame = 16;

// Both ends are included.
std::uint8_t XorOf(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    std::uint8_t x = 0;
    for (std::size_t i = from; i <= to; ++i) x ^= bytes[i];
    return x;
}

}  // namespace

std::string KerwaldReportText(const KerwaldReport& r) {
    char text[160];
    // The widths are minimums: a dose of 12.5 prints as 0012.50 and 63 ms as 0063, while a larger
    // number makes the text longer.
    std::snprintf(text, sizeof text, "KERWALD EXPOSURE    %07.2fcGycm2;%03dkV;%06.1fmAs;%03dmA;%04dms\r\n",
                  r.dose, r.kv, r.mas, r.currentMa, r.timeMs);
    return text;
}

KerwaldGenerator::~KerwaldGenerator() { Stop(); }

std::vector<KerwaldCommand> KerwaldGenerator::Commands() const {
    std::lock_guard lock(DeviceMutex());
    return commands_;
}

void KerwaldGenerator::ClearCommands() {
    std::lock_guard lock(DeviceMutex());
    commands_.clear();
}

void KerwaldGenerator::SendReport(const KerwaldReport& report) { Send(KerwaldReportText(report)); }

void KerwaldGenerator::OnBytes(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    for (;;) {
        auto start = std::find_if(pending_.begin(), pending_.end(),
                                  [](std::uint8_t b) { return b == kSyn || b == kDle; });
        pending_.erase(pending_.begin(), start);
        if (pending_.empty()) return;

        if (pending_[0] == kDle) {
            // A lone DLE may be the first half of a port test, so it waits for its next byte.
            if (pending_.size() < 2) return;
            if (pending_[1] == kStx) {
                // A port test takes a fault from the queue too, and faults other than Silence
                // leave the echo as it is.
                if (TakeFault() != Fault::Silence) {
                    const std::uint8_t echo[] = {kDle, kStx};
                    Send(echo);
                }
                pending_.erase(pending_.begin(), pending_.begin() + 2);
            } else {
                // The byte after the DLE stays, as it may be the SYN of a frame.
                pending_.erase(pending_.begin());
            }
            continue;
        }

        std::size_t stx = 0;
        while (stx < pending_.size() && pending_[stx] == kSyn) ++stx;
        // Nothing but SYNs so far: the STX may still come.
        if (stx == pending_.size()) return;
        if (pending_[stx] != kStx) {
            pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(stx));
            continue;
        }
        auto etx = std::find(pending_.begin() + std::ptrdiff_t(stx), pending_.end(), kEtx);
        // The XOR byte follows the ETX, so a frame ending in ETX is not whole yet.
        if (etx == pending_.end() || etx + 1 == pending_.end()) {
            // A frame that never ends is given up; the bytes after its SYNs are searched again.
            if (pending_.size() - stx > kMaxFrame) {
                pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(stx));
            }
            return;
        }
        const std::size_t etxAt = std::size_t(etx - pending_.begin());
        const std::vector<std::uint8_t> frame(pending_.begin() + std::ptrdiff_t(stx),
                                              pending_.begin() + std::ptrdiff_t(etxAt + 2));
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(etxAt + 2));
        // frame: STX "D" letter parameter… ETX xor
        if (frame.size() < 5 || frame[1] != 'D') continue;
        // Runs from "D" at 1 to the ETX, the last byte but one.
        const bool valid = XorOf(frame, 1, frame.size() - 2) == frame.back();
        const char letter = char(frame[2]);
        if (valid) {
            // The parameter lies between the letter and the ETX; a frame of 5 bytes gives an empty
            // one.
            commands_.push_back(KerwaldCommand{letter, std::string(frame.begin() + 3, frame.end() - 2)});
        }
        Answer(letter, valid);
    }
}

void KerwaldGenerator::Answer(char letter, bool accepted) {
    const Fault fault = TakeFault();
    if (fault == Fault::Silence) return;
    std::vector<std::uint8_t> a{
        kSyn, kStx, 'D', std::uint8_t(letter), accepted && fault != Fault::Nak ? kAck : kNak, kEtx};
    // Bytes 2 to 5: for letter K with ACK, 0x44 ^ 0x4B ^ 0x06 ^ 0x03 = 0x0A. The faults below come
    // after it, so they change the finished answer.
    a.push_back(XorOf(a, 2, 5));
    if (fault == Fault::BadCrc) a.back() ^= 0xFF;
    if (fault == Fault::ShortAnswer) a.pop_back();
    if (fault == Fault::WrongAnswer) a.push_back(kSyn);
    Send(a);
}

}  // namespace platform::devices
