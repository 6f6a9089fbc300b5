/*
 * Checks how the capture settings come together from the main settings file and an organ program
 * file chosen by exam and projection. Each test writes one or both files, runs the read and
 * compares the returned values, the acquisition state and the keys written back. Since reading
 * also writes defaults, the files are part of the expected result, and tests that loop over cases
 * rewrite them in each round.
 */
#include "workstation/acquisition/capture_preprocessing.h"

#include <gtest/gtest.h>

#include <array>

#include "acquisition_fixture.h"
#include "core/event_log.h"
#include "platform/grabber/frame_synthesis.h"

using namespace acquisition;
using namespace platform::grabber;

namespace {

// The read fills these through references. The start value -7 is one that no test expects, so an
// output that was never set shows up as a failure.
struct Values {
    std::int32_t square = -7, threshold = -7, histMode = -7, autoWindow = -7, histThreshold = -7,
                 histEmission = -7, mask = -7, filter = -7, resolution = -7;
    GrabRect field;
};

class CaptureSettings : public acquisition::testing::Station {
  protected:
    static constexpr std::int32_t kExam = 5, kProjection = 2;

    // The scope is made anew for each read, while st and the settings files persist, so a second
    // read sees what the first one wrote.
    Values Read(std::int32_t exam = kExam, std::int32_t projection = kProjection) {
        CaptureScope sc{ctx, s, *st};
        Values v;
        ReadCapturePreprocessing(sc, captions_, exam, projection, v.square, v.threshold, v.histMode,
                                 v.autoWindow, v.histThreshold, v.histEmission, v.mask, v.filter, v.field,
                                 v.resolution);
        return v;
    }
    // An empty file is enough to put an organ program in effect; its missing keys then show which
    // defaults apply.
    std::string OwnOrgan() {
        const std::string f = Organ("OrganAuto05_02.ini");
        testkit::WriteBytes(f, "");
        return f;
    }

    // Exams and projections count from 1, with entry 0 left empty: exam 5 is "Chest" and
    // projection 2 is "Lateral".
    std::array<std::string, 6> exams_{"", "Skull", "Spine", "Pelvis", "Knee", "Chest"};
    std::array<std::string, 3> projections_{"", "Frontal", "Lateral"};
    core::CaptionCatalogue captions_{exams_, 6, {}, projections_, 3};
};

}  // namespace

// No organ file exists here. The first read shows the plain defaults; the second takes values from
// the main file, where keys can carry the suffix 05_02 for the exam and projection.
TEST_F(CaptureSettings, WithoutOrganProgramTheMainDefaultsHold) {
    Values v = Read();
    EXPECT_EQ(v.square, 30);
    EXPECT_EQ(v.threshold, 500);
    EXPECT_EQ(v.histMode, 1);
    EXPECT_EQ(v.autoWindow, 0);
    EXPECT_EQ(v.histThreshold, 1000);
    EXPECT_EQ(v.histEmission, 50);
    EXPECT_EQ(v.mask, 0);
    EXPECT_EQ(v.filter, 0);
    EXPECT_EQ(v.field.left, 0);
    EXPECT_EQ(v.field.top, 0);
    EXPECT_EQ(v.field.width, 370);
    EXPECT_EQ(v.field.height, 370);
    EXPECT_EQ(v.resolution, 5400);
    EXPECT_EQ(st->CaptureResolution, 5400);
    EXPECT_EQ(Get("Preprocessing", "Rotate"), "0");  // mask keys are written back
    EXPECT_EQ(Get("Preprocessing", "SourceLeft"), "0");

    Set("TEST", "AllPreprocOff", "1");
    Set("Preprocessing", "Rotate", "1");
    Set("Preprocessing", "Rotate90", "2");
    Set("Preprocessing", "FlipHor", "-1");
    Set("Preprocessing", "CalcHistMode05_02", "2");
    Set("Preprocessing", "HistEmission05_02", "-99");  // its missing value: the 0-key is read
    Set("Preprocessing", "HistEmission0", "33");
    Set("Preprocessing", "OffShad0", "1");
    v = Read();
    // Rotate90 = 2 sets its bit like a 1 would, and FlipHor = -1 sets none: the bits follow
    // whether the value is above 0, and the value is not added in.
    EXPECT_EQ(v.mask, kMaskAllOff | kMaskRotate | kMaskRotate90 | kMaskOffShad);
    // CalcHistMode 2 is not passed on as it stands: it comes out as histogram mode 1 together with
    // automatic window 9, which is also kept in the state.
    EXPECT_EQ(v.histMode, 1);
    EXPECT_EQ(v.autoWindow, 9);
    EXPECT_EQ(st->AutoWindowMode, 9);
    EXPECT_EQ(v.histEmission, 33);
}

