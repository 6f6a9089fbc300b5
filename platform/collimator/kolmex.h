#pragma once
// The collimator library on a serial port (line protocol in kolmex_frame.h). Between
// StartMessageAcceptance and StopMessageAcceptance a receive thread takes the collimator's
// messages: node announcements, which COLGetAnnouncmentNode polls, and the answers that
// the commands wait for. A program holds one object for the whole run; the calls come from
// its user-interface thread.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "platform/collimator/kolmex_frame.h"
#include "platform/serial/serial_port.h"
#include "platform/serial/wake_poll.h"

namespace platform::collimator {

class Kolmex {
  public:
    // Results of OpenComPort.
    static constexpr std::uint8_t kOpenOk = 0;
    static constexpr std::uint8_t kOpenNotInitialised = 1;  // InitDLL was not called
    static constexpr std::uint8_t kOpenAlreadyOpen = 2;
    static constexpr std::uint8_t kOpenNoPort = 3;   // port 0, not mapped, missing or busy
    static constexpr std::uint8_t kOpenBadBaud = 4;  // the line refused the rate
    // Results of the commands besides the collimator's own status (0 taken).
    static constexpr std::uint8_t kNotOpen = 253;  // no port: nothing was sent
    static constexpr std::uint8_t kWriteFailed = 254;
    // Nothing valid within kAnswerWaitMs, or sent while messages are not accepted.
    static constexpr std::uint8_t kNoAnswer = 255;

    static constexpr int kAnswerWaitMs = 500;

    Kolmex() = default;
    ~Kolmex();  // as FreeDLL
    Kolmex(const Kolmex&) = delete;
    Kolmex& operator=(const Kolmex&) = delete;

    void InitDLL();
    // The port "COM<port>" at the rate, 8 data bits, no parity, one stop bit.
    std::uint8_t OpenComPort(std::uint8_t port, std::int32_t baud);
    void StartMessageAcceptance();
    // Forgets the last announcement; the collimator announces itself after its restart.
    void COLSoftReset();
    // The node that announced itself since the last reset, 0 while none has.
    void COLGetAnnouncmentNode(std::uint8_t& node);
    void COLSetActive(std::uint8_t active);
    std::uint8_t COLSearchData(std::uint8_t area, std::uint8_t mask);
    std::uint8_t COLSetFFD(std::int16_t ffdTimes100);
    std::uint8_t COLSetBlende(std::uint8_t code, std::int16_t heightTimes100, std::int16_t widthTimes100,
                              std::int16_t filter);
    void StopMessageAcceptance();
    void CloseComPort();
    void FreeDLL();

    bool Initialised() const { return initialised_; }
    bool PortOpen() const { return port_ != nullptr; }
    bool Accepting() const { return thread_.joinable(); }

  private:
    std::uint8_t Command(std::uint8_t command, std::span<const std::uint8_t> payload);
    void Receive();

    bool initialised_ = false;
    std::shared_ptr<serial::SerialPort> port_;
    serial::WakePoll wake_;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable answered_;
    bool stop_ = false;
    std::uint8_t announcedNode_ = 0;
    std::map<std::uint8_t, std::uint8_t> answers_;  // answer letter -> status
};

}  // namespace platform::collimator
