// The tab pages as the load leaves them: which role, data and station may expose, the
// camera or the demonstration readied, and the Applications menu, on the real main window
// with the simulated camera.
#include <gtest/gtest.h>

#include "core/language.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "workstation/examstore/dictionary_record.h"

namespace shell_test {
namespace {

// The library is reset through a free function, so its state outlives a single station. Declare
// this before the station and the window: locals are destroyed in reverse order, and the second
// reset then runs after both are gone.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// Writes to the station's main settings file. The tests call it before Form_Load, which is where
// the values take effect.
void Ini(WsStation& st, const char* section, const char* key, const std::string& value) {
    platform::WriteProfileString(st.ws.ctx.MainIniPath, section, key, value, st.ws.ctx.codePage);
}

// Expected texts come from the station's own language tables, so the checks compare keys and not
// wording.
std::string Text(const WsStation& st, const char* section, const char* key) {
    return core::LangText(st.ws.ctx, "Form_Main", section, key);
}

// Archive and Temporary each set one flag of the data choice, and both lead to the same folder.
// Working leaves the choice as the station made it.
enum class Data { Working, Archive, Temporary };
// Off writes no [Demo] keys. The others switch the demonstration on with a path: FileMissing
// leaves the file out, and WithGeneratorLink has the file but also turns the generator link on.
enum class Demo { Off, FilePresent, FileMissing, WithGeneratorLink };

// The rows below fill this by position, so a field added in the middle has to be added at the same
// place in each row.
struct Case {
    const char* name;
    std::int32_t role;
    Data data;
    std::int32_t xrayStation;
    Demo demo;
    bool cameraFails;
    // What the load leaves.
    bool exposes;
    const char* optionsCaption;
    std::vector<std::string> shownKeys;  // [Messages] keys, or a text in quotes
    std::int32_t demoMode;
};

TEST(TabPages, RoleDataStationDemoAndCameraDecideTheExposureButton) {
    // A failing camera in a row that expects no messages is a probe: had the load asked the
    // camera, String1044 would appear. The physician, archive, no-station and demonstration-file
    // rows rely on this. With the demonstration file missing the load falls back to the camera, so
    // its failure is reported after DemoFileMissing.
    const Case cases[] = {
        {"radiographer, sound camera", 1, Data::Working, 1, Demo::Off, false, true, "Caption1002", {}, 0},
        {"both roles, sound camera", 3, Data::Working, 1, Demo::Off, false, true, "Caption1002", {}, 0},
        {"camera fails its start", 1, Data::Working, 1, Demo::Off, true, false, "Caption1001",
         {"String1044", "'Can't find the camera"}, 0},
        {"physician never asks the camera", 2, Data::Working, 1, Demo::Off, true, false, "Caption1001", {}, 0},
        {"archive data", 1, Data::Archive, 1, Demo::Off, true, false, "Caption1001", {}, 0},
        {"temporary archive data", 1, Data::Temporary, 1, Demo::Off, true, false, "Caption1001", {}, 0},
        {"no exposure station", 1, Data::Working, 0, Demo::Off, true, false, "Caption1001", {}, 0},
        {"demonstration file present", 1, Data::Working, 1, Demo::FilePresent, true, true, "Caption1002", {}, 1},
        {"demonstration file missing", 1, Data::Working, 1, Demo::FileMissing, true, false, "Caption1001",
         {"DemoFileMissing", "String1044", "'Can't find the camera"}, 0},
        {"demonstration with the generator link", 1, Data::Working, 1, Demo::WithGeneratorLink, false, true,
         "Caption1009", {"DemoWithGenerator"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IxoReset ixo;
        InstalledStation st("Eng");
        st.WriteList(2);
        core::StationSettings& s = st.ws.settings;
        // The camera has to be set to fail before Form_Load readies it. The box is expected to
        // read "Can't find the camera", so the first letter given here is not the one shown.
        if (c.cameraFails) st.StartGrabber("InitError=xan't find the camera");
        s.UserMode = c.role;
        s.XRayStation = c.xrayStation;
        if (c.data != Data::Working) {
            // The archive is this very folder with its dictionaries, as a copy on another
            // drive would be.
            examstore::DictionaryList one(1);
            one[0] = {1, "Entry"};
            for (const char* list : {"diag.dat", "depin.dat", "depout.dat", "phys.dat", "lab.dat"})
                testkit::WriteBytes(st.Work() / "Dat" / list, examstore::DictionaryToBytes(one, 1, st.ws.ctx.codePage));
            // The cast is unchecked and holds only while the station's examList is a ChosenData.
            auto* chosen = static_cast<ChosenData*>(st.ws.examList.get());
            chosen->choice.ArchiveMode = c.data == Data::Archive;
            chosen->choice.TempArchiveMode = c.data == Data::Temporary;
            chosen->choice.ArcDrive = st.Work().string();
            s.TempDrive = st.Work().string();
        }
        if (c.demo != Demo::Off) {
            const fs::path demo = st.dir.path() / "demo.ixo";
            if (c.demo != Demo::FileMissing) testkit::WriteBytes(demo, "demo");
            Ini(st, "Demo", "Demo", "1");
            Ini(st, "Demo", "PathDemoFile", demo.string());
            s.GeneratorLinkOn = c.demo == Demo::WithGeneratorLink;
        }
        // Drops boxes raised during the setup, since the list compared below must hold only those
        // of the window and its load.
        st.boxes.Clear();

        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        EXPECT_EQ(w.Command_XRay->isEnabled(), c.exposes);
        EXPECT_EQ(w.Label_OptionsCapture->text().toStdString(), Text(st, "Captions", c.optionsCaption));
        EXPECT_EQ(st.ws.xrayState.DemoMode, c.demoMode);
        std::vector<std::string> expected;
        // Only the leading quote is cut: "'Can't find the camera" becomes "Can't find the camera",
        // its inner apostrophe kept. An entry without the quote is looked up in [Messages].
        for (const std::string& k : c.shownKeys)
            expected.push_back(k[0] == '\'' ? k.substr(1) : Text(st, "Messages", k.c_str()));
        std::vector<std::string> shown;
        for (const auto& b : st.boxes.shown()) shown.push_back(b.text);
        // Comparing whole lists checks the order and number of the boxes too, and an empty list
        // demands that none appeared.
        EXPECT_EQ(shown, expected);
    }
}

// The crop button needs both CutEnabled and SaveEditMaxMin: 1 with 1 shows it, 1 with 0 and 0 with
// 1 hide it.
TEST(TabPages, CropZoomAndTestButtonsFollowTheirSettings) {
    struct Crop {
        const char* cut;
        std::int32_t saveEditMaxMin;
        const char* zoom4;
        bool cropShown, zoom4Shown;
    } cases[] = {
        {"1", 1, "1", true, true},
        {"1", 0, "0", false, false},
        {"0", 1, "0", false, false},
    };
    for (const Crop& c : cases) {
        IxoReset ixo;
        InstalledStation st("Eng");
        st.WriteList(1);
        Ini(st, "Processing", "CutEnabled", c.cut);
        Ini(st, "TEST", "ShowZoom4", c.zoom4);
        st.ws.settings.SaveEditMaxMin = c.saveEditMaxMin;
        st.ws.settings.UseRingBuffer = 1;
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        // isHidden asks for the control's own flag. isVisible would also be false for a control on
        // a tab page that is not in front.
        EXPECT_EQ(!w.Command_Crop->isHidden(), c.cropShown) << c.cut << c.saveEditMaxMin;
        EXPECT_EQ(!w.Check_Zoom1->isHidden(), c.zoom4Shown);
        EXPECT_FALSE(w.Check_UseBuffer->isHidden());
        EXPECT_FALSE(w.Command_ShowBuffer->isHidden());
        EXPECT_TRUE(w.Command_GetGenState->isHidden());
    }
}

TEST(TabPages, ApplicationsMenuHoldsAtMostTenItemsAndStartsTheChosenProgram) {
    struct Apps {
        const char* appNum;
        int shownItems;
        bool buttonEnabled;
    } cases[] = {{"12", 10, true}, {"1", 1, true}, {"0", 1, false}, {"", 1, false}};
    for (const Apps& c : cases) {
        SCOPED_TRACE(c.appNum);
        IxoReset ixo;
        InstalledStation st("Eng");
        st.WriteList(1);
        const fs::path program = st.dir.path() / "viewer";
        testkit::WriteBytes(program, "#!/bin/sh\n");
        // The empty string stands for a key left unwritten, which the read-back of AppNum below
        // depends on.
        if (*c.appNum) Ini(st, "Applications", "AppNum", c.appNum);
        // All twelve names are written whatever AppNum says, so the number of visible items
        // follows from AppNum and not from missing names.
        for (int i = 0; i < 12; ++i) Ini(st, "Applications", ("AppName" + std::to_string(i)).c_str(), "App " + std::to_string(i));
        Ini(st, "Applications", "AppPath0", program.string());
        Ini(st, "Applications", "AppPath1", (st.dir.path() / "gone").string());
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        EXPECT_EQ(w.Command_Applications->isEnabled(), c.buttonEnabled);
        EXPECT_EQ(w.Command_Applications->styleSheet().contains("96"), !c.buttonEnabled);
        int shown = 0;
        // An action's isVisible is its own property and does not need the menu to be open. Each
        // true adds 1.
        for (QAction* item : w.Menuc->Menu_App) shown += item->isVisible();
        EXPECT_EQ(shown, c.shownItems);
        if (c.buttonEnabled) {
            EXPECT_EQ(w.Menuc->Menu_App[0]->text().toStdString(), "App 0");
        }
        // A missing key is written back, so the engineer finds it in the settings file.
        EXPECT_FALSE(core::IniGetStr(st.ws.ctx, "Applications", "AppNum", "").empty());

        // The missing program goes first, while the list of started programs is still empty. Item
        // 0 is then triggered in each case, even with the button disabled, and must leave exactly
        // one entry.
        w.Menuc->Menu_App[1]->trigger();  // its program is gone: nothing starts
        EXPECT_TRUE(st.started.empty());
        w.Menuc->Menu_App[0]->trigger();
        EXPECT_EQ(st.started, std::vector<std::string>{program.string()});
    }
}

}  // namespace
}  // namespace shell_test
