/*
 * Sleeps the asked time on the system clock, then polls each device in turn every millisecond
 * until it settles, under one ten-second deadline shared by the whole list.
 */
#include "platform/devices/settling_clock.h"

#include <thread>

namespace platform::devices {

void SettlingClock::Sleep(int ms) {
    system_.Sleep(ms);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (PtyDevice* d : devices_)
        while (!d->Settled(ms) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace platform::devices
