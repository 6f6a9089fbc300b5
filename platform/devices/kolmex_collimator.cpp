/*
 * Acts as the collimator: frames from reader_ are handled one by one, their values stored for the
 * accessors, and an answer queued through Reply. A reset is different, being answered by an
 * announcement after the restart time. OnBytes runs under the device mutex, the same one the
 * accessors take.
 */
#include "platform/devices/kolmex_collimator.h"

namespace platform::devices {
namespace {

std::int16_t Le16(const std::vector<std::uint8_t>& p, std::size_t at) {
    // Low byte first, with sign: 0x64 0x00 is 100 and 0xFF 0xFF is -1.
    return std::int16_t(std::uint16_t(p[at] | (p[at + 1] << 8)));
}

}  // namespace

using namespace platform::collimator;

KolmexCollimator::~KolmexCollimator() { Stop(); }

void KolmexCollimator::SetAnnouncedNode(std::uint8_t node) {
    std::lock_guard lock(DeviceMutex());
    node_ = node;
}

void KolmexCollimator::SetRestartMs(int ms) {
    std::lock_guard lock(DeviceMutex());
    restartMs_ = ms;
}

int KolmexCollimator::ResetCount() const {
    std::lock_guard lock(DeviceMutex());
    return resets_;
}

bool KolmexCollimator::Active() const {
    std::lock_guard lock(DeviceMutex());
    return active_;
}

// Empty until a search command has come; a reset does not clear it, nor the FFD or the field.
std::optional<std::pair<std::uint8_t, std::uint8_t>> KolmexCollimator::LastSearch() const {
    std::lock_guard lock(DeviceMutex());
    return search_;
}

std::optional<std::int16_t> KolmexCollimator::Ffd() const {
    std::lock_guard lock(DeviceMutex());
    return ffd_;
}

std::optional<KolmexField> KolmexCollimator::Field() const {
    std::lock_guard lock(DeviceMutex());
    return field_;
}

void KolmexCollimator::OnBytes(std::span<const std::uint8_t> bytes) {
    reader_.Feed(bytes);
    while (auto frame = reader_.Next()) {
        const auto& p = frame->payload;
        switch (frame->command) {
            case kCmdReset: {
                ++resets_;
                // Happens before the fault is looked at, so a silent reset still counts and still
                // ends the active state.
                active_ = false;
                const Fault fault = TakeFault();
                if (fault == Fault::Silence) break;
                const std::uint8_t node[] = {node_};
                auto out = EncodeKolmexFrame(kMsgAnnounce, node);
                if (fault == Fault::BadCrc) out[out.size() - 2] ^= 0xFF;
                // The restart time comes on top of the general answer delay.
                Send(out, restartMs_);
                break;
            }
            case kCmdActive:
                // A payload of the wrong length changes nothing, gets no answer and leaves the
                // queued faults alone; the commands below do the same.
                if (p.size() != 1) break;
                active_ = p[0] != 0;
                Reply(frame->command, 0, TakeFault());
                break;
            case kCmdSearch:
                if (p.size() != 2) break;
                search_ = std::make_pair(p[0], p[1]);
                Reply(frame->command, 0, TakeFault());
                break;
            case kCmdFfd:
                if (p.size() != 2) break;
                // Stored before the fault is applied, so a refused or unanswered command still
                // shows its value to a test.
                ffd_ = Le16(p, 0);
                Reply(frame->command, 0, TakeFault());
                break;
            case kCmdBlende:
                if (p.size() != 7) break;
                // Byte 0 is the code; height, width and filter follow as pairs at 1, 3 and 5.
                field_ = KolmexField{p[0], Le16(p, 1), Le16(p, 3), Le16(p, 5)};
                Reply(frame->command, 0, TakeFault());
                break;
            default:
                break;
        }
    }
}

void KolmexCollimator::Reply(std::uint8_t command, std::uint8_t status, Fault fault) {
    if (fault == Fault::Silence) return;
    if (fault == Fault::Nak) status = kRefusedStatus;
    const std::uint8_t payload[] = {status};
    auto out = EncodeKolmexFrame(AnswerOf(command), payload);
    if (fault == Fault::BadCrc) out[out.size() - 2] ^= 0xFF;
    Send(out);
}

}  // namespace platform::devices
