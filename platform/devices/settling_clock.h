#pragma once
// The real clock for exchanges with simulated devices: a sleep lasts as long as asked and
// then also until every listed device has settled for a wait of that length (pty_device.h).
// A real device answers while the program waits; a simulated one runs on a thread of its
// own, which a loaded machine may hold back past the wait, so the program would find an
// answer missing that was never late. A device that still has not settled after the
// deadline is left as it is, and the program sees what has arrived.
#include <chrono>
#include <initializer_list>
#include <vector>

#include "platform/devices/pty_device.h"
#include "platform/sys/clock.h"

namespace platform::devices {

class SettlingClock final : public Clock {
  public:
    SettlingClock(std::initializer_list<PtyDevice*> devices = {}) : devices_(devices) {}
    void Add(PtyDevice& device) { devices_.push_back(&device); }

    LocalTime Now() const override { return system_.Now(); }
    LocalTime UtcNow() const override { return system_.UtcNow(); }
    std::int64_t MonotonicMs() const override { return system_.MonotonicMs(); }
    void Sleep(int ms) override;

  private:
    SystemClock system_;
    std::vector<PtyDevice*> devices_;
};

}  // namespace platform::devices
