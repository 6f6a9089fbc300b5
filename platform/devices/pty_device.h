#pragma once
// A simulated device on a pseudo-terminal: it holds the master side and serves it on its
// own thread; the program under test opens the slave (SlavePath) through the port map,
// like a real port. Every byte received is recorded, and answers can be spoilt on request.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial/wake_poll.h"

namespace platform::devices {

// How the next answer goes wrong; what each means for a device is said by the device.
enum class Fault {
    None,
    Nak,          // refuses the command
    Busy,         // reports itself busy
    Silence,      // does not answer at all
    BadCrc,       // answers with a wrong checksum
    DoubledDle,   // sends data bytes equal to DLE twice
    ShortAnswer,  // stops in the middle of its answer
    WrongAnswer,  // answers with something else
};

class PtyDevice {
  public:
    virtual ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // Opens the pseudo-terminal and starts serving it; false when that fails.
    bool Start();
    // Stops the thread and closes the terminal. Derived classes call it in their destructor.
    void Stop();
    const std::string& SlavePath() const { return slavePath_; }

    // Every byte that reached the device since the start or the last ClearReceived.
    std::string Received() const;
    void ClearReceived();

    // The next answers take these faults, one each, then answers are right again.
    void QueueFaults(std::initializer_list<Fault> faults);
    // Every answer takes this fault until it is set back to None (queued faults go first).
    void SetFault(Fault fault);
    // Delay of every answer after the command came.
    void SetAnswerDelayMs(int ms);

    // True when every byte that has reached the terminal is taken by the device and every
    // answer due within `withinMs` of its command is written to the line: after a program's
    // wait of that length a prompt device would have answered. Answers meant to come later
    // do not count. Callable from any thread; it may take waiting bytes itself.
    bool Settled(int withinMs);

  protected:
    PtyDevice() = default;

    // Bytes as they come, on the device thread, with DeviceMutex held.
    virtual void OnBytes(std::span<const std::uint8_t> bytes) = 0;
    // Sends after the answer delay plus `extraDelayMs`; callable from any thread.
    void Send(std::span<const std::uint8_t> bytes, int extraDelayMs = 0);
    void Send(std::string_view text, int extraDelayMs = 0);
    // The fault for the answer now being made.
    Fault TakeFault();
    // Guards the recorded bytes and the state of derived devices.
    std::mutex& DeviceMutex() const { return mutex_; }

  private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        int delayMs;
        std::vector<std::uint8_t> bytes;
    };

    void Run();
    void SendDue();
    int MsToNextSend();

    int master_ = -1;
    int slave_ = -1;  // held open so the terminal lives while the program closes its port
    std::string slavePath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    serial::WakePoll wake_;

    mutable std::mutex mutex_;
    std::string received_;
    std::deque<Fault> queued_;
    Fault persistent_ = Fault::None;

    mutable std::mutex outMutex_;
    std::vector<Pending> pending_;
    int sending_ = 0;  // answers taken from pending_ and not yet written
    int answerDelayMs_ = 0;
};

}  // namespace platform::devices
