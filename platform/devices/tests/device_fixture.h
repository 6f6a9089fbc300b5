#pragma once
// A started simulator mapped as a port, and small helpers to talk to it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/devices/pty_device.h"
#include "platform/serial/mirsk.h"
#include "platform/serial/port_map.h"

namespace devices_tests {

template <class Device>
class OnPort : public ::testing::Test {
  protected:
    static constexpr int kPort = 2;

    void SetUp() override {
        ASSERT_TRUE(device_.Start());
        platform::serial::PortMap map;
        map.Map(kPort, device_.SlavePath());
        scoped_.emplace(map);
    }

    // Waits (boundedly) until the simulator holds `count` received bytes.
    bool DeviceGot(std::size_t count) {
        return Eventually([&] { return device_.Received().size() >= count; });
    }

    template <class F>
    static bool Eventually(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // One exchange through the serial library as the programs make it: write, receive for
    // `waitMs`, stop, take the buffer.
    std::string MirskExchange(platform::serial::Mirsk& mirsk, std::int32_t h, std::string_view out,
                              int waitMs) {
        mirsk.WritePort(h, out.data(), std::int32_t(out.size()));
        mirsk.StartReceive(h);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        mirsk.StopReceive(h);
        std::string in(999, '\0');
        const std::int32_t n = mirsk.GetData(h, in.data(), 999);
        mirsk.EmptyReceiveBuf(h);
        in.resize(std::size_t(std::max(n, 0)));
        return in;
    }

    Device device_;
    std::optional<platform::serial::ScopedPortMap> scoped_;
};

}  // namespace devices_tests
