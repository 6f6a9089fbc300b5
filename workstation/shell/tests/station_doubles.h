#pragma once
// Doubles the main-window tests share: a clock whose sleeps pass quickly and a silent
// preparation view.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/devices/kolmex_collimator.h"
#include "platform/serial/port_map.h"
#include "platform/sys/clock.h"
#include "workstation/acquisition/preparation_view.h"

namespace shell_test {

// Stands still like the station's clock, but a sleep lets up to 10 ms of real time pass.
class BriefSleepClock final : public platform::Clock {
  public:
    explicit BriefSleepClock(platform::ManualClock& manual) : manual_(manual) {}
    platform::LocalTime Now() const override { return manual_.Now(); }
    platform::LocalTime UtcNow() const override { return manual_.UtcNow(); }
    std::int64_t MonotonicMs() const override { return manual_.MonotonicMs(); }
    void Sleep(int ms) override {
        manual_.AdvanceMs(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    }

  private:
    platform::ManualClock& manual_;
};

struct NoView : acquisition::PreparationView {
    void SetLabel1(std::string_view) override {}
    void SetLabel2(std::string_view) override {}
    void SetBarRange(int) override {}
    void SetBar(int) override {}
    void Repaint() override {}
    void SetPointers(acquisition::PointerShape) override {}
    void Beep() override {}
    void ShowCollimatorPicture() override {}
};

// The simulated collimator on COM2, where the station's settings look for it.
struct CollimatorOnCom2 {
    platform::devices::KolmexCollimator device;
    bool started = device.Start();
    platform::serial::PortMap map = [this] {
        device.SetRestartMs(20);
        platform::serial::PortMap m;
        m.Map(2, device.SlavePath());
        return m;
    }();
    platform::serial::ScopedPortMap ports{map};
};

}  // namespace shell_test
