/*
 * Checks how a filter setting becomes the code word of a capture and which filter parameters reach
 * the camera library on the way. ParseOrganFilterMode takes its parameters from an organ program's
 * file, while ReadCapturePreprocessing chooses among the main settings and uses the filter file.
 * Both leave their results in the acquisition state: the Fourier point count and the last Fourier
 * and AAB parameters pushed. That state lives for a whole test, so a later expectation may see
 * what an earlier reading left unless the state is made anew.
 */
#include "workstation/acquisition/filter_params.h"

#include <gtest/gtest.h>

#include <array>

#include "acquisition_fixture.h"

using namespace acquisition;
using platform::ui::MsgIcon;

namespace {

class Filters : public acquisition::testing::Station {
  protected:
    // Runs a full reading for the pair 5 and 2, the one behind the keys ending in 05_02, and
    // returns its filter code. The other outputs are only there to satisfy the call; the code must
    // also be stored in the state.
    std::int32_t FilterCodeOfReading() {
        CaptureScope sc{ctx, s, *st};
        std::int32_t v[9];
        platform::grabber::GrabRect field;
        ReadCapturePreprocessing(sc, core::CaptionCatalogue{}, 5, 2, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                 v[7], field, v[8]);
        EXPECT_EQ(st->PostGrabFilterCode, v[7]);
        return v[7];
    }
    std::string FilterFile() const { return s.FilterIniPath; }
};

}  // namespace

TEST_F(Filters, TextBecomesCodeWordAndPushesWhatItNeeds) {
    struct Case {
        const char* text;
        std::int32_t word;
        bool fourier, aab;
    };
    // The text is read in pairs of digits, the first pair in the lowest byte: "0406" is 4 + 6 *
    // 256 = 1540. A 4 in any pair pushes Fourier parameters and a 6 pushes AAB ones, here even
    // from the fourth place. Outer blanks are dropped and a single digit is accepted, but three
    // digits, more than eight, or any other character make the word 0 and push nothing.
    const Case cases[] = {
        {"04", 4, true, false},
        {"0406", 4 + 6 * 256, true, true},
        {"040607", 4 + 6 * 256 + 7 * 65536, true, true},
        {"01020304", 1 + 2 * 256 + 3 * 65536 + 4 * 16777216, true, false},
        {" 12 ", 12, false, false},
        {"00", 0, false, false},
        {"4", 4, true, false},
        {"406", 0, false, false},
        {"4.5", 0, false, false},
        {"-4", 0, false, false},
        {"123456789", 0, false, false},
        {"", 0, false, false},
        {"04x6", 0, false, false},
    };
    const std::string organ = Organ("OrganAuto05_02.ini");
    testkit::WriteBytes(organ, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh state for each row, since the parameters pushed by an earlier row would
        // otherwise still be there. The scope refers to the state and so is built after it.
        st = std::make_unique<AcquisitionState>(ctx);
        CaptureScope sc{ctx, s, *st};
        EXPECT_EQ(ParseOrganFilterMode(sc, c.text, organ), c.word);
        EXPECT_EQ(st->grava.LastFourier().has_value(), c.fourier);
        EXPECT_EQ(st->grava.LastAab().has_value(), c.aab);
    }
    // The organ program's Fourier table: 21 points by default, written back.
    EXPECT_EQ(GetIn(organ, "FiltrPreproc_Fourie", "PointNum"), "21");
    EXPECT_EQ(GetIn(organ, "FiltrPreproc_Fourie", "Point20f"), "20");
    EXPECT_EQ(GetIn(organ, "FiltrPreproc_AAB", "Slope"), "10");
}

TEST_F(Filters, DefaultModeCreatesTheFilterFileWithItsFallbackSection) {
    // The pair has no text of its own, so the general ModeFilt0 applies and its parameters are
    // looked up in the OrganOther section.
    Set("Preprocessing", "ModeFilt0", "4");
    ASSERT_FALSE(std::filesystem::exists(FilterFile()));
    EXPECT_EQ(FilterCodeOfReading(), 4);

    EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "FourieCap_Type"), "1");
    EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "FourieCap_PointNum"), "3");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "FourieCap_Point0" + std::to_string(i) + "f"),
                  std::to_string(i));
        EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "FourieCap_Point0" + std::to_string(i) + "g"), "100");
    }
    const auto& f = st->grava.LastFourier();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type, 1);
    EXPECT_EQ(f->count, 3);
    // Frequency and gain alternate. Stored frequencies are divided by 10000 and gains by 100, so
    // point 2 with 2 and 100 becomes 0.0002 and 1.0.
    const std::vector<float> points{0.0f, 1.0f, 0.0001f, 1.0f, 0.0002f, 1.0f};
    EXPECT_EQ(f->points, points);
    EXPECT_EQ(st->FourierPointCount, 3);
}

