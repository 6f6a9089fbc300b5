// Whole presses of the X-ray button against the simulated camera and a generator on a
// pseudo-terminal, with the modal windows' timers run fast.
#include "workstation/acquisition/xray_button.h"

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "platform/helper/lpt.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/links/gdt_exposure_record.h"

using namespace acquisition;
namespace fs = std::filesystem;

namespace {

// The two ids differ in a single digit, so files and records of one press cannot be taken for the
// other's unless the whole id is compared.
constexpr const char* kId = "0012024031409300000";
constexpr const char* kId2 = "0012024031409310000";

// Joins the device fixture to a table of two examinations and to links that write into plain
// members. A test sets faults and settings, calls Press() and reads the outcome from the table,
// the files, the port's history and the message boxes.
class XRayPress : public acquisition::testing::DeviceStation {
  protected:
    XRayPress() {
        acquisition::testing::EnsureQApplication();
        // The image library is reset here and again in the destructor, so no state of it passes
        // from one test to the next.
        platform::ixo::ResetIxoLibrary();
        for (const char* sub : {"IXO", "BMP", "Orig", "Exams", "BMPS/202403", "Temp"})
            fs::create_directories(App() / sub);
        for (const char* sub : {"IXO", "BMP", "BMPS/202403"}) fs::create_directories(Backup() / sub);
        // Each text belongs to one key, so the text in a box tells which message the press chose.
        testkit::WriteBytes(
            App() / "Lang" / "Form_Main.Eng",
            "[Messages]\r\nString1032=Not armed\r\nString1034=No frame\r\nString1035=Has image\r\n");
        s.CameraOnOff = 1;
        // One second is the shortest warm-up, as WarmUp() raises smaller values to 1.
        s.DelayCameraStart = 1;
        // Allows the power cycle over the port, both after refused armings and after a capture
        // without a frame.
        s.CameraErrorOnOff = 1;
        s.WriteLogFile = 1;
        s.WriteCaptureCodeError = 1;
        // Makes Run() raise the marker file that Marker() looks for.
        s.UseReadControl = true;
        s.GetGeneratorStateOn = true;
        s.UseBackup = 1;
        s.BackupPath = Backup().string();
        s.ExtendedArc = 1;
        s.ExtArcImageType = "bmp";
        s.UserMode = 3;
        s.SaveEditMaxMin = 1;
        // These values differ from the 66 and 250 that AddExam() puts into the record, so a record
        // left unstamped shows at once.
        generator.SetState(State(81, 125, 634, 0));
        AddExam(kId);
        AddExam(kId2);
        // The row links below follow this index; setting it to 1 selects the second examination
        // for the next press.
        store.CurExamIndex = 0;

        links.hasSelectedRow = [] { return true; };
        links.selectedExamId = [this] { return store.ExamList[store.CurExamIndex].ExamId; };
        links.selectedTimeColumn = [this] { return timeColumn[store.CurExamIndex]; };
        links.setSelectedTimeColumn = [this](const std::string& t) { timeColumn[store.CurExamIndex] = t; };
        links.playSound = [this](const std::string& f) { sounds.push_back(fs::path(f).filename().string()); };
        links.ПослатьСообщениеВрачу = [this] { ++consoleMessages; };
        links.enableXRayButton = [this](bool on) { buttonEnabled = on; };
        // The stamp of the practice-system links, as the shell connects it.
        links.ИзменитьДанныеСнимковСнимокСделан = [this](std::int32_t i) {
            ::links::GdtStation gdt{ctx, s, store, {}, {}, {}, [this] { Call(links.endProgram); }};
            ::links::ИзменитьДанныеСнимковСнимокСделан(gdt, i);
        };
        // The modal windows tick every millisecond here.
        links.runModal = [](QDialog& d, QTimer& t) {
            t.setInterval(1);
            d.exec();
        };
    }
    ~XRayPress() override { platform::ixo::ResetIxoLibrary(); }

