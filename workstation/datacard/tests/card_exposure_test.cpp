// The organ program's hints on the card and the exposure boxes after the exposure, on a
// program folder with one organ program: stand, measuring field, collimator labels, the
// mAs step on either list of the box, and what XRayDataReplace leaves editable.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/datacard/tests/card_station.h"

namespace datacard_test {
namespace {

using namespace datacard;

// Examination 5 (E05) with projection 1; its organ program names the technique and field.
void Station(CardStation& st, const std::string& technique, const std::string& field, int mas) {
    // The catalogue and the organ program have to exist before the card is opened, so tests call
    // this first and then adjust single settings.
    exposure::ExamCatalogue& c = st.catalogue.catalogue;
    c.ExamCaptionCount = 5;
    for (int e = 1; e <= 5; ++e) {
        c.ExamCaptions[std::size_t(e)] = "E0" + std::to_string(e);
        c.ExamOnFlags[std::size_t(e)] = '1';
    }
    c.ProjectionCount = 1;
    c.ProjectionCaptions[1] = "P1";
    fs::create_directories(fs::path(st.ctx.AppPath) / "Organ");
    // The file name carries the examination and projection, here 05 and 01. The three kV values
    // differ, so the 77 expected by the tests can only come from the plain kV key.
    testkit::WriteBytes(fs::path(st.ctx.AppPath) / "Organ" / "OrganAuto05_01.ini",
                        "[Generator]\r\nkV=77\r\nkV_small=70\r\nkV_large=84\r\nmAs=" + std::to_string(mas) +
                            "\r\nmAs_small=" + std::to_string(mas) + "\r\nmAs_large=" + std::to_string(mas) +
                            "\r\nAEC=" + field + "\r\nOSTechnik=" + technique +
                            "\r\n[Collimator]\r\nFFA=115\r\nFilter=0\r\nFilter12=25\r\n");
    // 45 steps of 10 mAs; the box may show a list of its own.
    exposure::ExposureTables& t = st.catalogue.tables;
    t.MasStepCount = 45;
    // Index i holds 10 * (i + 1): 200 mAs is index 19 and 410 mAs is index 40.
    for (int i = 0; i < 45; ++i) t.MasStepTable[std::size_t(i)] = 10 * (i + 1);
    st.settings.GeneratorPortPresent = true;
    st.settings.GeneratorLinkOn = true;
    st.store.CurrentExam = examstore::BlankExamRecord();
    st.store.CurrentExam.birthYear = "1980";
    st.store.ExamList[0] = st.store.CurrentExam;
}

void Choose(Form_DataExam& card) {
    // The examination goes first, then its projection: both are needed to name the organ program.
    // Item 1 of the projection box is P1.
    card.Combo_ObjExam->setCurrentIndex(card.Combo_ObjExam->findText("E05 | 05"));
    card.Combo_ViewDirect->setCurrentIndex(1);
}

TEST(CardExposure, StandMeasuringFieldAndCollimatorLabels) {
    struct Case {
        const char *technique, *field;
        int collimator;
        // A pointer to member lets the table name a button before any card exists.
        QRadioButton* Form_DataExam::*stand;
        bool fieldUsed;
    };
    // The technique picks the stand; an unknown one, "XYZ", and a missing one both end at
    // Option_StBukiRastr. For the field, "N" and the unknown "Q" count as unused, while "LC", "CL"
    // and "R" are used.
    const Case cases[] = {
        {"WOR", "N", 1, &Form_DataExam::Option_VertSt, false},
        {"BOR", "LC", 0, &Form_DataExam::Option_StBuki, true},
        {"WWRX", "CL", 1, &Form_DataExam::Option_VertStRastr, true},
        {"XYZ", "Q", 1, &Form_DataExam::Option_StBukiRastr, false},
        {"", "R", 1, &Form_DataExam::Option_StBukiRastr, true},
    };
    for (const Case& c : cases) {
        CardStation st;
        Station(st, c.technique, c.field, 200);
        st.settings.CollimatorType = c.collimator;
        auto card = st.OpenCard();
        // Starting from another stand proves that the fallback in the last two rows is really set
        // and not just left over.
        card->Option_VertSt->setChecked(true);
        Choose(*card);
        // The raw pointer is needed because unique_ptr has no operator for pointers to members.
        EXPECT_TRUE((card.get()->*c.stand)->isChecked()) << c.technique;
        // Shape1 tells by colour whether a measuring field is used, green or red; Shape2 is shown
        // only when one is.
        EXPECT_EQ(card->Shape1->palette().color(QPalette::Window), c.fieldUsed ? QColor(0, 255, 0) : QColor(255, 0, 0))
            << c.field;
        EXPECT_EQ(card->Shape2->isVisibleTo(card.get()), c.fieldUsed) << c.field;
        // The collimator labels depend on the collimator type alone, not on the technique or
        // field.
        EXPECT_EQ(card->Lbl_FFA->isVisibleTo(card.get()), c.collimator == 1);
        EXPECT_EQ(card->Combo_kVXray->currentText().toStdString(), "77");
        if (c.collimator == 1) {
            EXPECT_EQ(card->Lbl_FFA->text().toStdString(), "FFA= 115 sm");
            EXPECT_EQ(card->Lbl_Filter->text().toStdString(), "Filter= 0 mm Cu");
        }
    }
    // A child of eleven gets the child filter; the labels' texts were written back.
    CardStation st;
    Station(st, "BWR", "C", 200);
    st.settings.CollimatorType = 1;
    st.store.CurrentExam.birthYear = "2014";
    auto card = st.OpenCard();
    Choose(*card);
    // The child value comes from Filter12, in tenths of a millimetre: 25 is shown as 2.5.
    EXPECT_EQ(card->Lbl_Filter->text().toStdString(), "Filter= 2.5 mm Cu");
    std::string c1;
    // The default is empty, so the text found here must have been written to the language file.
    platform::GetProfileString((fs::path(st.ctx.AppPath) / "Lang" / "Form_DataExam.Rus").string(), "Labels",
                               "Label_Filter_C1", "", c1, st.ctx.codePage);
    EXPECT_EQ(c1, "Filter=");
}

TEST(CardExposure, MasStepOnTheListTheBoxShows) {
    // The organ program's mAs is step 40; the box shows 30 or 20 items of its own list,
    // 10, 30, 50 …: step 27 (280 mAs) is nearest to 270 and 290, the later one chosen.
    struct Case {
        int viewItems;
        int selected;
    };
    // On the box's own list, 10 + 20 * i, item 13 is 270 and item 14 is 290, so the tie gives 14.
    // The list of 20 items ends at 390 and nothing is selected. Without an own list the box has
    // the 45 steps, where index 27 is 10 * 28 = 280.
    for (const Case c : {Case{30, 14}, Case{20, -1}, Case{0, 27}}) {
        CardStation st;
        Station(st, "BWR", "C", 410);
        exposure::ExposureTables& t = st.catalogue.tables;
        if (c.viewItems > 0) {
            // The item count in the settings and the length of the table are kept equal, and both
            // are set before the card is opened.
            platform::WriteProfileString(st.ctx.MainIniPath, "mAs_Ind_View", "mAs_IndNum", std::to_string(c.viewItems),
                                         st.ctx.codePage);
            t.MasViewCount = c.viewItems;
            for (int i = 0; i < c.viewItems; ++i) t.MasViewTable[std::size_t(i)] = 10 + 20 * i;
        }
        auto card = st.OpenCard();
        // Cleared first, so any selection found later was made by Choose, and -1 means that none
        // was made.
        card->Combo_mAsXRay->setCurrentIndex(-1);
        Choose(*card);
        EXPECT_EQ(card->Combo_mAsXRay->count(), c.viewItems > 0 ? c.viewItems : 45);
        EXPECT_EQ(card->Combo_mAsXRay->currentIndex(), c.selected) << c.viewItems;
    }
}

TEST(CardExposure, AfterTheExposureByXRayDataReplace) {
    struct Case {
        bool readBack;
        const char* replace;
        bool kvMas, ms;
    };
    // With the generator's values read back, "0" locks everything, "1" opens everything and "2"
    // opens all but the ms box. Without read-back, even "0" leaves the same boxes open as "2".
    const Case cases[] = {
        {true, "0", false, false}, {true, "1", true, true}, {true, "2", true, false}, {false, "0", true, false},
    };
    for (const Case& c : cases) {
        CardStation st;
        Station(st, "BWR", "C", 200);
        st.store.CurrentExam.imageTaken = 1;
        st.store.CurrentExam.kv = 66;
        st.store.ExamList[0] = st.store.CurrentExam;
        st.settings.GetGeneratorStateOn = c.readBack;
        platform::WriteProfileString(st.ctx.MainIniPath, "TEST", "XRayDataReplace", c.replace, st.ctx.codePage);
        auto card = st.OpenCard();
        EXPECT_EQ(card->Combo_kVXray->isEnabled(), c.kvMas) << c.replace << c.readBack;
        EXPECT_EQ(card->Combo_mAsXRay->isEnabled(), c.kvMas) << c.replace << c.readBack;
        EXPECT_EQ(card->Option_StBuki->isEnabled(), c.kvMas) << c.replace << c.readBack;
        EXPECT_EQ(card->Combo_msXRay->isEnabled(), c.ms) << c.replace << c.readBack;
        // An exposed examination keeps its values whatever is chosen.
        Choose(*card);
        // The organ program offers 77 kV; the recorded 66 has to stay, even where the box is
        // editable.
        EXPECT_EQ(card->Combo_kVXray->currentText().toStdString(), "66");
    }
}

}  // namespace
}  // namespace datacard_test
