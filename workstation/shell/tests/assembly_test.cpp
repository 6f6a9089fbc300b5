// The main window assembled as the program assembles it, on a program folder laid out by the
// install: every link between the subsystems is connected to its provider or to the one
// list of placeholders, and a window with a link left empty is refused by name.
#include <gtest/gtest.h>

#include <iostream>

#include "core/event_log.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "workstation/shell/link_check.h"
#include "workstation/shell/placeholder_links.h"

namespace shell_test {
namespace {

class Assembly : public ::testing::Test {
  protected:
    void SetUp() override { platform::ixo::ResetIxoLibrary(); }
    void TearDown() override { platform::ixo::ResetIxoLibrary(); }
};

TEST_F(Assembly, TheProgramsMainWindowHasEveryLinkConnectedAndListsItsPlaceholders) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        InstalledStation st(lang);
        st.WriteExposedList(3);
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        EXPECT_EQ(shell::UnconnectedServices(st.ws), std::vector<std::string>());
        EXPECT_EQ(st.EmptyBoxes(), 0);
        // A listed control of the window is a placeholder there: once its subsystem
        // connects it, its entry must leave the list.
        for (const shell::PlaceholderLink& p : shell::PlaceholderLinks()) {
            for (const auto& [owner, window] : {std::pair<std::string_view, QObject*>{"Form_Main::", &w},
                                                {"Form_Menuc::", w.Menuc.get()}}) {
                if (!p.link.starts_with(owner)) continue;
                const QString name = QString::fromUtf8(p.link.substr(owner.size()).data(),
                                                       int(p.link.size() - owner.size()));
                const QObject* c = window->findChild<QObject*>(name);
                EXPECT_TRUE(!c || shell::IsPlaceholderControl(*c)) << p.link << " is connected";
            }
        }
    }
    std::cout << "Links connected to placeholders until their provider is built:\n";
    for (const shell::PlaceholderLink& p : shell::PlaceholderLinks())
        std::cout << "  " << p.link << "  (" << p.provider << ")\n";
}

TEST_F(Assembly, AMainWindowWithAnUnconnectedLinkIsRefusedByName) {
    struct Case {
        const char* name;
        void (*unconnect)(shell::Workstation&);
    } cases[] = {
        {"Workstation::report", [](shell::Workstation& ws) { ws.report.reset(); }},
        {"Workstation::exposure", [](shell::Workstation& ws) { ws.exposure.reset(); }},
        {"ExposureDevices::onBlindsMoved", [](shell::Workstation& ws) { ws.devices.onBlindsMoved = {}; }},
        {"ExposureDevices::onDoseShown", [](shell::Workstation& ws) { ws.devices.onDoseShown = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledStation st("Eng");
        c.unconnect(st.ws);
        try {
            shell::Form_Main w(st.ws);
            ADD_FAILURE() << "assembled";
        } catch (const shell::UnconnectedLinkError& e) {
            EXPECT_EQ(e.names, std::vector<std::string>{c.name});
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos);
        }
    }
}

TEST_F(Assembly, EveryMemberOfTheLinkStructuresIsChecked) {
    // A structure left as it is made names each of its members; the window's own fills
    // are complete (the first test), so a new member nobody connects cannot pass unnoticed.
    EXPECT_EQ(shell::UnconnectedLinks(acquisition::XRayLinks{}).size(), 40u);
    EXPECT_EQ(shell::UnconnectedLinks(display::DisplayNeighbours{}).size(), 17u);
    EXPECT_EQ(shell::UnconnectedLinks(datacard::NewExamHooks{}).size(), 9u);
    const std::vector<std::string> x = shell::UnconnectedLinks(acquisition::XRayLinks{});
    EXPECT_NE(std::find(x.begin(), x.end(), "XRayLinks::fmain_PatientDataCheck"), x.end());
}

TEST_F(Assembly, APlaceholderLogsItsCallAndTellsThePersonWhoStartedIt) {
    InstalledStation st("Eng");
    shell::NotAvailableYet(st.ws, "Form_Menuc::Menu_ConvertToDICOM", true);
    shell::NotAvailableYet(st.ws, "Form_Main::Command_Screen", false);
    EXPECT_EQ(st.Shown(), "This function is not available yet.");
    const std::string log = testkit::ReadBytes(st.App() / "Error" / std::string(core::kErrorLog));
    EXPECT_NE(log.find("Form_Menuc::Menu_ConvertToDICOM"), std::string::npos) << log;
    EXPECT_NE(log.find("Form_Main::Command_Screen"), std::string::npos) << log;
    // A placeholder missing from the list is a fault of the program, not a silent call.
    EXPECT_THROW(shell::NotAvailableYet(st.ws, "XRayLinks::nothing", false), std::logic_error);
}

}  // namespace
}  // namespace shell_test
