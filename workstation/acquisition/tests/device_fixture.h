/*
 * Puts a simulated generator behind COM2, so that exposure code opens the port by its configured
 * name and talks to the generator over a pseudo-terminal.
 */
#pragma once
// The capture station with its exposure devices: a generator of the first protocol on a
// pseudo-terminal named COM2, and the device state the exchanges work on.
#include <memory>
#include <optional>

#include "acquisition_fixture.h"
#include "platform/devices/dantor_generator.h"
#include "platform/serial/port_map.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_devices.h"
#include "workstation/exposure/exposure_tables.h"

namespace acquisition::testing {

class DeviceStation : public Station {
  protected:
    DeviceStation() : devices(ctx, s, tables) {
        s.GeneratorLinkOn = true;
        Set("Generator", "UseGeneratorControl", "1");
        Set("Generator", "ComName", "COM2");
        EXPECT_TRUE(generator.Start());
        map_.Map(2, generator.SlavePath());
        // The scoped map is built last, once the generator has started and its path is entered. As
        // the last member it is also destroyed first, so the mapping ends before the map and the
        // generator go away.
        ports_.emplace(map_);
    }

    // Builds a generator state in the units of its fields, tenths of mAs and tenths of a
    // millisecond: 12.5 mAs is passed as 125.
    static platform::devices::DantorState State(std::uint8_t kv, std::uint16_t masTimes10,
                                                std::uint16_t timeTenths, std::uint8_t technique = 2) {
        platform::devices::DantorState st;
        st.kv = kv;
        st.technique = technique;
        st.masTimes10 = masTimes10;
        st.timeTenthsMs = timeTenths;
        return st;
    }
    std::string GenLog(std::string_view section, std::string_view key) const {
        return GetIn((App() / "Error" / "Gen_error.log").string(), section, key);
    }

    // Members are built in the order declared, so the tables must stay above the devices that are
    // constructed with them.
    exposure::ExposureTables tables;
    exposure::ExposureDevices devices;
    platform::devices::DantorGenerator generator;

  private:
    platform::serial::PortMap map_;
    std::optional<platform::serial::ScopedPortMap> ports_;
};

}  // namespace acquisition::testing