// An organ program that merely exists already changes the defaults: square 45 instead of 30,
// histogram mode 0 instead of 1, emission 20 instead of 50.
TEST_F(CaptureSettings, OrganProgramWithoutKeysGetsItsDefaultsWritten) {
    const std::string organ = OwnOrgan();
    const Values v = Read();
    EXPECT_EQ(v.square, 45);
    EXPECT_EQ(v.histMode, 0);
    EXPECT_EQ(v.histEmission, 20);
    EXPECT_EQ(v.filter, 0);
    EXPECT_EQ(v.threshold, 500);
    const std::pair<const char*, const char*> written[] = {
        {"TreshDeArt", "100"}, {"CalcHistMode", "0"}, {"HistTreshold", "1000"}, {"HistEmission", "20"},
        {"Square", "45"},      {"OffShad", "0"},      {"ModeFilt", "00"},       {"ChangeFild", "0"}};
    for (const auto& [key, value] : written) EXPECT_EQ(GetIn(organ, "Preprocessing", key), value) << key;
    // These keys must stay absent after the read, unlike the ones above, which are filled in with
    // their defaults.
    for (const char* key : {"TypeDistortion", "OffDistortion", "Resolution"})
        EXPECT_EQ(GetIn(organ, "Preprocessing", key), "<missing>") << key;
    EXPECT_EQ(GetIn(organ, "MAIN", "OrganName"), "Chest");
    EXPECT_EQ(GetIn(organ, "MAIN", "ProjectionName"), "Lateral");
}

// Follows the choice of file for exam 5, projection 2 while its own file is missing:
// OrganAutoOther.ini serves first, then projection 1's file once that exists.
TEST_F(CaptureSettings, NamesAreWrittenOnlyIntoThePairsOrProjectionOnesFile) {
    const std::string first = Organ("OrganAuto05_01.ini"), other = Organ("OrganAutoOther.ini");
    testkit::WriteBytes(other, "");
    Read();
    EXPECT_EQ(GetIn(other, "MAIN", "OrganName"), "<missing>");
    EXPECT_EQ(GetIn(other, "Preprocessing", "Square"), "45");  // still the organ program in effect

    testkit::WriteBytes(first, "");
    Read();
    EXPECT_EQ(GetIn(first, "MAIN", "OrganName"), "Chest");
    // The file belongs to projection 1 but was read for projection 2, so only the organ name,
    // which holds for both, is written.
    EXPECT_EQ(GetIn(first, "MAIN", "ProjectionName"), "<missing>");

    // Projection 4 takes projection 1's file here, never projection 3's.
    testkit::WriteBytes(Organ("OrganAuto05_03.ini"), "[Preprocessing]\r\nSquare=77\r\n");
    // 45 is the default from projection 1's file; 77 would mean that projection 3's file had been
    // read.
    EXPECT_EQ(Read(5, 4).square, 45);
}

TEST_F(CaptureSettings, OrganKeysDecideModesAndMaskBits) {
    struct Case {
        const char* organ;
        const char* mainMakeDistortion;
        std::int32_t histMode, autoWindow, maskBits;
    };
    // A CalcHistMode of 2 is translated, while -3 passes through unchanged. TypeDistortion 1
    // selects the first correction, 2 and 5 the second, and OffDistortion = 1 cancels it. With -1
    // the main file's MakeDistortion decides, so its 1 sets the first bit; with no organ key, a
    // negative -4 there sets nothing.
    const Case cases[] = {
        {"CalcHistMode=2\r\n", nullptr, 1, 9, 0},
        {"CalcHistMode=-3\r\n", nullptr, -3, 0, 0},
        {"TypeDistortion=1\r\n", nullptr, 0, 0, kMaskDistortion1},
        {"TypeDistortion=2\r\n", nullptr, 0, 0, kMaskDistortion2},
        {"TypeDistortion=5\r\n", nullptr, 0, 0, kMaskDistortion2},
        {"TypeDistortion=2\r\nOffDistortion=1\r\n", nullptr, 0, 0, 0},
        {"TypeDistortion=-1\r\n", "1", 0, 0, kMaskDistortion1},
        {"", "-4", 0, 0, 0},
        {"OffShad=3\r\n", nullptr, 0, 0, kMaskOffShad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.organ);
        // Replacing the whole file removes the defaults that the previous round's read wrote into
        // it.
        testkit::WriteBytes(Organ("OrganAuto05_02.ini"), std::string("[Preprocessing]\r\n") + c.organ);
        // The main file lives through all rounds, so the key is set every time, or the "1" of one
        // case would leak into the next.
        Set("Preprocessing", "MakeDistortion", c.mainMakeDistortion ? c.mainMakeDistortion : "0");
        const Values v = Read();
        EXPECT_EQ(v.histMode, c.histMode);
        EXPECT_EQ(v.autoWindow, c.autoWindow);
        EXPECT_EQ(v.mask, c.maskBits);
    }
}