    fs::path Backup() const { return tmp_.path() / "backup"; }
    // Organ 1 and projection 1 lead to the organ program OrganAuto01_01.ini and to the prefix
    // 01_01_ of the raw copy. The header's count is kept equal to ExamCount with each record
    // added.
    void AddExam(const char* id) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = id;
        r.organNumber = 1;
        r.projectionNumber = 1;
        r.kv = 66;
        r.mas = 250;
        store.ExamList[store.ExamCount++] = r;
        store.ExamFileHeader.recordCount = store.ExamCount;
    }
    // A failing ASSERT leaves this helper alone, not the test that called it, so the test body
    // would run on after a refused reset.
    void Camera(std::string_view faults) {
        ASSERT_EQ(st->grava.GrabReset(CameraIni("FrameDelayMs=0\r\n[Faults]\r\n" + std::string(faults))), 1);
    }
    // The scope is built anew for each press, but it refers to the fixture's members: what one
    // press leaves in the table, the devices and the settings is there for the next.
    void Press() {
        XRayScope x{ctx, s, *st, xs, devices, store, view, captions, links};
        Command_XRay_Click(x);
    }
    bool Marker() const { return fs::exists(App() / "IsCapture.123"); }

    XRayState xs;
    examstore::ExamStore store;
    display::DisplayState view;
    // These two arrays stand before captions because members are built in the order of declaration
    // and captions is built from them.
    std::array<std::string, 3> exams_{"", "Skull", "Spine"};
    std::array<std::string, 2> projections_{"", "Frontal"};
    core::CaptionCatalogue captions{exams_, 3, {}, projections_, 2};
    XRayLinks links;
    std::array<std::string, 2> timeColumn;
    std::vector<std::string> sounds;
    int consoleMessages = 0;
    bool buttonEnabled = true;
};

}  // namespace

