/*
 * Drives one Grava object through whole station sequences in a temporary folder, on a clock that
 * the tests move by hand, so frame delays cost no waiting. A typical test writes a settings file,
 * resets the grabber, gives it power through the port byte or GrabSetPower, arms it, polls for the
 * frame, saves it and reads the files back. Faults come from the settings file or are switched on
 * through Settings() in the middle of a test. The port byte and the image library live outside the
 * object, so the fixture puts both back for each test.
 */
#include "platform/grabber/grava.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "platform/grabber/frame_synthesis.h"
#include "platform/helper/lpt.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/clock.h"
#include "testkit/temp_dir.h"

using namespace platform::grabber;
namespace fs = std::filesystem;
namespace ixo = platform::ixo;

namespace {

// The port byte is cleared before and after each test; power left on by one test would otherwise
// let the next one arm without asking for it.
class GravaTest : public ::testing::Test {
  protected:
    GravaTest() : grava_(App().string(), &clock_) {
        fs::create_directories(App());
        platform::LptWrite(0);
        ixo::ResetIxoLibrary();
    }
    ~GravaTest() override { platform::LptWrite(0); }

    fs::path App() const { return tmp_ / "app"; }
    // The text continues the [Camera] section, so camera keys come first and a test opens [Faults]
    // itself after them.
    std::string CameraIni(std::string_view text = "") {
        const fs::path f = App() / "c5810.ini";
        testkit::WriteBytes(f, std::string("[Camera]\r\n") + std::string(text));
        return f.string();
    }
    // Reading clears the error, so a second call gives an empty text. Streamed behind an assertion
    // it runs only when that assertion fails, and so doesn't use up the text otherwise.
    std::string ErrText() {
        std::array<std::uint8_t, 128> buf{};
        if (grava_.GetGravaErr(buf) <= 0) return "";
        return reinterpret_cast<const char*>(buf.data());
    }
    // The rectangle leaves a margin of 50 pixels on each side, as 50 + 1948 = 1998 = 2048 - 50. It
    // is a local, so a caller sees the histogram only through hist_.
    std::int32_t Save(std::int32_t mask, std::string_view image = "img.ixo") {
        GrabRect rect{50, 50, 1948, 1948};
        const GrabRect source{0, 0, 370, 370};
        return grava_.IxoSaveGrabbed((App() / image).string(), (App() / "m.bmp").string(), 4, 45, hist_, 500,
                                     0, 1000, 20, rect, 5400, mask, 0, source, 2048, 2048);
    }
    static ixo::IxoImage Read(const fs::path& f) {
        ixo::IxoImage img;
        ixo::Error err;
        EXPECT_TRUE(ixo::ReadIxoFile(f, true, img, err)) << f << " " << err.text;
        return img;
    }
    // Reset, powered through the port byte, armed.
    void Armed(std::string_view ini = "FrameDelayMs=800\r\n") {
        // ASSERT_EQ leaves just this helper when it fails; the test that called it goes on with
        // its next line.
        ASSERT_EQ(grava_.GrabReset(CameraIni(ini)), 1);
        platform::LptWrite(6);
        ASSERT_EQ(grava_.GrabStartInput(), 1);
    }

    // The order matters: grava_ is built from the folder and the clock's address, so both must be
    // declared before it, and they also outlive it.
    testkit::TempDir tmp_;
    platform::ManualClock clock_;
    Grava grava_;
    std::vector<std::int32_t> hist_ = std::vector<std::int32_t>(65536);
};

}  // namespace

