// The service menu's generator port test on the installed main window, with the second
// protocol's simulated generator on a pseudo-terminal: what the box says and with which
// icon, for an answering, a silent and a missing generator.
#include <gtest/gtest.h>

#include <QAction>
#include <optional>

#include "installed_station.h"
#include "platform/devices/kerwald_generator.h"
#include "platform/devices/settling_clock.h"
#include "platform/serial/port_map.h"
#include "workstation/shell/form_menuc.h"

namespace shell_test {
namespace {

using platform::devices::KerwaldGenerator;
using platform::devices::Fault;
using platform::ui::MsgIcon;

TEST(GeneratorPortTestWindow, TheBoxSaysWhatTheTestFoundWithItsIcon) {
    struct Case {
        const char* generator;
        bool attached;
        Fault fault;
        const char* text;
        MsgIcon icon;
    } cases[] = {
        {"answers the probe", true, Fault::None, "Successfull!", MsgIcon::Information},
        {"silent", true, Fault::Silence, "Connect error", MsgIcon::Warning},
        {"nothing behind the port", false, Fault::None, "ERROR COM Port!", MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generator);
        // The devices outlive the station that waits on them.
        KerwaldGenerator generator;
        platform::devices::SettlingClock wire;
        platform::serial::PortMap map;
        std::optional<platform::serial::ScopedPortMap> ports;
        InstalledStation st("Eng");
        st.WriteExposedList(1);
        if (c.attached) {
            ASSERT_TRUE(generator.Start());
            generator.SetFault(c.fault);
            wire.Add(generator);
            map.Map(2, generator.SlavePath());
        }
        ports.emplace(map);
        st.ws.devices.wire = &wire;
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Generator", "ComName", "COM2", st.ws.ctx.codePage);
        st.ws.settings.GeneratorType = 2;
        st.ws.settings.LoginFlag = '0';
        auto w = st.LoadMainWindow();
        ASSERT_TRUE(w) << st.Shown();
        st.boxes.Clear();

        QAction* item = w->Menuc->Item("Menu_COMTest");
        ASSERT_TRUE(item);
        item->trigger();
        ASSERT_EQ(st.boxes.shown().size(), 1u) << st.Shown();
        EXPECT_EQ(st.boxes.shown().back().text, c.text);
        EXPECT_EQ(st.boxes.shown().back().icon, c.icon);
    }
}

}  // namespace
}  // namespace shell_test
