#pragma once
// A capture station whose serial ports lead to simulated devices on pseudo-terminals: the
// catalogue test station plus the device state, an mAs step table and a port map that
// tests fill with the devices they start.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "catalogue_station.h"
#include "platform/devices/pty_device.h"
#include "platform/devices/settling_clock.h"
#include "platform/serial/port_map.h"
#include "workstation/exposure/exposure_devices.h"

namespace exposure_test {

class DeviceStation : public Station {
  protected:
    DeviceStation() : devices(ctx, settings, tables) {
        constexpr std::int32_t kSteps[] = {10, 12, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200};
        std::copy(std::begin(kSteps), std::end(kSteps), tables.MasStepTable.begin());
        tables.MasStepCount = std::int32_t(std::size(kSteps));
        settings.GeneratorLinkOn = true;
        settings.XRayStation = 1;
        Write(MainIni(), "[Generator]\nUseGeneratorControl=1\nComName=COM2\n");
        devices.wire = &wire_;
    }

    // Starts the device and names it as port COM<port>.
    void Attach(int port, platform::devices::PtyDevice& device) {
        ASSERT_TRUE(device.Start());
        wire_.Add(device);
        map_.Map(port, device.SlavePath());
        ports_.reset();
        ports_.emplace(map_);
    }
    // Waits (boundedly) for what a device thread does after the program has moved on.
    template <class F>
    static bool Eventually(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void Organ01(std::string_view text) { Write(Organ("OrganAuto01_01.ini"), text); }
    std::string GenErrorLog() const { return Text(App() / "Error" / "Gen_error.log"); }

    exposure::ExposureTables tables;
    exposure::ExposureDevices devices;

  private:
    platform::devices::SettlingClock wire_;  // the devices attached, for the exchanges' waits
    platform::serial::PortMap map_;
    std::optional<platform::serial::ScopedPortMap> ports_;
};

}  // namespace exposure_test
