// The ring buffer, the emulated exposure, the capture repeat and the denoiser hand-over
// through the real main window of an installed capture station with the simulated camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/sys/ini.h"
#include "testkit/screen_shot.h"
#include "workstation/acquisition/form_ring_buffer.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/shell/xray_wiring.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

class RingBufferStation : public ::testing::Test {
  protected:
    explicit RingBufferStation(const char* lang = "Eng") : st(lang) {
        st.ws.settings.LoginFlag = '0';  // no login and no data choice at the load
        st.WriteExposedList(3, true);
        st.ws.settings.UseRingBuffer = 1;
        window = std::make_unique<shell::Form_Main>(st.ws);
        EXPECT_EQ(window->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        st.ws.settings.LoginFlag = '1';  // a press does not make an examination of its own
        // The simulated camera delivers at once, powered through the parallel port.
        testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
        st.ws.settings.CameraOnOff = 1;
        EXPECT_EQ(st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string()), 1);
        st.ws.xrayLinks.runModal = [this](QDialog& d, QTimer& t) {
            if (auto* ring = dynamic_cast<acquisition::Form_RingBuffer*>(&d)) {
                if (inRing) inRing(*ring);
                return;
            }
            t.setInterval(1);
            d.exec();
        };
        st.boxes.Clear();  // the load's notes on missing dictionaries
    }
    shell::Form_Main& W() { return *window; }
    int Row(int exam) { return st.ws.book->FindRowById(Id(exam)); }
    std::string Id(int exam) const { return st.ws.store.ExamList[std::size_t(exam)].ExamId; }
    void Select(int exam) {
        st.ws.book->SelectRow(Row(exam));
        st.ws.book->ListView_Exam_ItemClick(Row(exam));
    }
    fs::path Image(int exam) const { return st.Work() / "IXO" / (Id(exam) + ".ixo"); }
    fs::path Slot(int n) const { return st.App() / "RingBuffer" / ("b0" + std::to_string(n) + ".ixo"); }
    std::int32_t StoredHigh(const fs::path& file) const {
        platform::ixo::IxoImage image;
        platform::ixo::Error err;
        if (!platform::ixo::ReadIxoFile(file, false, image, err)) return -1;
        const auto tags = platform::ixo::TagStore::Parse(image.header);
        const auto view = tags ? platform::ixo::ReadView(*tags) : std::nullopt;
        return view ? view->high : -1;
    }
    // The list file as another station would read it.
    examstore::ExamStore ListOnDisk() const {
        examstore::ExamStore store;
        examstore::ЗагрузитьСписокСнимков(st.ws.ctx, st.ws.settings, store);
        return store;
    }

    // Small previews kept in the month folders, as a station's default settings have it.
    void KeepSmallPreviews(int exam) {
        st.ws.settings.ExtendedArc = 1;
        st.ws.settings.ExtArcImageType = "gif";
        fs::create_directories(st.Big() / "BMPS" / Id(exam).substr(3, 6));
    }

    // Slot 3 of four frames saved into the examination without an image, then its strip shot.
    void ShootStripAfterSave(const char* lang) {
        inRing = [](acquisition::Form_RingBuffer& f) {
            for (int i = 0; i < 4; ++i) f.Timer_XRay_Timer();
            f.List_Image->setCurrentRow(3);
            f.List_Image_Click();
            f.Cmd_Save->click();
            f.Command_Close->click();
        };
        W().move(0, 0);
        W().show();
        KeepSmallPreviews(2);
        Select(2);
        W().Check_UseBuffer->setChecked(true);
        W().Command_XRay->click();
        Select(0);
        Select(2);
        EXPECT_TRUE(testkit::ShootScreen("strip_after_ring_save", lang));
        W().hide();
    }

    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> window;
    std::function<void(acquisition::Form_RingBuffer&)> inRing;
};

