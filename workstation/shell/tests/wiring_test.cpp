// The built subsystems behind the main window: its load and unload on a station in a
// temporary folder with the exposure and acquisition services of the running program.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/devices/kolmex_collimator.h"
#include "platform/joystick/simulated_joystick.h"
#include "platform/serial/port_map.h"
#include "platform/sys/ini.h"
#include "testkit/when_shown.h"
#include "workstation/acquisition/collimator_preparation.h"
#include "workstation/shell/subsystem_wiring.h"
#include "ws_station.h"
#include "station_doubles.h"

namespace shell_test {
namespace {

// Missing parent folders are created first, so a test may name a file in a folder the station has
// not made.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    testkit::WriteBytes(path, text);
}

// Encodes with the code page the station has at the moment of the call, so a test that changes the
// language sets `codePage` before it writes here.
void SetMain(WsStation& st, const char* section, const char* key, const std::string& value) {
    platform::WriteProfileString(st.ws.ctx.MainIniPath, section, key, value, st.ws.ctx.codePage);
}

// The texts come out in the box's own order, so comparing the vectors checks the sorting as well
// as the contents.
std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

TEST(SubsystemWiring, LoadFillsTheExposurePanelFromTheAuthorisedCatalogueExceptForThePhysician) {
    for (int role : {1, 2}) {
        SCOPED_TRACE(role);
        WsStation st;
        st.WriteList(1);
        // Set after the list is written and before the window loads, because the load decides by
        // this role whether the panel is filled.
        st.ws.settings.UserMode = role;
        st.ws.ctx.LangCode = "Rus";
        st.ws.ctx.codePage = platform::CodePage::Cp1251;
        // Three examinations are listed but `ExamCaption03` is switched off with 0, so Hand must
        // be missing from the box while Skull and Chest stay.
        WriteText(st.App() / "Author" / "organ.ini",
                  "[Examinations]\r\nNumExam=3\r\nExamCaption01=Skull\r\nExamCaption02=Chest\r\n"
                  "ExamCaption03=Hand\r\n[Examinations_On]\r\nExamCaption01=1\r\nExamCaption02=1\r\n"
                  "ExamCaption03=0\r\n[Projection]\r\nNumProjection=2\r\nProjectionCaption01=Direct\r\n"
                  "ProjectionCaption02=Lateral\r\n");
        // The kV entries count from 00, unlike the captions, which count from 01: a number of 2
        // covers `kV_Ind00` and `kV_Ind01`.
        SetMain(st, "kV_Ind", "kV_IndNum", "2");
        SetMain(st, "kV_Ind", "kV_Ind00", "60");
        SetMain(st, "kV_Ind", "kV_Ind01", "70");
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        // The catalogue the capture station copied into its work folder is the one loaded;
        // the physician's panel stays empty.
        if (role == 1) {
            // The test wrote the catalogue only under `Author`, so a copy found here was made by
            // the load.
            EXPECT_TRUE(fs::exists(st.Work() / "Exams" / "organ.ini"));
            // The number after the bar is the catalogue's own, not the row: Chest keeps 02 though
            // it sorts ahead of Skull with 01.
            EXPECT_EQ(Items(w.Combo_ObjExam),
                      (std::vector<std::string>{"!? | 00", "Chest | 02", "Skull | 01"}));
            EXPECT_EQ(Items(w.Combo_ViewDirect),
                      (std::vector<std::string>{"!? | 00", "Direct | 01", "Lateral | 02"}));
            EXPECT_EQ(Items(w.Combo_kVXray), (std::vector<std::string>{"60", "70"}));
        } else {
            EXPECT_EQ(w.Combo_ObjExam->count(), 0);
            EXPECT_EQ(w.Combo_kVXray->count(), 0);
        }
    }
}

// The rest position the load takes is the one the timer measures the stick from.
TEST(SubsystemWiring, JoystickTimerStepsTheGammaSliderFromTheRestTakenAtTheLoad) {
    WsStation st;
    st.WriteList(1);
    platform::joystick::SimulatedJoystick stick;
    // The stick has to be running before the load, which takes its rest position and starts the
    // timer.
    ASSERT_TRUE(stick.Start(st.dir.path() / "js0"));
    st.ws.joystick.SetDevicePath(0, stick.Path().string());
    st.ws.settings.UseJoysticks = 1;
    st.ws.settings.JoystickAxisParameters[0] = "GAMMA";
    shell::Form_Main w(st.ws);
    ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    ASSERT_TRUE(w.Timer_Joystic->isActive()) << st.Shown();
    const int gamma = w.FlatScrollBar_Gamma->value();
    // The handler is called directly instead of waiting for the timer; with the stick still at
    // rest the slider must not move.
    st.ws.exposure->Timer_Joystic_Timer();
    EXPECT_EQ(w.FlatScrollBar_Gamma->value(), gamma);
    // One tick with the axis at 65535 moves the slider by 2, so the expected value is the one read
    // after the load plus 2.
    stick.MoveAxis(0, platform::joystick::SimulatedJoystick::RawFor(65535));
    st.ws.exposure->Timer_Joystic_Timer();
    EXPECT_EQ(w.FlatScrollBar_Gamma->value(), gamma + 2);
}

// The simulated collimator on COM2, prepared as the start-up's camera preparation does.
TEST(SubsystemWiring, AutoFonArmsTheDarkFrameTriggerAndTheUnloadClosesThePreparedCollimator) {
    // Declared outside the inner block so that the simulated device outlives the station that
    // talks to it.
    CollimatorOnCom2 com2;
    ASSERT_TRUE(com2.started);
    platform::devices::KolmexCollimator& device = com2.device;
    {
        WsStation st;
        st.WriteList(1);
        core::StationSettings& s = st.ws.settings;
        s.CollimatorType = 1;
        s.CollimatorLinkOn = true;
        SetMain(st, "Collimator", "CollimatorCOM", "2");
        SetMain(st, "Device", "AutoFon", "1");
        // The preparation's waits must let the collimator's thread answer.
        BriefSleepClock brief(st.clock);
        // Only the preparation runs on this clock. The station's own is put back before the load,
        // and `brief` is destroyed before `st`, so the context must not keep pointing to it.
        st.ws.ctx.clock = &brief;
        NoView view;
        acquisition::MakeCollimatorPrepare(st.ws.ctx, s, st.ws.Acquisition(), view);
        st.ws.ctx.clock = &st.clock;
        ASSERT_TRUE(st.ws.Acquisition().CollimatorPrepared) << st.Shown();
        ASSERT_TRUE(device.Active());

        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        // With `AutoFon` at 1 the load has to leave three marks: the running timer, the armed
        // trigger and the pending dark frame.
        EXPECT_TRUE(w.Timer_Fon->isActive());
        EXPECT_TRUE(st.ws.Acquisition().DarkFrameTriggerArmed);
        EXPECT_TRUE(st.ws.values.DarkFramePending);

        w.Form_Unload();
        EXPECT_FALSE(st.ws.Acquisition().CollimatorPrepared);
        EXPECT_FALSE(st.ws.Acquisition().kolmex.PortOpen());
        // The device notices the closed port on its own thread, so it is polled up to 200 times at
        // 10 ms, about two seconds, and the wait ends as soon as it goes inactive.
        for (int i = 0; i < 200 && device.Active(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(device.Active());
    }
}

// The language files as installed; a fresh station's load asks whether to start an empty list.
TEST(SubsystemWiring, FreshStationLoadShowsNoMessageWithoutText) {
    struct Case {
        const char* lang;
        platform::CodePage codePage;
        const char* emptyListQuestion;
    };
    const Case cases[] = {
        {"Eng", platform::CodePage::Cp1252, "Create a new empty examination list?"},
        {"Rus", platform::CodePage::Cp1251, "Создать новый пустой список снимков?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        WsStation st;
        st.ws.ctx.LangCode = c.lang;
        st.ws.ctx.codePage = c.codePage;
        // The station has already made an empty `Lang` folder, so the installed files are copied
        // into it recursively.
        fs::copy(fs::path(XR_TEST_DATA).parent_path().parent_path().parent_path() / "app" / "Lang",
                 st.App() / "Lang", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        // The empty list starts a new examination, whose data card the radiographer closes.
        testkit::WhenShown<QDialog>([](QDialog& d) { d.reject(); });
        shell::Form_Main w(st.ws);
        // The result is not checked, since this test looks only at the messages shown on the way.
        w.Form_Load();
        ASSERT_FALSE(st.boxes.shown().empty());
        bool asked = false;
        for (const auto& box : st.boxes.shown()) {
            // A text that is empty or made only of spaces gives `npos`, which is how a message
            // missing from the language file would show.
            EXPECT_NE(box.text.find_first_not_of(' '), std::string::npos) << st.Shown();
            // A substring is enough, so the question may stand among other text, and one matching
            // box settles it for the whole load.
            asked = asked || box.text.find(c.emptyListQuestion) != std::string::npos;
        }
        EXPECT_TRUE(asked) << st.Shown();
    }
}

TEST(SubsystemWiring, StartupHooksWriteTheOrganTemplateAndStartTheCaptureStationsGrabber) {
    WsStation st;
    fs::create_directories(st.App() / "Organ");
    // The station's constructor wrote this file and started the grabber from it, so it has to go
    // before the hook runs again.
    fs::remove(st.App() / "c5810.ini");
    core::StartupHooks hooks;
    shell::SetSubsystemStartupHooks(st.ws, hooks);
    hooks.createOrganTemplate();
    EXPECT_TRUE(fs::exists(st.App() / "Organ" / "OrganAutoOtherTemp.ini"));
    // No camera settings file: the station takes no exposures this run.
    hooks.startGrabber();
    // The constructor set this to 1, so the 0 comes from the hook.
    EXPECT_EQ(st.ws.settings.XRayStation, 0);
    EXPECT_NE(st.Shown().find("HardIni is not found"), std::string::npos) << st.Shown();
}

}  // namespace
}  // namespace shell_test
