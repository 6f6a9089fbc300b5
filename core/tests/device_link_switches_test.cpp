/*
 * Checks how the [Generator] and [Collimator] keys of the settings file become flags and paths in
 * StationSettings, and how switching the generator link on probes its serial port. A
 * pseudo-terminal mapped to a COM number stands in for the device, and the recorded message boxes
 * tell whether a port was tried and why it was refused. ReadGeneratorSwitches closes the port
 * after its probe, whereas OpenGeneratorPort returns an open handle that the caller has to close.
 */
#include "core/device_link_switches.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "core/main_settings_file.h"
#include "core/tests/settings_fixture.h"
#include "platform/helper/ff_calls.h"
#include "platform/serial/port_map.h"
#include "platform/sys/files.h"

namespace core::testing {
namespace {

using platform::ui::MsgIcon;

// The far end of a pseudo-terminal whose near end stands in for a serial port.
class Pty {
  public:
    // The near end can be opened only after grantpt and unlockpt, hence the order. The name is
    // copied because ptsname returns a buffer that later calls may overwrite. If a step fails,
    // slave_ stays empty.
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) slave_ = ptsname(master_);
    }
    // The far end stays open for the object's whole life, since closing it hangs up the near end.
    // A Pty therefore has to outlive the port calls that use its path.
    ~Pty() {
        if (master_ >= 0) close(master_);
    }
    const std::string& SlavePath() const { return slave_; }

  private:
    int master_ = -1;
    std::string slave_;
};

class DeviceLinkSwitchesTest : public SettingsFixture {
  protected:
    // Both sections exist but hold no keys, so whatever a test does not set is a missing key and
    // shows the default.
    void SetUp() override { WriteIni("[Generator]\r\n[Collimator]\r\n"); }
};

TEST_F(DeviceLinkSwitchesTest, CreatedFileLeavesBothLinksOffWithoutTouchingAPort) {
    fs::remove(IniFile());
    EXPECT_EQ(LoadSettings(ctx, s), SettingsResult::Continue);  // creates the file
    // Settings and message boxes are cleared after the file has been created, so the checks below
    // see the work of the two read calls alone.
    s = StationSettings{};
    boxes.Clear();
    ReadGeneratorSwitches(ctx, s);
    ReadCollimatorSwitches(ctx, s);
    EXPECT_FALSE(s.GeneratorLinkOn);
    EXPECT_FALSE(s.GeneratorPortPresent);
    EXPECT_FALSE(s.CollimatorLinkOn);
    EXPECT_EQ(s.GeneratorIniPath, "");
    EXPECT_EQ(s.CollimatorIniPath, "");
    EXPECT_TRUE(boxes.shown().empty());
}

// The value is compared after the cut at a control character and the trimming of blanks, so
// "0\tcomment" still means off. An empty value is not "0" and means on.
TEST_F(DeviceLinkSwitchesTest, AnyTextButZeroSwitchesOn) {
    struct Case {
        std::string_view value;
        bool on;
    };
    for (const Case& c : {Case{"1", true}, Case{" 1", true}, Case{"", true}, Case{"yes", true},
                          Case{"0  ", false}, Case{"0\tcomment", false}}) {
        SCOPED_TRACE(c.value);
        // Rewriting the file each round drops the previous switch and keeps the port at COM5, so
        // one message box stands for one probe.
        WriteIni("[Generator]\r\nComName=COM5\r\n");
        Set("Generator", "UseGeneratorControl", c.value);
        s = StationSettings{};
        boxes.Clear();
        ReadGeneratorSwitches(ctx, s);
        // On means the port was probed: COM5 is refused by the port opener.
        EXPECT_EQ(boxes.shown().size(), c.on ? 1u : 0u);
        // The path is filled only when the link is switched on, even though the file names no
        // GeneratorINI.
        EXPECT_EQ(s.GeneratorIniPath.empty(), !c.on);
    }
}

TEST_F(DeviceLinkSwitchesTest, GeneratorSwitchesAndAPortThatCannotBeOpened) {
    Set("Generator", "UseGeneratorControl", "1");
    // Present but empty counts as on; SetGeneratorState, which the file lacks, stays off.
    Set("Generator", "GetGeneratorState", "");
    Set("Generator", "GeneratorINI", "gen.ini");
    testkit::WriteBytes(Path("app/gen.ini"), "[OrganAutomatic]\r\n");
    // Reading the switches must replace the read-only attribute with the plain archive one,
    // checked below.
    ASSERT_TRUE(platform::SetAttributes(ctx.AppPath + "/gen.ini", platform::kAttrReadOnly));
    // The empty map leaves no device behind any COM number. ComName is not set either, so the
    // message names the default, COM2.
    platform::serial::ScopedPortMap noPorts{platform::serial::PortMap{}};

    ReadGeneratorSwitches(ctx, s);

    EXPECT_TRUE(s.GetGeneratorStateOn);
    EXPECT_FALSE(s.SetGeneratorStateOn);
    EXPECT_EQ(s.GeneratorIniPath, ctx.AppPath + "/gen.ini");
    EXPECT_EQ(platform::GetAttributes(s.GeneratorIniPath), platform::kAttrArchive);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "COM2 are forbidden");
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Critical);
    // The failed probe takes the link flag back although the file says 1; the path and the state
    // switches read before stay set.
    EXPECT_FALSE(s.GeneratorLinkOn);
    EXPECT_FALSE(s.GeneratorPortPresent);
}