TEST_F(RingBufferStation, FramesGrabbedAtTheXRayButtonAndSlot3SavedGiveTheSelectedExamItsImage) {
    const int exam = 2;  // the one without an image
    KeepSmallPreviews(exam);
    Select(exam);
    W().Check_UseBuffer->setChecked(true);
    inRing = [&](acquisition::Form_RingBuffer& f) {
        EXPECT_TRUE(f.Timer_XRay->isActive());
        for (int i = 0; i < 4; ++i) f.Timer_XRay_Timer();
        f.List_Image->setCurrentRow(3);
        f.List_Image_Click();
        f.Cmd_Save->click();
        f.Command_Close->click();
    };
    W().Command_XRay->click();

    ASSERT_TRUE(fs::exists(Slot(3))) << st.Shown();
    EXPECT_EQ(testkit::ReadBytes(Image(exam)), testkit::ReadBytes(Slot(3))) << st.Shown();
    EXPECT_TRUE(fs::exists(st.Work() / "BMP" / ("m" + Id(exam) + ".bmp")));
    EXPECT_FALSE(W().ListView_Exam->Text(Row(exam), 1).empty());
    EXPECT_EQ(st.ws.store.ExamList[std::size_t(exam)].imageTaken, 1);
    EXPECT_EQ(ListOnDisk().ExamList[std::size_t(exam)].imageTaken, 1);
    EXPECT_EQ(st.EmptyBoxes(), 0);
    // Its small preview, as after an X-ray, whatever the automatic window: the strip shows it.
    EXPECT_NE(st.ws.Acquisition().AutoWindowMode, 9);
    EXPECT_TRUE(fs::exists(st.Big() / "BMPS" / Id(exam).substr(3, 6) / ("s" + Id(exam) + ".gif")));
    Select(0);
    Select(exam);
    std::vector<std::string> strip;
    for (int n = 1; !W().OvImageList1->KeyOf(n).empty(); ++n) strip.push_back(W().OvImageList1->KeyOf(n));
    EXPECT_NE(std::find(strip.begin(), strip.end(), Id(exam)), strip.end()) << ::testing::PrintToString(strip);

    // The examination's image is the current one again: a marker release of the main window
    // stores its window in that examination's file, never in the slot.
    const std::int32_t slotHigh = StoredHigh(Slot(3));
    display::MainDisplay& d = *st.ws.mainDisplay;
    d.Image_Max_MouseDown(0);
    d.Image_Max_MouseMove(-15 * 40);
    d.Image_Max_MouseUp();
    EXPECT_EQ(StoredHigh(Slot(3)), slotHigh);
    EXPECT_EQ(StoredHigh(Image(exam)), d.state().window.DisplayMax);
}

TEST_F(RingBufferStation, TwoFailedRearmsDisableTheMainWindowsXRayButton) {
    Select(2);
    W().Check_UseBuffer->setChecked(true);
    inRing = [&](acquisition::Form_RingBuffer& f) {
        st.ws.Acquisition().grava.Settings().armFailures = -1;  // every arming fails from now on
        f.Timer_XRay_Timer();
        EXPECT_FALSE(f.Timer_XRay->isActive());
        f.Command_Close->click();
    };
    ASSERT_TRUE(W().Command_XRay->isEnabled());
    W().Command_XRay->click();
    EXPECT_TRUE(fs::exists(Slot(1))) << st.Shown();  // the frame before the failure is kept
    EXPECT_NE(st.Shown().find("could not be armed"), std::string::npos) << st.Shown();
    EXPECT_FALSE(W().Command_XRay->isEnabled());
}

