/*
 * Drives the collimator from two threads. A command runs on the caller's thread: it packs its
 * values, writes one frame and sleeps on a condition variable until the receive thread has filed a
 * status under the answer letter, or the wait runs out. The mutex guards what both threads touch:
 * the answers, the announced node and the stop flag. Calls build on each other: InitDLL,
 * OpenComPort, then StartMessageAcceptance; closing undoes them in reverse, and the destructor
 * does so too.
 */
#include "platform/collimator/kolmex.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform::collimator {
namespace {

// The cast to unsigned comes first so that the shift brings in no sign bits. 10000 is 0x2710 and
// gives 0x10, 0x27; -1 gives 0xFF, 0xFF.
void PutLe16(std::uint8_t* at, std::int16_t v) {
    const auto u = std::uint16_t(v);
    at[0] = std::uint8_t(u & 0xFF);
    at[1] = std::uint8_t(u >> 8);
}

}  // namespace

Kolmex::~Kolmex() { FreeDLL(); }

void Kolmex::InitDLL() { initialised_ = true; }

std::uint8_t Kolmex::OpenComPort(std::uint8_t port, std::int32_t baud) {
    if (!initialised_) return kOpenNotInitialised;
    if (port_) return kOpenAlreadyOpen;
    auto opened = port == 0 ? nullptr : serial::SerialPort::OpenPort(port);
    if (!opened) return kOpenNoPort;
    if (baud <= 0 || !opened->SetState(serial::DCB{std::uint32_t(baud), 8, 0, 0})) {
        opened->Close();
        return kOpenBadBaud;
    }
    opened->SetTimeouts(serial::COMMTIMEOUTS{0, 0, 0, 1, 500});
    // Kept only once the rate is accepted, so a failed open leaves no port behind and can be tried
    // again.
    port_ = std::move(opened);
    return kOpenOk;
}

void Kolmex::StartMessageAcceptance() {
    if (!port_ || thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        answers_.clear();
    }
    thread_ = std::thread([this] { Receive(); });
}

void Kolmex::StopMessageAcceptance() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Receive waits without a time-out, so without this wake the join could block for good. The
    // flag is set before it, so the woken loop finds it. The join also collects a thread that has
    // already ended after a failed read.
    wake_.Wake();
    thread_.join();
}

void Kolmex::CloseComPort() {
    // The thread reads from the port's descriptor, so it must have ended before the port is
    // closed.
    StopMessageAcceptance();
    if (port_) port_->Close();
    port_.reset();
}

void Kolmex::FreeDLL() {
    CloseComPort();
    initialised_ = false;
    std::lock_guard lock(mutex_);
    announcedNode_ = 0;
}

void Kolmex::COLSoftReset() {
    {
        // Cleared before the reset is sent; clearing afterwards could wipe out the new
        // announcement.
        std::lock_guard lock(mutex_);
        announcedNode_ = 0;
    }
    if (!port_) return;
    const auto frame = EncodeKolmexFrame(kCmdReset, {});
    port_->WriteBytes(frame.data(), std::int32_t(frame.size()));
}

void Kolmex::COLGetAnnouncmentNode(std::uint8_t& node) {
    std::lock_guard lock(mutex_);
    node = announcedNode_;
}

void Kolmex::COLSetActive(std::uint8_t active) {
    const std::uint8_t payload[] = {active};
    // The status is not passed on, but the call still waits for it, up to kAnswerWaitMs.
    Command(kCmdActive, payload);
}

std::uint8_t Kolmex::COLSearchData(std::uint8_t area, std::uint8_t mask) {
    const std::uint8_t payload[] = {area, mask};
    return Command(kCmdSearch, payload);
}

std::uint8_t Kolmex::COLSetFFD(std::int16_t ffdTimes100) {
    std::uint8_t payload[2];
    PutLe16(payload, ffdTimes100);
    return Command(kCmdFfd, payload);
}

std::uint8_t Kolmex::COLSetBlende(std::uint8_t code, std::int16_t heightTimes100, std::int16_t widthTimes100,
                                  std::int16_t filter) {
    std::uint8_t payload[7] = {code};
    PutLe16(payload + 1, heightTimes100);
    PutLe16(payload + 3, widthTimes100);
    PutLe16(payload + 5, filter);
    return Command(kCmdBlende, payload);
}

std::uint8_t Kolmex::Command(std::uint8_t command, std::span<const std::uint8_t> payload) {
    if (!port_) return kNotOpen;
    const std::uint8_t answer = AnswerOf(command);
    {
        // A late answer to an earlier command of the same letter would otherwise pass for this
        // one's. It has to go before the write, as the new answer may arrive right after it.
        std::lock_guard lock(mutex_);
        answers_.erase(answer);
    }
    const auto frame = EncodeKolmexFrame(command, payload);
    if (port_->WriteBytes(frame.data(), std::int32_t(frame.size())) != std::int32_t(frame.size())) {
        return kWriteFailed;
    }
    // The unload deactivates after reception stopped: the command goes out all the same,
    // but no answer can be seen.
    if (!thread_.joinable()) return kNoAnswer;
    std::unique_lock lock(mutex_);
    // The condition looks into the map, so an answer filed before the wait began is found at once,
    // and one for another letter does not end the wait.
    if (!answered_.wait_for(lock, std::chrono::milliseconds(kAnswerWaitMs),
                            [&] { return answers_.count(answer) != 0; })) {
        return kNoAnswer;
    }
    const std::uint8_t status = answers_[answer];
    answers_.erase(answer);
    return status;
}

void Kolmex::Receive() {
    const int fd = port_->Descriptor();
    KolmexFrameReader reader;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        const auto waited = wake_.Wait(fd, -1);
        if (waited == serial::WakePoll::Result::Failed) return;
        // A wake-up brings no data; going round again is what checks stop_.
        if (waited != serial::WakePoll::Result::Readable) continue;
        std::uint8_t chunk[256];
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (r <= 0) return;  // the device went away; commands now find no answer
        reader.Feed(std::span<const std::uint8_t>(chunk, std::size_t(r)));
        // One read can hold several frames or part of one; the reader keeps an unfinished rest for
        // the next read.
        while (auto frame = reader.Next()) {
            std::lock_guard lock(mutex_);
            if (frame->command == kMsgAnnounce && frame->payload.size() == 1) {
                announcedNode_ = frame->payload[0];
            } else if (frame->payload.size() == 1) {
                answers_[frame->command] = frame->payload[0];
                answered_.notify_all();
            }
        }
    }
}

}  // namespace platform::collimator
