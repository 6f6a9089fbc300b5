/*
 * Checks how the station brings up its camera and what the operator is left with when that fails.
 * StartGrabber takes the camera's ini path from the HardINI setting, reports problems through
 * message boxes and leaves its result in the station settings and the grabber state. The tests
 * therefore prepare settings and port first, start the grabber, then look at boxes, XRayStation,
 * the parallel port and the camera. Texts from the camera library pass through a small spelling
 * repair, which is also tested alone.
 */
#include "workstation/acquisition/grabber_startup.h"

#include <gtest/gtest.h>

#include "acquisition_fixture.h"
#include "platform/helper/lpt.h"

using namespace acquisition;
using acquisition::testing::Station;
using platform::grabber::Grava;
using platform::ui::MsgIcon;

TEST(FixDeviceErrorText, RepairsOnlyTheLeadingMisspelling) {
    // The match is case-sensitive, needs all five characters and counts only at the start of the
    // text, so "xan'" and a later "xan't" stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"xan't open camera", "Can't open camera"},
        {"xan't", "Can't"},
        {"Xan't open camera", "Xan't open camera"},
        {"xan'", "xan'"},
        {"", ""},
        {"the camera xan't start", "the camera xan't start"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FixDeviceErrorText(in), out) << in;
}

class GrabberStart : public Station {};

TEST_F(GrabberStart, OtherConsolesLeaveTheCameraAlone) {
    s.ConsoleCur = 2;
    StartGrabber(ctx, s, *st);
    EXPECT_EQ(st->grava.GrabGetCameraState(), Grava::kStateNotReset);
    // A start on console 1's path would have written a default here; the absent key shows that the
    // settings were not touched either.
    EXPECT_EQ(Get("Device", "HardINI"), "<missing>");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(s.XRayStation, 1);
}

TEST_F(GrabberStart, FailuresLeaveTheStationUnableToExpose) {
    struct Case {
        const char* name;
        std::string hardIni;  // empty: key left out
        std::string_view message;
    };
    const std::string refusing = CameraIni("[Faults]\r\nResetFails=1\r\n");
    const Case cases[] = {
        {"control character", "\x01", kHardIniNotSet},
        {"missing file", (App() / "none.ini").string(), kHardIniMissing},
        {"reset refused", refusing, kGrabResetFalse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        s.XRayStation = 1;
        Set("Device", "HardINI", c.hardIni);
        // A new state and XRayStation back at 1 keep one case's failure from passing for the next
        // one's.
        st = std::make_unique<acquisition::AcquisitionState>(ctx);
        StartGrabber(ctx, s, *st);
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        for (const auto& b : boxes.shown()) EXPECT_EQ(b.icon, MsgIcon::Critical);
        EXPECT_EQ(s.XRayStation, 0);
        // With the port at 6, a refused grab cannot be put down to a port left at 0. It is cleared
        // again for the next case.
        platform::LptWrite(6);
        EXPECT_EQ(st->grava.GrabStartInput(), 0);
        platform::LptWrite(0);
    }
}

TEST_F(GrabberStart, MissingKeyGetsTheDefaultPath) {
    StartGrabber(ctx, s, *st);
    // The default path is written back to the settings and then used at once; no such file exists
    // here, hence the message about a missing file.
    EXPECT_EQ(Get("Device", "HardINI"), std::string(kDefaultHardIni));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].text, kHardIniMissing);
}

TEST_F(GrabberStart, LibraryTextsAreShownRepairedAndTheCameraGoesOff) {
    Set("Device", "HardINI", CameraIni("[Faults]\r\nInitError=xan't find the camera\r\n"));
    // Camera switches and port start in the on state, so the zeros checked below are the work of
    // StartGrabber.
    s.CameraOnOff = 1;
    s.CameraOnOffWold = 1;
    platform::LptWrite(6);
    StartGrabber(ctx, s, *st);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Can't find the camera"});
    EXPECT_EQ(s.XRayStation, 1);  // the main window's own check takes the button away
    EXPECT_EQ(platform::LptValue(), 0);
    EXPECT_FALSE(st->grava.Powered());

    // A sound camera: nothing to show, the station exposes.
    boxes.Clear();
    Set("Device", "HardINI", CameraIni());
    // The same state object is used again, so a failed start does not prevent a later good one.
    StartGrabber(ctx, s, *st);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(st->grava.GrabGetCameraState(), Grava::kStateIdle);
}