TEST_F(RingBufferStation, ShowBufferOpensTheSlotsForViewingWithoutGrabbing) {
    fs::create_directories(st.App() / "RingBuffer");
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(Slot(4), platform::ixo::NewHeader(),
                                            platform::ixo::MakeChestPhantom(9).pixels, false, err));
    ASSERT_TRUE(W().Command_ShowBuffer->isVisibleTo(&W()));
    ASSERT_FALSE(W().Check_UseBuffer->isChecked());
    ASSERT_TRUE(W().Command_ShowBuffer->isEnabled());
    bool opened = false;
    inRing = [&](acquisition::Form_RingBuffer& f) {
        opened = true;
        EXPECT_FALSE(f.Timer_XRay->isActive());
        f.Check_AllOrOne->click();  // one slot at a time
        f.List_Image->setCurrentRow(4);
        f.List_Image_Click();
        EXPECT_LT(std::count(f.BufferView.begin(), f.BufferView.end(), 128), std::ptrdiff_t(f.BufferView.size()));
        f.Command_Close->click();
    };
    W().Command_ShowBuffer->click();
    EXPECT_TRUE(opened);
    EXPECT_NE(st.ws.Acquisition().grava.GrabGetCameraState(), platform::grabber::Grava::kStateArmed);
    // Ticking the switch on takes the button away: grabbing starts at the X-ray button then.
    W().Check_UseBuffer->click();
    EXPECT_FALSE(W().Command_ShowBuffer->isEnabled());
}

TEST_F(RingBufferStation, EmulatedExposureRefusals) {
    // A slot to save.
    platform::ixo::Error err;
    fs::create_directories(st.App() / "RingBuffer");
    ASSERT_TRUE(platform::ixo::WriteIxoFile(Slot(3), platform::ixo::NewHeader(),
                                            platform::ixo::MakeChestPhantom(9).pixels, false, err));
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
        std::string slot = "b03";
    };
    const std::string taken = "This examination already has an exposure! Create a new examination.";
    const std::string badId = "Select an examination without an image first.";
    const int exam = 2;
    const Case cases[] = {
        {"time shown", [&] { W().ListView_Exam->SetText(Row(exam), 1, "03.08"); }, taken},
        {"image-taken flag set", [&] { st.ws.store.ExamList[exam].imageTaken = 1; }, taken},
        {"image file present", [&] { testkit::WriteBytes(Image(exam), "x"); }, taken},
        {"slot missing", [] {}, "Image is bad", "b05"},
        {"slot name not a slot", [] {}, "Image is bad", "..\\b03"},
        {"list cell climbing out", [&] { W().ListView_Exam->SetText(Row(exam), 11, "../x"); }, badId},
        {"list cell of 18 characters",
         [&] { W().ListView_Exam->SetText(Row(exam), 11, Id(exam).substr(0, 18)); }, badId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(exam);
        const std::string id = Id(exam);
        c.arrange();
        const std::string list = testkit::ReadBytes(st.Work() / "Exams" / "exams.dat");
        st.boxes.Clear();
        shell::EmulateXRay(st.ws, c.slot);
        EXPECT_EQ(st.Shown(), c.message);
        EXPECT_EQ(testkit::ReadBytes(st.Work() / "Exams" / "exams.dat"), list);
        EXPECT_FALSE(fs::exists(st.Work() / "BMP" / ("m" + id + ".bmp")));
        // Undo the arrangement for the next case.
        W().ListView_Exam->SetText(W().ListView_Exam->CurrentRow(), 11, id);
        fs::remove(st.Work() / "IXO" / (id + ".ixo"));
        st.ws.store.ExamList[exam].imageTaken = 0;
        W().ListView_Exam->SetText(Row(exam), 1, "");
    }
    fs::remove(Image(exam));
    EXPECT_FALSE(fs::exists(st.Work() / "IXO" / "x.ixo"));
}

TEST_F(RingBufferStation, WithTemporaryArchiveDataNoBackupCopiesAreMade) {
    platform::ixo::Error err;
    fs::create_directories(st.App() / "RingBuffer");
    ASSERT_TRUE(platform::ixo::WriteIxoFile(Slot(3), platform::ixo::NewHeader(),
                                            platform::ixo::MakeChestPhantom(9).pixels, false, err));
    const fs::path backup = st.dir.path() / "backup";
    fs::create_directories(backup / "IXO");
    fs::create_directories(backup / "BMP");
    st.ws.settings.UseBackup = 1;
    st.ws.settings.BackupPath = backup.string();
    Select(2);
    st.ws.store.TempArchiveMode = true;
    shell::EmulateXRay(st.ws, "b03");
    EXPECT_TRUE(fs::exists(Image(2))) << st.Shown();
    EXPECT_TRUE(fs::is_empty(backup / "IXO"));
    EXPECT_TRUE(fs::is_empty(backup / "BMP"));
    st.ws.store.TempArchiveMode = false;
}