// Follows one press to its end: stamp, files, backup, pixel values, list file and camera log. A
// second press then shows the limit on raw copies.
TEST_F(XRayPress, OnePressCapturesSavesAndUpdatesTheExamination) {
    Camera("ArmFailures=2\r\n");  // the first two armings fail; the power cycle helps
    testkit::WriteBytes(App() / "PreX_Ray.wav", "RIFF");
    testkit::WriteBytes(Organ("OrganAuto01_01.ini"),
                        "[PreprocLFF]\r\nUsePreprocLFF=1\r\nKoeffS=50\r\nApert=20\r\n"
                        "[Preprocessing]\r\nAnkleFill=1\r\nSquare=20\r\nHistEmission=0\r\n");
    s.CutColor = 5;
    // One below the limit: the first press brings the count to 600 and still writes a raw copy,
    // the second brings it to 601 and writes none. The count rises even when the copy is left out.
    store.OrigImageCount = 599;
    // Clears earlier port writes, so the count of 6 further down belongs to this press.
    platform::LptClearHistory();
    Press();

    EXPECT_TRUE(sounds == std::vector<std::string>{"PreX_Ray.wav"});
    const examstore::ExamRecord& r = store.ExamList[0];
    EXPECT_EQ(r.imageTaken, 1);
    EXPECT_EQ(r.xrayDate, "14032024");
    EXPECT_EQ(r.xrayTime.substr(0, 2), "09");
    // The list's default form, day and hour: 14 from the date 14032024 and 09 from the time.
    EXPECT_EQ(timeColumn[0], "14_09");
    // The generator's 125 and 634 come into the record as 12 and 63, the last digit dropped, with
    // the flag for tenths at 0.
    EXPECT_EQ(std::tie(r.kv, r.mas, r.masTenths, r.exposureMs), std::make_tuple(81, 12, 0, 63));
    EXPECT_EQ(r.standCode, "1");

    for (const fs::path& f :
         {App() / "IXO" / (std::string(kId) + ".ixo"), App() / "BMP" / ("m" + std::string(kId) + ".bmp"),
          App() / "Orig" / ("01_01_" + std::string(kId) + ".ixo"),
          App() / "BMPS/202403" / ("s" + std::string(kId) + ".bmp"),
          Backup() / "IXO" / (std::string(kId) + ".ixo"),
          Backup() / "BMP" / ("m" + std::string(kId) + ".bmp"),
          Backup() / "BMPS/202403" / ("s" + std::string(kId) + ".bmp")})
        EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(store.OrigImageCount, 600);

    // The saved image carries the corner fill and the window of the low-frequency step.
    platform::ixo::IxoImage image;
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::ReadIxoFile(App() / "IXO" / (std::string(kId) + ".ixo"), true, image, err));
    // With rows of 2048 pixels, the indexes 0 and 2047 are the two corners of the first row. 1285
    // is 5 × 257, the CutColor of 5 in both bytes of the pixel.
    EXPECT_EQ(image.pixels[0], 1285);
    EXPECT_EQ(image.pixels[2047], 1285);
    EXPECT_LT(view.window.DisplayMin, view.window.DisplayMax);

    // The list file holds the new state; the camera is off and the marker gone.
    examstore::ExamStore reread;
    const std::string list = testkit::ReadBytes(examstore::ExamListPath(ctx));
    // The first record starts after 284 bytes and is 1116 bytes long. The size is asserted first
    // because the cut below would throw on a shorter file.
    ASSERT_GE(list.size(), 284u + 1116u);
    EXPECT_EQ(
        examstore::ExamRecordFromBytes(std::string_view(list).substr(284, 1116), ctx.codePage).imageTaken, 1);
    EXPECT_FALSE(Marker());
    EXPECT_EQ(platform::LptValue(), 0);
    const auto lpt = platform::LptHistory();
    EXPECT_GE(std::count(lpt.begin(), lpt.end(), 6), 2);  // power on, and the cycle after two failed armings
    EXPECT_NE(
        testkit::ReadBytes(App() / "Error" / "Capture.Log").find("GrabStartInput is false '300823', Count="),
        std::string::npos);
    EXPECT_TRUE(view.ToolViewReset);
    EXPECT_TRUE(Shown().empty());
    // The arming's steps in the camera log: two refusals, then armed after the power cycle.
    const std::string cameraLog = (App() / "Error" / "Camera.log").string();
    // Built the way Stamp() builds k1. The value "0, N_Xray:0" is the image flag, still 0 while
    // arming, and the selected index.
    const std::string k1 = "Cap_Click" + std::string(kId) + " 09:30:00";
    EXPECT_EQ(GetIn(cameraLog, "2024.03.14", k1 + " GSI:0"), "0, N_Xray:0");
    EXPECT_EQ(GetIn(cameraLog, "2024.03.14", k1 + " GSI2:0"), "0, N_Xray:0");
    EXPECT_EQ(GetIn(cameraLog, "2024.03.14", k1 + " GSI3:1"), "0, N_Xray:0");

    // The next capture goes over the raw copy limit: no raw copy.
    store.CurExamIndex = 1;
    Press();
    EXPECT_EQ(store.ExamList[1].imageTaken, 1);
    EXPECT_EQ(store.OrigImageCount, 601);
    EXPECT_FALSE(fs::exists(App() / "Orig" / ("01_01_" + std::string(kId2) + ".ixo")));
    EXPECT_TRUE(fs::exists(App() / "IXO" / (std::string(kId2) + ".ixo")));
}

// Every case must return from Command_XRay_Click before the sound and before Run(). The last two
// end without a box, as there is no exposure to speak of.
TEST_F(XRayPress, RefusalsComeBeforeSoundAndPower) {
    Camera("");
    testkit::WriteBytes(App() / "PreX_Ray.wav", "RIFF");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> boxes;
    } cases[] = {
        {"row shows an exposure", [this] { timeColumn[0] = "14_09"; }, {"Has image"}},
        {"record already taken", [this] { store.ExamList[0].imageTaken = 1; }, {"Has image"}},
        {"patient data incomplete",
         [this] {
             s.PatientDataCheckType = 1;
             links.fmain_PatientDataCheck = [](std::int32_t) { return -1; };
         },
         {"The data of the patient are not complete!"}},
        {"station without camera", [this] { s.XRayStation = 0; }, {}},
        {"archive data shown", [this] { store.ArchiveMode = true; }, {}},
    };
    // The table's cases change shared state, so each round puts it back at its end. The patient
    // check's link stays set but is not asked once PatientDataCheckType is 0 again.
    for (const auto& c : cases) {
        boxes.Clear();
        platform::LptClearHistory();
        c.arrange();
        Press();
        EXPECT_EQ(Shown(), c.boxes) << c.what;
        EXPECT_TRUE(sounds.empty()) << c.what;
        EXPECT_TRUE(platform::LptHistory().empty()) << c.what;
        EXPECT_FALSE(Marker()) << c.what;
        timeColumn[0].clear();
        store.ExamList[0].imageTaken = 0;
        s.PatientDataCheckType = 0;
        s.XRayStation = 1;
        store.ArchiveMode = false;
    }
}