TEST_F(Filters, MainSettingsChooseTheFilterSource) {
    // A direct code comes before the default text and pushes nothing.
    Set("Preprocessing", "ModeFilt0", "04");
    // The pair's direct code wins over the general text "04" and is taken as it is, without any
    // parameters being read or pushed.
    Set("Preprocessing", "ModeNoiseSupp05_02", "17");
    EXPECT_EQ(FilterCodeOfReading(), 17);
    EXPECT_FALSE(st->grava.LastFourier());

    // The pair's own text comes first, with its own section.
    Set("Preprocessing", "ModeFilt05_02", "06");
    SetIn(FilterFile(), "Organ05_02", "AAB_X", "100");
    SetIn(FilterFile(), "Organ05_02", "AAB_W", "64");
    EXPECT_EQ(FilterCodeOfReading(), 6);
    ASSERT_TRUE(st->grava.LastAab());
    EXPECT_EQ(st->grava.LastAab()->left, 100);
    EXPECT_EQ(st->grava.LastAab()->width, 64);
    // The slope is stored in hundredths, so the default of 10 that was written back is pushed as
    // 0.1.
    EXPECT_FLOAT_EQ(st->grava.LastAab()->slope, 0.1f);
    EXPECT_EQ(GetIn(FilterFile(), "Organ05_02", "AAB_Slope"), "10");
    EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "AAB_X"), "<missing>");

    // Refused parameters make the whole word 0.
    SetIn(FilterFile(), "Organ05_02", "AAB_W", "0");
    // The 6 does not survive without its parameters: a width of 0 is refused and the reading
    // yields no filter at all.
    EXPECT_EQ(FilterCodeOfReading(), 0);

    Set("Preprocessing", "ModeFilt05_02", "");
    // A direct code of -1 counts as not set. With the texts empty as well, only the general direct
    // code is left to decide, first absent and then 3.
    Set("Preprocessing", "ModeNoiseSupp05_02", "-1");
    Set("Preprocessing", "ModeFilt0", "");
    EXPECT_EQ(FilterCodeOfReading(), 0);
    Set("Preprocessing", "ModeNoiseSupp0", "3");
    EXPECT_EQ(FilterCodeOfReading(), 3);
}

TEST_F(Filters, FourierTypeIsLimitedAndMayComeFromAnotherSection) {
    Set("Preprocessing", "ModeFilt05_02", "04");
    // Types are held to the range 0 to 4, so 7 is sent as 4 and -2 as 0. The value 3 comes last
    // because the checks after the loop use the state it leaves.
    for (const auto& [stored, sent] : {std::pair{"7", 4}, {"-2", 0}, {"3", 3}}) {
        SetIn(FilterFile(), "Organ05_02", "FourieCap_Type", stored);
        EXPECT_EQ(FilterCodeOfReading(), 4);
        EXPECT_EQ(st->grava.LastFourier()->type, sent) << stored;
    }
    // No point count of its own: the points of OrganOther, the type of the pair.
    EXPECT_EQ(st->grava.LastFourier()->count, 3);
    EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "FourieCap_Point02f"), "2");
    EXPECT_EQ(GetIn(FilterFile(), "OrganOther", "FourieCap_Type"), "<missing>");
}

TEST_F(Filters, MoreFourierPointsThanTheTableHoldsAreRefused) {
    Set("Preprocessing", "ModeFilt0", "04");
    // The table holds 210 points. One more is refused before anything is pushed, while exactly 210
    // passes below.
    SetIn(FilterFile(), "OrganOther", "FourieCap_PointNum", "211");
    EXPECT_EQ(FilterCodeOfReading(), 0);
    EXPECT_FALSE(st->grava.LastFourier());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Critical error, code 4101");
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Warning);

    SetIn(FilterFile(), "OrganOther", "FourieCap_PointNum", "210");
    EXPECT_EQ(FilterCodeOfReading(), 4);
    EXPECT_EQ(st->grava.LastFourier()->count, 210);

    // Shown() lists every box since the last clearing, so the earlier warning has to go before the
    // organ file's own code, 41011, is checked.
    boxes.Clear();
    const std::string organ = Organ("OrganAuto05_02.ini");
    testkit::WriteBytes(organ, "[FiltrPreproc_Fourie]\r\nPointNum=300\r\n");
    CaptureScope sc{ctx, s, *st};
    EXPECT_EQ(ParseOrganFilterMode(sc, "04", organ), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Critical error, code 41011"});
    EXPECT_EQ(st->FourierPointCount, 210);  // the table as the last accepted reading left it
}