TEST_F(CaptureSettings, ChangedFieldScalesTheResolution) {
    struct Case {
        const char* resolution;  // organ Resolution, nullptr: missing
        std::int32_t expected;
    };
    // The field is 185 wide against the station's 370, so 5400 × 370 / 185 = 10800. An organ
    // Resolution of 6000 replaces this result, but 5000 does not.
    for (const Case& c : {Case{nullptr, 10800}, Case{"6000", 6000}, Case{"5000", 10800}}) {
        SCOPED_TRACE(c.resolution ? c.resolution : "none");
        std::string text =
            "[Preprocessing]\r\nChangeFild=1\r\nSourceLeftFild=20\r\nSourceWidthFild=185\r\nSourceHeightFild="
            "150\r\n";
        if (c.resolution) text += std::string("Resolution=") + c.resolution + "\r\n";
        testkit::WriteBytes(Organ("OrganAuto05_02.ini"), text);
        Set("Preprocessing", "SourceLeft", "5");
        const Values v = Read();
        EXPECT_EQ(v.resolution, c.expected);
        EXPECT_EQ(st->CaptureResolution, c.expected);
        // The organ's offset is added to the station's own: 5 + 20 = 25.
        EXPECT_EQ(v.field.left, 25);
        EXPECT_EQ(v.field.width, 185);
        EXPECT_EQ(v.field.height, 150);
    }
}

// A width of 0 or a negative height gives nothing to scale by, so the station's 5400 is returned
// and the error log names the function.
TEST_F(CaptureSettings, FieldWithoutSizeKeepsTheStationResolution) {
    testkit::WriteBytes(Organ("OrganAuto05_02.ini"),
                        "[Preprocessing]\r\nChangeFild=1\r\nSourceWidthFild=0\r\nSourceHeightFild=-3\r\n");
    CaptureScope sc{ctx, s, *st};
    EXPECT_EQ(FieldResolution(sc, kExam, kProjection), 5400);
    EXPECT_NE(testkit::ReadBytes(App() / "Error" / std::string(core::kErrorLog)).find("FieldResolution"),
              std::string::npos);
}

// 1999 and 320001 are just too small and too large, and "x" is no number. Each is replaced by 5400
// in the file as well as in the result; the lowest accepted value, 2000, is kept.
TEST_F(CaptureSettings, StationResolutionOutOfRangeIsReplaced) {
    for (const char* bad : {"1999", "320001", "x"}) {
        Set("Measurement", "ResolutionPicselPer1000mm", bad);
        EXPECT_EQ(Read().resolution, 5400) << bad;
        EXPECT_EQ(Get("Measurement", "ResolutionPicselPer1000mm"), "5400");
    }
    Set("Measurement", "ResolutionPicselPer1000mm", "2000");
    EXPECT_EQ(Read().resolution, 2000);
}

// Without an organ program both functions return their defaults, 1 and 4. With an empty one, only
// ReadFrequency is written back.
TEST_F(CaptureSettings, BinningAndReadFrequencyAreLimited) {
    EXPECT_EQ(OrganBinning(ctx, kExam, kProjection), 1);
    EXPECT_EQ(OrganReadFrequency(ctx, kExam, kProjection), 4);
    const std::string organ = OwnOrgan();
    EXPECT_EQ(OrganReadFrequency(ctx, kExam, kProjection), 4);
    EXPECT_EQ(GetIn(organ, "Preprocessing", "ReadFrequency"), "4");
    EXPECT_EQ(GetIn(organ, "Preprocessing", "Binning"), "<missing>");

    // The results are 1, 2, 4 or 8: 3 goes up to 4, 5 goes down to 4, and values outside the range
    // take the nearer end.
    const std::pair<const char*, std::int32_t> frequencies[] = {{"5", 4}, {"9", 8}, {"0", 1}, {"2", 2},
                                                                {"3", 4}, {"8", 8}, {"1", 1}};
    for (const auto& [value, expected] : frequencies) {
        SetIn(organ, "Preprocessing", "ReadFrequency", value);
        EXPECT_EQ(OrganReadFrequency(ctx, kExam, kProjection), expected) << value;
    }
    // Binning is limited to 1 … 4, and a 3 within that range stays as it is.
    const std::pair<const char*, std::int32_t> binnings[] = {{"0", 1}, {"3", 3}, {"7", 4}};
    for (const auto& [value, expected] : binnings) {
        SetIn(organ, "Preprocessing", "Binning", value);
        EXPECT_EQ(OrganBinning(ctx, kExam, kProjection), expected) << value;
    }
}