// Two ways to fail: the arming is refused for good, so the press stops inside Arm(), or the arming
// holds and the capture brings no frame, so the press goes through Failure().
TEST_F(XRayPress, FailuresSwitchTheCameraOffAndRemoveTheMarker) {
    // Never armed: the button is disabled and the camera is off again.
    Camera("ArmFailures=-1\r\n");
    Press();
    // Two more boxes follow this one, the device's error text and the camera state, so just the
    // first is compared.
    EXPECT_EQ(Shown().front(), "Not armed");
    EXPECT_FALSE(buttonEnabled);
    EXPECT_EQ(platform::LptValue(), 0);
    EXPECT_FALSE(Marker());
    EXPECT_EQ(store.ExamList[0].imageTaken, 0);

    // Armed, but no frame comes: the wait times out.
    boxes.Clear();
    Camera("NoFrame=1\r\n");
    Press();
    EXPECT_EQ(Shown(), std::vector<std::string>{"No frame"});
    // Failure() switches the port on again in its power cycle after Run() has already released it.
    // The 0 here shows that the guard's second release took place.
    EXPECT_EQ(platform::LptValue(), 0);
    EXPECT_FALSE(Marker());
    EXPECT_EQ(store.ExamList[0].imageTaken, 0);
    EXPECT_TRUE(timeColumn[0].empty());
    EXPECT_FALSE(fs::exists(App() / "IXO" / (std::string(kId) + ".ixo")));
}

TEST_F(XRayPress, DemonstrationTakesThePreparedImage) {
    // Only the binning is set in this mode: the camera is not powered and keeps the read
    // frequency it had, whatever the organ program asks for.
    Camera("");
    // A value set by hand and different from the 8 of the organ program below, so a stray write of
    // the frequency would show.
    ASSERT_EQ(st->grava.GrabSetFreq(2), 1);
    s.CameraOnOff = 0;
    // Makes Arm() set the binning and report success without starting the grabber.
    xs.DemoMode = 1;
    s.GetGeneratorStateOn = false;
    // Without a demonstration image nothing is captured.
    Press();
    EXPECT_EQ(Shown(), std::vector<std::string>{"No frame"});
    EXPECT_EQ(store.ExamList[0].imageTaken, 0);

    boxes.Clear();
    const fs::path demo = App() / "demo.ixo";
    platform::ixo::Error err;
    // One value fills the whole image, so a single pixel of the saved file is enough to recognise
    // it.
    ASSERT_TRUE(platform::ixo::WriteIxoFile(demo, platform::ixo::NewHeader(),
                                            std::vector<std::uint16_t>(platform::ixo::kPixelCount, 3000),
                                            false, err));
    testkit::WriteBytes(Organ("OrganAuto01_01.ini"), "[Demo]\r\nPathDemoFile=" + demo.string() +
                                                         "\r\n[Preprocessing]\r\nReadFrequency=8\r\n");
    Press();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(store.ExamList[0].imageTaken, 1);
    platform::ixo::IxoImage image;
    ASSERT_TRUE(platform::ixo::ReadIxoFile(App() / "IXO" / (std::string(kId) + ".ixo"), true, image, err));
    EXPECT_EQ(image.pixels[1000], 3000);
    EXPECT_EQ(st->grava.Frequency(), 2);
    EXPECT_FALSE(st->grava.Powered());
}