TEST_F(GravaTest, CaptureFromPowerToSavedImage) {
    ASSERT_EQ(grava_.GrabReset(CameraIni("FrameDelayMs=800\r\n")), 1);
    std::array<std::uint8_t, 128> text{};
    EXPECT_EQ(grava_.InitResult(text), 1);
    EXPECT_EQ(text[0], 0);

    EXPECT_EQ(grava_.GrabStartInput(), 0);  // no power yet
    EXPECT_EQ(ErrText(), "Camera is not powered");
    EXPECT_EQ(ErrText(), "");  // read once

    platform::LptWrite(6);
    EXPECT_EQ(grava_.GrabSetBinning(1), 1);
    EXPECT_EQ(grava_.GrabSetFreq(4), 1);
    ASSERT_EQ(grava_.GrabStartInput(), 1);
    EXPECT_EQ(grava_.GrabIsCaptured(), 0);
    // 799 ms is one short of the delay and the next millisecond reaches it exactly, so the frame
    // counts as ready at 800 and not only after it.
    clock_.AdvanceMs(799);
    EXPECT_EQ(grava_.GrabIsCaptured(), 0);
    clock_.AdvanceMs(1);
    EXPECT_EQ(grava_.GrabIsCaptured(), 3);
    EXPECT_EQ(grava_.GrabGetCameraState(), Grava::kStateFrameReady);

    ASSERT_EQ(Save(kMaskRotate90), 1) << ErrText();

    // The raw frame as read out, and the image turned a quarter clockwise.
    const ixo::IxoImage pure = Read(App() / "Pure.ixo");
    const ixo::IxoImage image = Read(App() / "img.ixo");
    EXPECT_NE(pure.pixels, image.pixels);
    // After a clockwise quarter turn, column c, row r of the image comes from column r, row 2047 -
    // c of the raw frame: (100, 1500) comes from column 1500, row 1947.
    for (auto [c, r] : {std::pair{0, 0}, {100, 1500}, {2047, 3}}) {
        EXPECT_EQ(image.pixels[std::size_t(r) * 2048 + std::size_t(c)],
                  pure.pixels[std::size_t(2047 - c) * 2048 + std::size_t(r)]);
    }

    // The histogram counts the rectangle of the saved image; the window spans what it holds.
    EXPECT_EQ(std::accumulate(hist_.begin(), hist_.end(), std::int64_t(0)), std::int64_t(1948) * 1948);
    // One value is recounted by hand over the same rows and columns, 50 to 1997. The total above
    // would still be right if counts had landed under wrong values.
    std::int32_t expected = 0;
    for (int r = 50; r < 1998; ++r)
        for (int c = 50; c < 1998; ++c)
            expected += image.pixels[std::size_t(r) * 2048 + std::size_t(c)] == 2000;
    EXPECT_EQ(hist_[2000], expected);
    const auto lowest =
        std::int32_t(std::find_if(hist_.begin(), hist_.end(), [](auto n) { return n > 0; }) - hist_.begin());
    // The window is read back from the file through the image library, so this covers the stored
    // header and not just what the save computed.
    ASSERT_EQ(platform::IxoOpenFile((App() / "img.ixo").string(), 0), 1);
    std::int32_t low = 0, high = 0, mid = 0, res = 0;
    ASSERT_EQ(platform::IxoGetGravaPrm(low, high, mid, res), 1);
    EXPECT_EQ(low, lowest);
    EXPECT_GT(high, 30000);
    EXPECT_EQ(res, 5400);

    // The preview: 512 × 512 grey bitmap.
    EXPECT_EQ(fs::file_size(App() / "m.bmp"), 1078u + 512u * 512u);
}

TEST_F(GravaTest, PowerComesFromEitherPathAndItsLossDropsTheArming) {
    ASSERT_EQ(grava_.GrabReset(CameraIni()), 1);
    // Camera power needs the bits 2 and 4 of the port byte; 1 holds neither.
    platform::LptWrite(1);  // the collimator pulse is not camera power
    EXPECT_FALSE(grava_.Powered());
    platform::LptWrite(0);
    EXPECT_EQ(grava_.GrabSetPower(1), 1);
    EXPECT_TRUE(grava_.Powered());
    ASSERT_EQ(grava_.GrabStartInput(), 1);
    EXPECT_EQ(grava_.GrabGetCameraState(), Grava::kStateArmed);
    grava_.GrabSetPower(0);
    clock_.AdvanceMs(5000);
    // -1 rather than 0 or 3 shows that the arming itself is gone, not merely that its frame is
    // late.
    EXPECT_EQ(grava_.GrabIsCaptured(), -1);

    // A reset switches the library's power off.
    grava_.GrabSetPower(1);
    ASSERT_EQ(grava_.GrabReset(CameraIni()), 1);
    EXPECT_FALSE(grava_.Powered());
    EXPECT_EQ(grava_.GrabGetCameraState(), Grava::kStateIdle);
}

TEST_F(GravaTest, ResetAndInitialisationFaults) {
    std::array<std::uint8_t, 128> text{};
    // The buffer is captured by reference, so each call reads what the latest InitResult left
    // there.
    auto Text = [&] { return std::string(reinterpret_cast<const char*>(text.data())); };

    EXPECT_EQ(grava_.InitResult(text), 0);  // never reset
    EXPECT_FALSE(Text().empty());

    EXPECT_EQ(grava_.GrabReset((App() / "missing.ini").string()), 0);
    EXPECT_NE(ErrText().find("missing.ini"), std::string::npos);

    EXPECT_EQ(grava_.GrabReset(CameraIni("[Faults]\r\nResetFails=1\r\n")), 0);
    EXPECT_EQ(ErrText(), "Can't reset the frame grabber");
    EXPECT_EQ(grava_.InitResult(text), 0);

    // The reset itself succeeds and the fault shows in InitResult. AlwaysPowered rules out missing
    // power as the cause when the arming below is refused.
    ASSERT_EQ(grava_.GrabReset(CameraIni("AlwaysPowered=1\r\n[Faults]\r\nInitError=xan't find camera\r\n")),
              1);
    EXPECT_EQ(grava_.InitResult(text), 0);
    EXPECT_EQ(Text(), "xan't find camera");
    EXPECT_EQ(grava_.GrabStartInput(), 0);

    // A reason longer than the buffer is cut and still ends with its zero.
    std::array<std::uint8_t, 8> small{};
    // Eight bytes hold seven characters and the zero.
    grava_.InitResult(small);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(small.data())), "xan't f");
}

