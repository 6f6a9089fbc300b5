#pragma once
// Doubles the main-window tests share: a clock whose sleeps pass quickly and a silent
// preparation view.
#include <algorithm>
#include <chrono>
#include <thread>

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

}  // namespace shell_test