TEST_F(XRayPress, DenoisedImageReplacesTheFrameOnlyWhenWhole) {
    Camera("");
    testkit::WriteBytes(Organ("OrganAuto01_01.ini"),
                        "[WaveLet]\r\nUseWaveLet=1\r\nWaveLetLevel=3\r\nWaveLetTrMult=2\r\n");
    const fs::path result = App() / "DNSource_Dn";
    bool truncate = false;
    exposure::WaveletParams handed;
    links.RunWaveletDenoise = [&](const std::string&, std::string& out, const exposure::WaveletParams& p) {
        handed = p;
        out = result.string();
        std::vector<std::uint16_t> px(platform::ixo::kPixelCount, 2222);
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(result.string() + ".ixo", platform::ixo::NewHeader(), px, false, err);
        // The file keeps its name and stays filled, so neither its presence nor a size above 0
        // gives the damage away.
        if (truncate) fs::resize_file(result.string() + ".ixo", 4000000);
        return true;
    };
    // Reads the pixel in row 1024, column 1024 of the saved image. An empty image gives −1 instead
    // of an access outside the vector.
    auto pixel = [&](const char* id) {
        platform::ixo::IxoImage image;
        platform::ixo::Error err;
        EXPECT_TRUE(platform::ixo::ReadIxoFile(App() / "IXO" / (std::string(id) + ".ixo"), true, image, err));
        return image.pixels.empty() ? -1 : int(image.pixels[1024 * 2048 + 1024]);
    };
    Press();
    EXPECT_EQ(store.ExamList[0].imageTaken, 1);
    EXPECT_EQ(pixel(kId), 2222);
    // The organ program's values reach the denoiser.
    EXPECT_EQ(handed.level, 3);
    EXPECT_EQ(handed.thresholdFactor, 2);
    // The organ program names no region, and −1 stands for that.
    EXPECT_EQ(handed.squareLeft, -1);

    truncate = true;
    store.CurExamIndex = 1;
    Press();
    EXPECT_EQ(store.ExamList[1].imageTaken, 1);
    // The second examination is still saved, with the camera's own frame in place of the damaged
    // result.
    EXPECT_NE(pixel(kId2), 2222);
    EXPECT_GT(pixel(kId2), 0);
}

// In this mode the warm-up is a plain wait, Arm() ends with a second arming at binning 2 and
// frequency 2, and Failure() returns before its message. The press therefore leaves no box and no
// image.
TEST_F(XRayPress, RingBufferIsArmedAtBinning2AndEndsQuietly) {
    Camera("");
    bool ringShown = false;
    links.useBuffer = [] { return true; };
    links.showRingBuffer = [&] { ringShown = true; };
    Press();
    EXPECT_TRUE(ringShown);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(st->grava.Binning(), 2);
    EXPECT_EQ(st->grava.Frequency(), 2);
    EXPECT_EQ(store.ExamList[0].imageTaken, 0);
    EXPECT_FALSE(Marker());
    EXPECT_EQ(platform::LptValue(), 0);
}

// The press keeps the id it read at the click. Once the record's id has changed, FindExamIndex()
// gives −1; the stamp receives it, shows error 1011 and ends the program, and Success() returns
// before it touches the table.
TEST_F(XRayPress, AnExaminationGoneDuringTheCaptureEndsTheProgram) {
    Camera("");
    ctx.ErrorText = "Error:  ";
    ctx.RebootText = " Reboot ";
    int ends = 0;
    links.endProgram = [&] { ++ends; };
    // While the capture window waits, the examination leaves the table.
    links.runModal = [this](QDialog& d, QTimer& t) {
        // The warm-up window runs through this link too, so the name of the window picks the
        // moment after arming and before the stamp.
        if (d.objectName() == "Form_Capture") store.ExamList[0].ExamId = "0012024031409590000";
        t.setInterval(1);
        d.exec();
    };
    Press();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error:  1011 Reboot "});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timeColumn[0].empty());
    EXPECT_EQ(platform::LptValue(), 0);
    EXPECT_FALSE(Marker());
}