TEST_F(GravaTest, ArmingAndFrameFaults) {
    // With no delay a frame is due at once, so the answers depend on the faults alone. Two re-arm
    // requests use up two armings, and the third delivers the frame.
    Armed("FrameDelayMs=0\r\n[Faults]\r\nArmFailures=0\r\nRearmRequests=2\r\n");
    EXPECT_EQ(grava_.GrabIsCaptured(), 1);  // re-arm asked: the arming is gone
    EXPECT_EQ(grava_.GrabIsCaptured(), -1);
    ASSERT_EQ(grava_.GrabStartInput(), 1);
    EXPECT_EQ(grava_.GrabIsCaptured(), 1);
    ASSERT_EQ(grava_.GrabStartInput(), 1);
    EXPECT_EQ(grava_.GrabIsCaptured(), 3);

    // The count is used up by the attempts: the first arming fails and the one after it works,
    // without a new reset.
    grava_.Settings().armFailures = 1;
    EXPECT_EQ(grava_.GrabStartInput(), 0);
    EXPECT_EQ(ErrText(), "Camera does not answer the arming");
    EXPECT_EQ(grava_.GrabStartInput(), 1);

    // Armed after a new arming, no frame yet: the save has nothing to store.
    EXPECT_EQ(Save(0), 0);
    EXPECT_EQ(ErrText(), "No frame was grabbed");
    EXPECT_FALSE(fs::exists(App() / "img.ixo"));

    grava_.Settings().noFrame = true;
    clock_.AdvanceMs(120000);
    // Two minutes on, the answer is still 0: a frame that never comes looks like waiting, so a
    // caller needs a time limit of its own.
    EXPECT_EQ(grava_.GrabIsCaptured(), 0);

    // A negative count doesn't run out, hence the two attempts.
    grava_.Settings().armFailures = -1;
    EXPECT_EQ(grava_.GrabStartInput(), 0);
    EXPECT_EQ(grava_.GrabStartInput(), 0);
}

TEST_F(GravaTest, DemonstrationFrameIsTakenFromChudo) {
    ASSERT_EQ(grava_.GrabReset(CameraIni()), 1);
    std::vector<std::uint16_t> demo(std::size_t(2048) * 2048);
    // The values run from 1000 to 1006 over and over. 2048 is not a multiple of 7, so each row
    // starts at another value and a turned image couldn't equal the original.
    for (std::size_t i = 0; i < demo.size(); ++i) demo[i] = std::uint16_t(1000 + i % 7);
    ixo::Error err;
    ASSERT_TRUE(ixo::WriteIxoFile(App() / "chudo.ixo", ixo::NewHeader(), demo, false, err));

    // kMaskAllOff overrides the quarter turn, so the image and the raw file hold the same pixels.
    ASSERT_EQ(Save(kMaskAllOff | kMaskRotate90), 1) << ErrText();  // never armed
    EXPECT_EQ(Read(App() / "img.ixo").pixels, demo);
    EXPECT_EQ(Read(App() / "Pure.ixo").pixels, demo);

    testkit::WriteBytes(App() / "chudo.ixo", "not an image");
    // An unreadable demonstration file fails the save, and the error names that file instead of
    // saying that no frame was grabbed.
    EXPECT_EQ(Save(0), 0);
    EXPECT_NE(ErrText().find("chudo.ixo"), std::string::npos);
}

