/*
 * Checks the readers that supply exposure, collimator and picture defaults for an organ and
 * projection, each against ini files written by the test. A reader looks in the organ program
 * first; without one it goes to the generator, collimator or main settings, where a key for the
 * pair comes before a shared one and a built-in default comes last. Many reads also write the
 * default back, so the tests check both the returned value and the file afterwards. Several
 * values, such as -1 for mAs or 39 for kV, stand for a missing entry and must not be left behind
 * in a file. The order of steps inside a test matters, because one read can store what the next
 * one finds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "catalogue_station.h"
#include "platform/ixofile/ixo_format.h"
#include "workstation/exposure/organ_program_params.h"

namespace exposure_test {
namespace {

using namespace exposure;

class OrganParamsTest : public Station {
  protected:
    // Organ 7 and projection 2, each with two digits. Nearly all reads below ask for this pair.
    fs::path Own() const { return Organ("OrganAuto07_02.ini"); }
};

// Readers over an organ program: the value found, the default for a missing, non-numeric or
// too large value (the saving reads then leave the default in the file), and the clamp.
TEST_F(OrganParamsTest, OrganKeysFallBackToDefaultsAndAreWrittenBack) {
    struct Case {
        const char* section;
        const char* key;
        const char* stored;  // nullptr: key missing
        std::function<std::int32_t(OrganParamsTest&)> read;
        std::int32_t expected;
        // A default taken for a missing or unreadable value is saved, but a clamped value is not:
        // 300 is returned as 255 while the file keeps 300.
        const char* afterwards;  // the key in the file after the read
    };
    auto gamma = [](OrganParamsTest& t) { return OrganGammaDefault(t.ctx, 7, 2); };
    auto button = [](OrganParamsTest& t) { return OrganButtonCode(t.ctx, 7, 2); };
    auto defaultMas = [](OrganParamsTest& t) { return OrganDefaultMas(t.ctx, 7, 2); };
    // The last argument is the build: 0 normal, 1 small, 2 large. Build 1 makes this read use
    // time_ideal_small.
    auto idealTime = [](OrganParamsTest& t) { return OrganIdealTime(t.ctx, 7, 2, 1); };
    auto freq = [](OrganParamsTest& t) { return OrganFreqDistortion(t.ctx, 7, 2); };
    auto kv = [](OrganParamsTest& t) { return OrganKv(t.ctx, t.settings, 7, 2, 0); };
    const std::vector<Case> cases = {
        {"View", "GammaDefault", "80", gamma, 80, "80"},
        {"View", "GammaDefault", nullptr, gamma, 100, "100"},
        {"View", "GammaDefault", "abc", gamma, 100, "100"},
        {"View", "GammaDefault", "2147483640", gamma, 100, "100"},
        {"View", "GammaDefault", " 007 ", gamma, 7, "7"},
        {"Generator", "OrganButton", "300", button, 255, "300"},
        {"Generator", "OrganButton", "-5", button, 0, "-5"},
        {"Generator", "mAs", "6000", defaultMas, 5000, "6000"},
        {"Generator", "mAs", nullptr, defaultMas, 10, "10"},
        {"Generator", "time_ideal_small", nullptr, idealTime, 1000, "<missing>"},  // sentinel not written
        {"Generator", "time_ideal_small", "99999", idealTime, 1000, "99999"},      // stored sentinel: missing
        {"Generator", "time_ideal_small", "5", idealTime, 10, "5"},
        {"Preprocessing", "FreqDistortion", "0", freq, 1, "0"},
        {"Preprocessing", "FreqDistortion", "150", freq, 100, "150"},
        {"Preprocessing", "FreqDistortion", nullptr, freq, 100, "<missing>"},  // a plain read
        {"Generator", "kV", "200", kv, 150, "200"},
        {"Generator", "kV", "x", kv, 40, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.stored ? c.stored : "<missing>"));
        // The file must exist, even with an unrelated section only, for the organ program to be in
        // effect. Rewriting it also removes what the case before has saved.
        Write(Own(), "[Other]\nx=1\n");
        if (c.stored) Set(Own(), c.section, c.key, c.stored);
        EXPECT_EQ(c.read(*this), c.expected);
        // Reading the file again shows cleaning as well: the stored 007 with its spaces comes back
        // as plain 7.
        EXPECT_EQ(Key(Own(), c.section, c.key), c.afterwards);
    }
    EXPECT_FALSE(fs::exists(MainIni()));  // nothing of these reads goes to the main settings
}

TEST_F(OrganParamsTest, ViewReadersWithoutProgramUseMainPreprocessingAndNeverWrite) {
    Write(MainIni(),
          "[Preprocessing]\nGammaDefault07_02=-1\nGammaDefault0=70\nNegativDefault07_02=1\nHFDefault0=3\n"
          "RotateDefault07_02=-1\nApert07_02=4\nKoefS0=90\nFreqDistortion=250\n");
    // Comparing the whole text catches any saved default, whatever key it went to.
    const std::string before = Text(MainIni());
    // The pair's own key is asked first and the key ending in 0 second, so 70 comes from
    // GammaDefault0.
    EXPECT_EQ(OrganGammaDefault(ctx, 7, 2), 70);  // -1 stored stands for missing
    EXPECT_TRUE(OrganNegativeDefault(ctx, 7, 2));
    EXPECT_EQ(OrganHfDefault(ctx, 7, 2), 3);
    EXPECT_EQ(OrganRotateDefault(ctx, 7, 2), 0);
    EXPECT_EQ(OrganZoomMode(ctx, 7, 2), 0);
    EXPECT_EQ(OrganFreqDistortion(ctx, 7, 2), 100);
    // sh starts at 9 so that the expected 0 proves it was written.
    std::int32_t a = 0, s = 0, hf = 0, sh = 9;
    OrganConvolutionParams(ctx, 7, 2, a, s, hf, sh);
    // 4 comes from the pair's Apert07_02 and 90 from the shared KoefS0: each value falls back on
    // its own.
    EXPECT_EQ(std::vector<std::int32_t>({a, s, hf, sh}), std::vector<std::int32_t>({4, 90, 100, 0}));
    EXPECT_EQ(Text(MainIni()), before);
}

TEST_F(OrganParamsTest, KvOfSmallBuildWithAndWithoutAutomaticOffsets) {
    Write(Own(), "[Generator]\nkV=70\n");
    Write(MainIni(), "[Generator]\nkVsmall_large_auto=0\n");
    // With the offsets switched off a small patient gets the normal 70, and no kV_small is created
    // that would later hide a changed kV.
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 1), 70);
    EXPECT_EQ(Key(Own(), "Generator", "kV_small"), "<missing>");

    Set(MainIni(), "Generator", "kVsmall_large_auto", "1");
    // 70 with the default offset of -10 gives 60. The result is saved in the organ program and the
    // offset in the main settings, where it can be adjusted.
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 1), 60);
    EXPECT_EQ(Key(Own(), "Generator", "kV_small"), "60");
    EXPECT_EQ(Key(MainIni(), "Generator", "kVsmall_auto"), "-10");
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 2), 80);
    EXPECT_EQ(Key(Own(), "Generator", "kV_large"), "80");

    Set(Own(), "Generator", "kV", "145");
    Set(Own(), "Generator", "kV_large", "39");  // a stored sentinel counts as missing
    // 145 + 10 = 155 is limited to 150, and here the limited value is the one saved, unlike a
    // clamp on a value already stored.
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 2), 150);
    EXPECT_EQ(Key(Own(), "Generator", "kV_large"), "150");
}

TEST_F(OrganParamsTest, KvWithoutProgramWritesOnlyRealDefaults) {
    Write(GenIni(), "[OrganAutomatic]\n");
    // The search runs from kV07_02 to kVOther to kVXray. Only the last step saves its default,
    // because a 40 stored under the first two would block the steps behind them.
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 0), 40);
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "kV07_02"), "<missing>");
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "kVOther"), "<missing>");
    EXPECT_EQ(Key(MainIni(), "ExamParamDefault", "kVXray"), "40");

    Set(GenIni(), "OrganAutomatic", "kV07_02", "0");  // stored "not set"
    Set(GenIni(), "OrganAutomatic", "kVOther", "66");
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 0), 66);
    Set(GenIni(), "OrganAutomatic", "kV07_02", " 81 ");
    // The pair's key now wins over the 66 in kVOther, and its text is saved again without the
    // spaces.
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 0), 81);
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "kV07_02"), "81");

    // With generator control off there is no generator ini: nothing read, nothing written.
    settings.GeneratorIniPath.clear();
    Set(MainIni(), "ExamParamDefault", "kVXray", "55");
    EXPECT_EQ(OrganKv(ctx, settings, 7, 2, 0), 55);
}

TEST_F(OrganParamsTest, MasIndexLeavesNoSentinelBehind) {
    ExposureTables t;
    t.MasStepCount = 3;
    t.MasStepTable[0] = 10;
    t.MasStepTable[1] = 20;
    t.MasStepTable[2] = 40;

    Write(Own(), "[Generator]\nmAs=22\n");
    // The nearest step counts: 22 lies closest to 20, which is index 1. With automatic offsets off
    // the normal mAs serves the large build too.
    EXPECT_EQ(OrganMasIndex(ctx, settings, t, 7, 2, 2), 1);
    EXPECT_EQ(Key(Own(), "Generator", "mAs_large"), "<missing>");
    EXPECT_EQ(Key(MainIni(), "Generator", "mAssmall_large_auto"), "0");

    Set(MainIni(), "Generator", "mAssmall_large_auto", "1");
    EXPECT_EQ(OrganMasIndex(ctx, settings, t, 7, 2, 2), 2);  // 22 + 50 = 72, nearest 40
    EXPECT_EQ(Key(Own(), "Generator", "mAs_large"), "72");
    // This depends on the read before it, which stored mAs_large=72; the ideal mAs is a quarter of
    // that.
    EXPECT_EQ(OrganIdealMas(ctx, 7, 2, 2), 18);  // base 72 / 4
    EXPECT_EQ(Key(Own(), "Generator", "mAs_ideal_large"), "18");

    // Without an organ program the generator ini's index comes back unclamped.
    fs::remove(Own());
    EXPECT_EQ(OrganMasIndex(ctx, settings, t, 7, 2, 0), 0);
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "mAsInd07_02"), "<missing>");
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "mAsIndOther"), "0");
    Set(GenIni(), "OrganAutomatic", "mAsInd07_02", "40");
    // 40 is returned although the table has three steps, so this result needs a range check before
    // it is used as a subscript.
    EXPECT_EQ(OrganMasIndex(ctx, settings, t, 7, 2, 0), 40);
}

TEST_F(OrganParamsTest, IdealMasTreatsAStoredMinusOneAsMissing) {
    Write(Own(), "[Generator]\nmAs=100\nmAs_large=-1\n");
    // With -1 counted as missing, the base is the normal mAs: 100 / 4 = 25. Taken as a number it
    // would have spoilt the quotient.
    EXPECT_EQ(OrganIdealMas(ctx, 7, 2, 2), 25);
    EXPECT_EQ(Key(Own(), "Generator", "mAs_ideal_large"), "25");
    Write(Own(), "[Generator]\nmAs=30\n");
    EXPECT_EQ(OrganIdealMas(ctx, 7, 2, 0), 10);  // 7.5 → 8, clamped to 10
    // The file gets the rounded 8 from before the clamp, while the caller gets 10.
    EXPECT_EQ(Key(Own(), "Generator", "mAs_ideal"), "8");
    EXPECT_EQ(Key(Own(), "Generator", "mAs_small"), "<missing>");
    fs::remove(Own());
    EXPECT_EQ(OrganIdealMas(ctx, 7, 2, 0), 10);
}

// The letters count as a set, so their order does not matter, but each may occur once and only as
// a capital. Surrounding spaces are dropped, inner ones are not. Everything else gives -2, the
// same as N.
TEST_F(OrganParamsTest, AecFieldCodes) {
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {"N", -2},  {"L", 0},   {"C", 1},     {"R", 2},   {"LC", 3},   {"CL", 3},  {"LR", 4},
        {"RL", 4},  {"CR", 5},  {"RC", 5},    {"LCR", 6}, {"RLC", 6},  {"CRL", 6}, {" C ", 1},
        {"lc", -2}, {"LL", -2}, {"LCRL", -2}, {"X", -2},  {"L C", -2},
    };
    for (auto [text, code] : cases) {
        SCOPED_TRACE(text);
        Write(Own(), std::string("[Generator]\nAEC=") + text + "\n");
        EXPECT_EQ(OrganAecField(ctx, settings, 7, 2), code);
    }
    Write(Own(), "[Generator]\n");
    EXPECT_EQ(OrganAecField(ctx, settings, 7, 2), -2);
    // A missing key is saved as N, so the file states the choice that was in effect.
    EXPECT_EQ(Key(Own(), "Generator", "AEC"), "N");

    fs::remove(Own());
    EXPECT_EQ(OrganAecField(ctx, settings, 7, 2), 0);
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "FieldInd07_02"), "<missing>");
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "FieldIndOther"), "0");
    Set(GenIni(), "OrganAutomatic", "FieldInd07_02", "9");
    // An index from the generator ini is passed on as it stands, even one above the codes 0 to 6
    // that the letters can give.
    EXPECT_EQ(OrganAecField(ctx, settings, 7, 2), 9);
}

TEST_F(OrganParamsTest, FocusStandTechniqueAndDensity) {
    Write(Own(), "[Generator]\nFocus= s \nOSTechnik= WWR \nDensity_small=-2\n");
    // Focus is trimmed and read without regard to case; 1 is the small focus, and an unknown
    // letter gives 0.
    EXPECT_EQ(OrganFocus(ctx, settings, 7, 2), 1);
    EXPECT_EQ(OrganStandTechnique(ctx, settings, 7, 2), "WWR");
    EXPECT_EQ(OrganDensity(ctx, settings, 7, 2, 1), -2);
    EXPECT_EQ(OrganDensity(ctx, settings, 7, 2, 5), 0);  // other builds read the normal key
    EXPECT_EQ(Key(Own(), "Generator", "Density"), "0");
    Set(Own(), "Generator", "Focus", "X");
    EXPECT_EQ(OrganFocus(ctx, settings, 7, 2), 0);

    fs::remove(Own());
    Write(GenIni(), "[OrganAutomatic]\nFocusIndOther=5\nOSTechnikOther=BOR\n");
    // Any index other than those two is not passed through: the stored 5 comes back as 1.
    EXPECT_EQ(OrganFocus(ctx, settings, 7, 2), 1);
    EXPECT_EQ(OrganStandTechnique(ctx, settings, 7, 2), "BOR");
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "OSTechnik07_02"), "<missing>");
    EXPECT_EQ(Key(GenIni(), "OrganAutomatic", "FocusInd07_02"), "<missing>");
    Write(GenIni(), "[OrganAutomatic]\n");
    // With both generator keys missing, the default goes to the main settings only, so the pair
    // stays free to follow a later shared entry.
    EXPECT_EQ(OrganStandTechnique(ctx, settings, 7, 2), "WOR");
    EXPECT_EQ(Key(MainIni(), "ExamParamDefault", "WALLorTABLE"), "WOR");
}

TEST_F(OrganParamsTest, DoseFactorByAgeGroupAndBuild) {
    Write(Own(),
          "[Generator]\nDoseKoeff_m10_00=1\nDoseKoeff_m10_03=3\nDoseKoeff_m10_08=8\nDoseKoeff_m10_13=13\n"
          "DoseKoeff_m10_19=19\nDoseKoeff_m10_norm=20\nDoseKoeff_m10_small=21\nDoseKoeff_m10_large=51\n");
    struct Case {
        // Age decides before build. Up to 227 months the age group's key is used, which is why
        // build 2 at 155 months still gets 13. From 228 months, 19 years, the build picks norm,
        // small or large.
        std::int32_t build, months, expected;
    };
    for (Case c : std::vector<Case>{{0, -3, 1},
                                    {0, 5, 1},
                                    {0, 6, 3},
                                    {0, 95, 8},
                                    {2, 155, 13},
                                    {0, 227, 19},
                                    {0, 228, 20},
                                    {1, 400, 21},
                                    {2, 400, -1},  // 51 is out of range
                                    {3, 400, -1}}) {
        SCOPED_TRACE(std::to_string(c.build) + "/" + std::to_string(c.months));
        EXPECT_EQ(OrganDoseFactor(ctx, 7, 2, c.build, c.months), c.expected);
    }
    Set(Own(), "Generator", "DoseKoeff_m10_norm", "0");
    // 0 is out of range as well; -1 tells the caller that there is no usable coefficient.
    EXPECT_EQ(OrganDoseFactor(ctx, 7, 2, 0, 300), -1);

    // The shared organ program holds no dose coefficients of a pair.
    fs::rename(Own(), Organ("OrganAutoOther.ini"));
    EXPECT_EQ(OrganDoseFactor(ctx, 7, 2, 1, 400), -1);
    Write(Organ("OrganAuto07_03.ini"), "[Generator]\nDoseKoeff_m10_small=4\n");
    // Projection 4 has no program, so the one for projection 3 of the same organ serves it, while
    // the shared program above did not.
    EXPECT_EQ(OrganDoseFactor(ctx, 7, 4, 1, 400), 4);
}

TEST_F(OrganParamsTest, CollimatorFieldOrderAndFallbacks) {
    Write(Own(), "[Collimator]\nWidth=30\nHeigth=24\n");
    // -7 is a value no read delivers, so it shows whether the source sizes were written.
    std::int32_t first = 0, second = 0, sw = -7, sh = -7;
    EXPECT_EQ(OrganCollimatorField(ctx, settings, 7, 2, first, second, sw, sh), 1);
    // The height comes first and the width second until ChangeWidthAndHeight=1 swaps them. Missing
    // source sizes become 370 and are saved.
    EXPECT_EQ(std::vector<std::int32_t>({first, second, sw, sh}),
              std::vector<std::int32_t>({24, 30, 370, 370}));
    EXPECT_EQ(Key(Own(), "Preprocessing", "SourceWidthFild"), "370");

    Write(MainIni(), "[Collimator]\nChangeWidthAndHeight=1\n");
    OrganCollimatorField(ctx, settings, 7, 2, first, second, sw, sh);
    EXPECT_EQ(std::vector<std::int32_t>({first, second}), std::vector<std::int32_t>({30, 24}));

    fs::remove(Own());
    Write(CollIni(), "[OrganAutomatic]\nPosition1_Other=11\nPosition2_07_02=12\n");
    sw = sh = -7;
    // Result 0 means no organ program: the positions come from the collimator ini, each with its
    // own fallback, and the source sizes are left untouched.
    EXPECT_EQ(OrganCollimatorField(ctx, settings, 7, 2, first, second, sw, sh), 0);
    EXPECT_EQ(std::vector<std::int32_t>({first, second, sw, sh}),
              std::vector<std::int32_t>({11, 12, -7, -7}));
    EXPECT_EQ(Key(CollIni(), "OrganAutomatic", "Position1_07_02"), "<missing>");
}

TEST_F(OrganParamsTest, FocusFilmDistanceAndFilter) {
    struct Case {
        const char* name;
        const char* organ;  // nullptr: no organ program
        const char* main;
        // 11 counts as a child and 30 as an adult; 255 stands for an unknown age and is treated as
        // adult.
        std::int32_t age;
        // A missing distance gives 120, but a bad one gives 115 with filter 0 and a message. A bad
        // filter becomes 0 and leaves the distance alone.
        std::int32_t ffa, filter;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"organ values", "FFA=150\nFilter=2\nFilter12=5\n", "", 30, 150, 2, ""},
        {"unset organ values take the main ones", "Filter12=5\n", "FFA=110\nFilter=3\n", 40, 110, 3, ""},
        {"unknown age is adult", "Filter=2\nFilter12=5\n", "", 255, 120, 2, ""},
        {"child takes the organ child filter", "Filter=2\nFilter12=5\n", "", 11, 120, 5, ""},
        {"child without child filter", "Filter=2\n", "", 11, 120, 2, ""},
        {"filter only by age", "Filter=2\nFilter12=5\n", "FilterOnlyAge=1\nFilter12=7\n", 11, 120, 7, ""},
        {"bad distance", "FFA=300\n", "", 30, 115, 0, "Collimator FFA is bad"},
        {"bad filter", "Filter=300\n", "", 30, 120, 0, "Collimator filter is bad"},
        {"no organ program, child", nullptr, "Filter=4\n", 5, 120, 4, ""},
        {"no organ program, distance zero", nullptr, "FFA=0\n", 50, 115, 0, "Collimator FFA is bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first gives the cases without an organ program a clean start.
        fs::remove(Own());
        if (c.organ) Write(Own(), std::string("[Collimator]\n") + c.organ);
        Write(MainIni(), std::string("[Collimator]\n") + c.main);
        boxes.Clear();
        std::int32_t ffa = -1, filter = -1;
        // The result is 0 even after a bad value, so the message and the substituted values are
        // the only signs of trouble.
        EXPECT_EQ(OrganCollimatorFfaFilter(ctx, 7, 2, ffa, filter, c.age), 0);
        EXPECT_EQ(ffa, c.ffa);
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(OrganParamsTest, StandCodesAndCollimatorCalibration) {
    // Reading a default code must not create the generator ini, which the next line checks.
    EXPECT_EQ(StandCodeBwr(ctx, settings), 0);
    EXPECT_FALSE(fs::exists(GenIni()));
    Write(MainIni(), "[OS_Technique]\nCodeTABLEBUCKYRASTR(BWR)=-1\nCodeWALL(WOR)=9\n");
    Write(GenIni(), "[OrganAutomatic]\nBWR=6\n");
    // The -1 in the main settings counts as not set, so the generator ini supplies 6. A real code
    // there, such as the 9 for WOR, is taken directly.
    EXPECT_EQ(StandCodeBwr(ctx, settings), 6);
    EXPECT_EQ(StandCodeWor(ctx, settings), 9);
    EXPECT_EQ(StandCodeBor(ctx, settings), 1);
    EXPECT_EQ(StandCodeWwr(ctx, settings), 2);

    EXPECT_EQ(CollimatorSaturationPoint(ctx, settings), 63);
    EXPECT_EQ(Key(CollIni(), "Calibration", "SaturationPoint"), "63");
    Set(MainIni(), "Collimator", "SaturationPoint", "40");
    // The main settings win over the 63 that the first call has just saved in the collimator ini.
    EXPECT_EQ(CollimatorSaturationPoint(ctx, settings), 40);
    std::int32_t cm = 0, shift = 0;
    EXPECT_EQ(CollimatorDacScale(ctx, cm, shift), 2);
    EXPECT_EQ(cm, 10);
    EXPECT_EQ(Key(MainIni(), "Collimator", "sm_shift"), "2");
}

TEST_F(OrganParamsTest, WaveletLffAndCoefficients) {
    WaveletParams w;
    EXPECT_EQ(OrganWaveletParams(ctx, 7, 2, w), 0);  // no organ program
    Write(Own(), "[WaveLet]\nUseWaveLet=1\nWaveLetLevel=3\nWaveLetTrMult=0\n");
    // A multiplier of 0 switches the filter off, yet the level has already been filled in. Only
    // the result tells whether the parameters may be used.
    EXPECT_EQ(OrganWaveletParams(ctx, 7, 2, w), 0);
    EXPECT_EQ(w.level, 3);
    Write(Own(),
          "[WaveLet]\nUseWaveLet=1\nWaveLetLevel=3\nWaveLetTrMult=2\nWaveLetSquare=1\nWaveLetSquareWidth=25\n"
          "WaveLetSharp=5000\nWaveLetFreqMin=60\nWaveLetFreqMax=40\n");
    EXPECT_EQ(OrganWaveletParams(ctx, 7, 2, w), -1);
    // The width of 25 comes back as 512, a quarter of 2048, and the missing height as the full
    // 2048.
    EXPECT_EQ(std::vector<std::int32_t>({w.squareLeft, w.squareTop, w.squareWidth, w.squareHeight}),
              std::vector<std::int32_t>({0, 0, 512, 2048}));
    // Sharpness is limited to 1000, and a maximum frequency below the minimum is raised to it, so
    // the range never runs backwards.
    EXPECT_EQ(std::vector<std::int32_t>({w.sharpness, w.freqMin, w.freqMax}),
              std::vector<std::int32_t>({1000, 60, 60}));

    std::int32_t k = -1, a = -1;
    Write(Own(), "[PreprocLFF]\nUsePreprocLFF=1\n");
    EXPECT_EQ(OrganLffParams(ctx, 7, 2, k, a), 0);  // KoeffS 100 means off
    Set(Own(), "PreprocLFF", "KoeffS", "80");
    EXPECT_EQ(OrganLffParams(ctx, 7, 2, k, a), -1);
    EXPECT_EQ(std::vector<std::int32_t>({k, a}), std::vector<std::int32_t>({80, 100}));

    std::int32_t mode = 0, coef = 0;
    Write(Own(), "[Preprocessing]\nKoeffDiv=1\nKoeffMult=3\n");
    // A factor of 1 changes nothing, so the division is passed over and the multiplication by 3 is
    // chosen as mode 2. Once both are 1 the result is 0.
    EXPECT_EQ(OrganKoeffDivMult(ctx, 7, 2, mode, coef), -1);
    EXPECT_EQ(std::vector<std::int32_t>({mode, coef}), std::vector<std::int32_t>({2, 3}));
    Set(Own(), "Preprocessing", "KoeffMult", "1");
    EXPECT_EQ(OrganKoeffDivMult(ctx, 7, 2, mode, coef), 0);
}

TEST_F(OrganParamsTest, RepeatedCaptureDemoImageStaysWithItsPair) {
    // The files have to exist, because a path that leads nowhere is skipped in the lookup. Their
    // content plays no part.
    Write(App() / "raw.ixo", "x");
    Write(App() / "main.ixo", "x");
    Write(MainIni(), "[Demo]\nPathDemoFile=" + (App() / "main.ixo").string() + "\n");

    // Only the shared organ program is in effect: the path must not become its demo image.
    Write(Organ("OrganAutoOther.ini"), "[Generator]\nkV=60\n");
    ASSERT_TRUE(StoreOrganDemoFilePath(ctx, 7, 2, (App() / "raw.ixo").string()));
    EXPECT_EQ(OrganDemoFilePath(ctx, 7, 2), (App() / "raw.ixo").string());
    // Another pair under the same shared program still gets the main image, so the stored path did
    // not spread.
    EXPECT_EQ(OrganDemoFilePath(ctx, 8, 2), (App() / "main.ixo").string());
    EXPECT_EQ(Key(Organ("OrganAutoOther.ini"), "Demo", "PathDemoFile"), "<missing>");
    EXPECT_EQ(Key(MainIni(), "Demo", "D07_02"), "<missing>");

    // A pair with its own organ program keeps the path there.
    Write(Organ("OrganAuto08_01.ini"), "[Generator]\nkV=60\n");
    ASSERT_TRUE(StoreOrganDemoFilePath(ctx, 8, 1, (App() / "raw.ixo").string()));
    EXPECT_EQ(Key(Organ("OrganAuto08_01.ini"), "Demo", "PathDemoFile"), (App() / "raw.ixo").string());
    EXPECT_EQ(OrganDemoFilePath(ctx, 8, 1), (App() / "raw.ixo").string());
}

TEST_F(OrganParamsTest, DemoPathLookupOrder) {
    for (const char* f : {"a.ixo", "b.ixo", "c.ixo", "d.ixo"}) Write(App() / f, "x");
    auto p = [&](const char* f) { return (App() / f).string(); };
    Write(MainIni(), "[Demo]\nD07_02=" + p("missing.ixo") + "\nD07=" + p("b.ixo") +
                         "\nPathDemoFile=" + p("c.ixo") + "\n");
    // D07_02 names a file that does not exist, so the organ's own D07 is next; organ 9 has neither
    // and gets PathDemoFile.
    EXPECT_EQ(OrganDemoFilePath(ctx, 7, 2), p("b.ixo"));
    EXPECT_EQ(OrganDemoFilePath(ctx, 9, 2), p("c.ixo"));
    Write(Organ("OrganAuto07_01.ini"), "[Demo]\nPathDemoFile=" + p("d.ixo") + "\n");
    // The program of a neighbouring projection comes before all main settings.
    EXPECT_EQ(OrganDemoFilePath(ctx, 7, 2), p("d.ixo"));
    Write(Own(), "[Demo]\nPathDemoFile=\n");  // own file without a usable path: main settings next
    // Once the pair has a file of its own, the neighbour is no longer asked, even though the path
    // in that file is empty.
    EXPECT_EQ(OrganDemoFilePath(ctx, 7, 2), p("b.ixo"));
    Write(MainIni(), "");
    EXPECT_EQ(OrganDemoFilePath(ctx, 7, 2), "");
}

TEST_F(OrganParamsTest, RotationFromImageHeaderBeforeOrganDefault) {
    Write(Own(), "[View]\nRotateDefault=2\n");
    fs::path image = App() / "img.ixo";
    std::vector<std::uint16_t> pixels(std::size_t(2048) * 2048, 1000);
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(), pixels, false, err));
    EXPECT_EQ(ImageOrOrganRotation(ctx, image.string(), 7, 2), 2);  // no value stored yet
    EXPECT_EQ(StoreImageRotation(image.string(), 0), 1);
    // A stored 0 is a real rotation and wins over the organ default of 2, so it must be kept apart
    // from a header without a value.
    EXPECT_EQ(ImageOrOrganRotation(ctx, image.string(), 7, 2), 0);
    EXPECT_EQ(StoreImageRotation((App() / "none.ixo").string(), 1), -1);
}

}  // namespace
}  // namespace exposure_test