TEST_F(RingBufferStation, TheRepeatReprocessesTheRawCopyAndNoLaterDemoCaptureGetsThisPatientsFrame) {
    auto* repeat = W().Menuc->Item("Menu_RepeatCapture");
    ASSERT_NE(repeat, nullptr);
    // Exam 0 has an image but no raw copy.
    Select(0);
    const std::string before = testkit::ReadBytes(Image(0));
    repeat->trigger();
    EXPECT_EQ(st.Shown(), "Orig file is not found!");
    EXPECT_EQ(testkit::ReadBytes(Image(0)), before);
    EXPECT_EQ(st.ws.store.ExamList[0].imageTaken, 1);

    // With its raw copy (a flat frame) the image is made again from it.
    st.boxes.Clear();
    const auto& rec = st.ws.store.ExamList[0];
    const fs::path raw = st.Work() / "Orig" / ("01_01_" + rec.ExamId + ".ixo");
    fs::create_directories(raw.parent_path());
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(raw, platform::ixo::NewHeader(),
                                            std::vector<std::uint16_t>(platform::ixo::kPixelCount, 7777),
                                            false, err));
    const std::string rawBytes = testkit::ReadBytes(raw);
    repeat->trigger();
    platform::ixo::IxoImage image;
    ASSERT_TRUE(platform::ixo::ReadIxoFile(Image(0), true, image, err)) << st.Shown();
    EXPECT_EQ(image.pixels[1024 * 2048 + 1024], 7777) << st.Shown();
    EXPECT_EQ(st.ws.store.ExamList[0].imageTaken, 1);
    EXPECT_FALSE(W().ListView_Exam->Text(Row(0), 1).empty());
    EXPECT_EQ(testkit::ReadBytes(raw), rawBytes);  // no new raw copy over it
    EXPECT_EQ(st.ws.xrayState.DemoMode, 0);
    // Nothing names the raw copy afterwards, and no frame of it is left for the camera.
    EXPECT_FALSE(fs::exists(st.App() / "chudo.ixo"));
    for (const auto& e : fs::recursive_directory_iterator(st.App() / "Organ"))
        EXPECT_EQ(testkit::ReadBytes(e.path()).find(rec.ExamId), std::string::npos) << e.path();
    EXPECT_EQ(testkit::ReadBytes(st.ws.ctx.MainIniPath).find(rec.ExamId), std::string::npos);
}

TEST_F(RingBufferStation, AFailedRepeatGivesBackTheFlagAndTheListCell) {
    Select(1);
    const std::string cell = W().ListView_Exam->Text(Row(1), 1);
    const auto& rec = st.ws.store.ExamList[1];
    const fs::path raw = st.Work() / "Orig" / ("01_01_" + rec.ExamId + ".ixo");
    fs::create_directories(raw.parent_path());
    testkit::WriteBytes(raw, "not an image");
    st.ws.Acquisition().grava.Settings().armFailures = 0;
    W().Menuc->Item("Menu_RepeatCapture")->trigger();
    EXPECT_EQ(st.ws.store.ExamList[1].imageTaken, 1) << st.Shown();
    EXPECT_EQ(W().ListView_Exam->Text(Row(1), 1), cell);
    EXPECT_FALSE(cell.empty());
}

// Pictures of the strip after a slot was saved into an examination, run by hand under a
// virtual screen of 1600 x 1200 (--gtest_also_run_disabled_tests).
struct RingBufferStationRus : RingBufferStation {
    RingBufferStationRus() : RingBufferStation("Rus") {}
};

TEST_F(RingBufferStation, DISABLED_StripAfterASaveScreen) { ShootStripAfterSave("Eng"); }

TEST_F(RingBufferStationRus, DISABLED_StripAfterASaveScreen) { ShootStripAfterSave("Rus"); }

}  // namespace
}  // namespace shell_test