TEST_F(DeviceLinkSwitchesTest, PortProbeOpensAndClosesAConfiguredPort) {
    Pty pty;
    // Stops here if the system offers no pseudo-terminal, which would otherwise look like a
    // refused port.
    ASSERT_FALSE(pty.SlavePath().empty());
    platform::serial::PortMap ports;
    ports.Map(3, pty.SlavePath());
    platform::serial::ScopedPortMap scoped(ports);
    Set("Generator", "UseGeneratorControl", "1");
    // The leading blank is dropped before the port name is checked.
    Set("Generator", "ComName", " COM3");

    ReadGeneratorSwitches(ctx, s);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(s.GeneratorLinkOn);
    EXPECT_TRUE(s.GeneratorPortPresent);

    // The port is closed again, so the exposure control can open it later.
    StationSettings again;
    int handle = OpenGeneratorPort(ctx, again);
    EXPECT_GT(handle, 0);
    platform::FfClose(handle);
}

TEST_F(DeviceLinkSwitchesTest, BadPortValuesAreRefusedByTheOpener) {
    Pty pty;
    platform::serial::PortMap ports;
    // COM2 is the default port, so in the rounds that leave ComName alone the port could be opened
    // and the refusal comes from the bad value.
    ports.Map(2, pty.SlavePath());
    platform::serial::ScopedPortMap scoped(ports);
    struct Case {
        std::string_view key, value, message;
    };
    for (const Case& c :
         {Case{"ComName", "com2",
               "Invalid value of key \"ComName\" in section [Generator] of \"lumbra.ini\"."},
          Case{"ComName", "COM12",
               "Invalid value of key \"ComName\" in section [Generator] of \"lumbra.ini\"."},
          Case{"ComBaudrate", "fast",
               "Invalid value of key \"ComBaudrate\" in section [Generator] of \"lumbra.ini\"."},
          Case{"ComByteSize", "300",
               "Invalid value of key \"ComByteSize\" in section [Generator] of \"lumbra.ini\"."},
          Case{"ComRTTC", "",
               "Invalid value of key \"ComRTTC\" in section [Generator] of \"lumbra.ini\"."}}) {
        SCOPED_TRACE(c.key);
        // A fresh file each round, so exactly one key is bad at a time.
        WriteIni("[Generator]\r\nUseGeneratorControl=1\r\n");
        Set("Generator", c.key, c.value);
        s = StationSettings{};
        boxes.Clear();
        ReadGeneratorSwitches(ctx, s);
        // Compares the whole list: one message for the bad value, and no second one about the
        // port.
        EXPECT_EQ(Shown(), std::vector<std::string>{std::string(c.message)});
        EXPECT_FALSE(s.GeneratorLinkOn);
    }
    // The port was closed after each refusal.
    StationSettings again;
    int handle = OpenGeneratorPort(ctx, again);
    EXPECT_EQ(handle, -1);  // ComRTTC is still empty
    // Drops the empty ComRTTC, so the port opens, with -2 taken as 2. UseGeneratorControl is gone
    // too: the opener does not depend on it.
    WriteIni("[Generator]\r\nComParity=-2\r\n");
    handle = OpenGeneratorPort(ctx, again);
    EXPECT_GT(handle, 0);  // a negative number is taken as its absolute value
    platform::FfClose(handle);
}

// The switches do not share one rule: "2" turns SetCollimatorState on but leaves OnImpulseCam and
// GetCollimatorState off, which need "1".
TEST_F(DeviceLinkSwitchesTest, CollimatorSwitches) {
    Set("Collimator", "UseCollimatorControl", "1");
    Set("Collimator", "OnImpulseCam", "2");
    Set("Collimator", "SetCollimatorState", "2");
    Set("Collimator", "GetCollimatorState", "1");
    Set("Collimator", "CollimatorINI", "coll.ini");

    ReadCollimatorSwitches(ctx, s);

    EXPECT_TRUE(s.CollimatorLinkOn);
    EXPECT_FALSE(s.OnImpulseCamOn);
    EXPECT_TRUE(s.SetCollimatorStateOn);
    EXPECT_TRUE(s.GetCollimatorStateOn);
    EXPECT_EQ(s.CollimatorIniPath, ctx.AppPath + "/coll.ini");

    // A new object, so no flag of the first round can pass for a result of the second.
    s = StationSettings{};
    Set("Collimator", "OnImpulseCam", "1");
    Set("Collimator", "SetCollimatorState", "0");
    Set("Collimator", "GetCollimatorState", "2");
    ReadCollimatorSwitches(ctx, s);
    EXPECT_TRUE(s.OnImpulseCamOn);
    EXPECT_FALSE(s.SetCollimatorStateOn);
    EXPECT_FALSE(s.GetCollimatorStateOn);
}

// The file name is fixed and needs no settings key; as with the generator's file, a read-only
// attribute is replaced.
TEST_F(DeviceLinkSwitchesTest, FilterIniPathIsInTheProgramFolder) {
    testkit::WriteBytes(Path("app/filtr.ini"), "[Filter]\r\n");
    ASSERT_TRUE(platform::SetAttributes(ctx.AppPath + "/filtr.ini", platform::kAttrReadOnly));
    SetFilterIniPath(ctx, s);
    EXPECT_EQ(s.FilterIniPath, ctx.AppPath + "/filtr.ini");
    EXPECT_EQ(platform::GetAttributes(s.FilterIniPath), platform::kAttrArchive);
}

}  // namespace
}  // namespace core::testing