TEST_F(GravaTest, FilterParametersAreCheckedBeforeTheyAreKept) {
    ASSERT_EQ(grava_.GrabReset(CameraIni()), 1);
    // The table has room for 211 pairs, so 211 points are refused for the limit of 210 and not for
    // a short table.
    std::vector<float> points(2 * 211, 0.5f);
    struct Case {
        std::int32_t type, count;
        std::int32_t result;
    };
    for (const Case& c : {Case{1, 3, 1}, Case{0, 210, 1}, Case{4, 1, 1}, Case{1, 211, 0}, Case{1, 0, 0},
                          Case{5, 3, 0}, Case{-1, 3, 0}})
        EXPECT_EQ(grava_.IxoSetFouriePrm(c.type, c.count, points), c.result) << c.type << " " << c.count;
    // The last accepted case was type 4 with one point; the four refused after it left it in
    // place.
    EXPECT_EQ(grava_.LastFourier()->count, 1);
    // Three points need six numbers, and the span ends after five.
    EXPECT_EQ(grava_.IxoSetFouriePrm(1, 3, std::span<const float>(points.data(), 5)), 0);  // short table

    EXPECT_EQ(grava_.IxoSetAabPrm(10, 10, 32, 32, 1.0f, 0.1f), 1);
    EXPECT_EQ(grava_.IxoSetAabPrm(10, 10, 0, 32, 1.0f, 0.1f), 0);
    // 2040 + 32 = 2072 reaches past the 2048 columns of the frame.
    EXPECT_EQ(grava_.IxoSetAabPrm(2040, 10, 32, 32, 1.0f, 0.1f), 0);
    EXPECT_EQ(grava_.LastAab()->width, 32);

    EXPECT_EQ(grava_.IxoSetDistPrm(100), 1);
    EXPECT_EQ(grava_.IxoSetDistPrm(101), 0);
    EXPECT_EQ(grava_.DistortionCode(), 100);
}

TEST_F(GravaTest, PostGrabFiltersNeedTheirParameters) {
    Armed("FrameDelayMs=0\r\n");
    ASSERT_EQ(grava_.GrabIsCaptured(), 3);
    ASSERT_EQ(Save(0), 1);
    const std::string image = (App() / "img.ixo").string(), preview = (App() / "m.bmp").string();

    EXPECT_EQ(grava_.IxoPostGrabProc(image, preview, 4, 0), 1);
    // The code 4 + 6 * 256 names filter 4 in its lowest byte and filter 6 in the next. Neither has
    // parameters yet, so it takes both calls below before the same code is accepted.
    EXPECT_EQ(grava_.IxoPostGrabProc(image, preview, 4, 4 + 6 * 256), 0);
    const std::vector<float> points{0.0f, 1.0f};
    ASSERT_EQ(grava_.IxoSetFouriePrm(1, 1, points), 1);
    EXPECT_EQ(grava_.IxoPostGrabProc(image, preview, 4, 4 + 6 * 256), 0);  // AAB still missing
    ASSERT_EQ(grava_.IxoSetAabPrm(10, 10, 32, 32, 1.0f, 0.1f), 1);
    EXPECT_EQ(grava_.IxoPostGrabProc(image, preview, 4, 4 + 6 * 256), 1);
    std::int32_t code = 0;
    EXPECT_EQ(platform::IxoGetDword(image, "Grabber", "PostGrab", code), 1);
    EXPECT_EQ(code, 4 + 6 * 256);

    // Filter 4 has its parameters by now, so the refusal comes from the file that isn't there.
    EXPECT_EQ(grava_.IxoPostGrabProc((App() / "none.ixo").string(), preview, 4, 4), 0);
}

TEST_F(GravaTest, DarkFrameSeriesNeedPowerAndEndWithTheirLastFrame) {
    ASSERT_EQ(grava_.GrabReset(CameraIni()), 1);
    // Zero means that the series runs, so both calls answer non-zero without power: the start is
    // refused and there is no series to continue.
    EXPECT_NE(grava_.IxoMakeFonStart(3), 0);
    EXPECT_NE(grava_.IxoMakeFonNext(), 0);

    platform::LptWrite(6);
    // Set before the start, so the frames are counted under binning 2.
    grava_.GrabSetBinning(2);
    ASSERT_EQ(grava_.IxoMakeFonStart(3), 0);
    EXPECT_EQ(grava_.IxoMakeFonNext(), 0);
    EXPECT_EQ(grava_.IxoMakeFonNext(), 0);
    EXPECT_NE(grava_.IxoMakeFonNext(), 0);
    // The third call already ended the series. This fourth one takes no frame, and the count below
    // stays at 3.
    EXPECT_NE(grava_.IxoMakeFonNext(), 0);
    EXPECT_EQ(grava_.DarkFramesTaken(2), 3);
    EXPECT_EQ(grava_.DarkFramesTaken(1), 0);
}

TEST_F(GravaTest, CollimatorOnTheDacOutputs) {
    EXPECT_EQ(grava_.GrabSetDAC(10, 20), 0);  // not reset
    ASSERT_EQ(grava_.GrabReset(CameraIni()), 1);
    EXPECT_EQ(grava_.GrabSetDAC(10, 20), 1);
    EXPECT_EQ(grava_.LastDac(), std::make_pair(10, 20));
    // A silent output fails the call even though the same call worked just before.
    grava_.Settings().dacSilent = true;
    EXPECT_EQ(grava_.GrabSetDAC(1, 2), 0);
}
