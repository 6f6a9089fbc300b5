/*
 * Checks how the card's boxes are filled from dictionaries, settings and the catalogue, and what
 * an accepted card writes back. Each test prepares the settings, files and store first and opens
 * the card last, since the lists are loaded then. Entries are stored by code, their position in
 * the dictionary, and not by their place in the box, which the tests tell apart.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/sys/ini.h"
#include "workstation/datacard/tests/card_station.h"
#include "workstation/examstore/dictionary_file.h"

namespace datacard_test {
namespace {

using namespace datacard;

void Ini(CardStation& st, const char* section, const char* key, const char* value) {
    platform::WriteProfileString(st.ctx.MainIniPath, section, key, value, st.ctx.codePage);
}

std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

// Sends the event straight to the box, as no window here really gains or loses focus.
void LeaveBox(QComboBox* box) {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

examstore::ExamRecord Blank() {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = "0012025030509073012";
    r.imageNumber = "0001";
    return r;
}

TEST(CardLists, DictionariesAreNormalisedHiddenEntriesKeepTheirCodes) {
    CardStation st;
    // The codes are the positions 0 to 4. Entry 0 becomes "!?", lower case becomes capitals, and
    // the flag 0 of FRACTURE and the blank text keep entries 2 and 3 out of the box. What is left
    // is sorted, so the box order differs from the codes.
    examstore::DictionaryList diag = {{1, "XX"}, {1, "pneumonia"}, {0, "FRACTURE"}, {1, "  "}, {1, "ASTHMA"}};
    testkit::WriteBytes(st.Work() / "Dat" / "diag.dat",
                        examstore::DictionaryToBytes(diag, 5, platform::CodePage::Cp1251));
    Ini(st, "Archive", "FullResConc2", "0");
    st.store.CurrentExam = Blank();
    auto card = st.OpenCard();
    EXPECT_EQ(Items(card->Combo_OutDiag), (std::vector<std::string>{"!?", "ASTHMA", "PNEUMONIA"}));
    std::string file = testkit::ReadBytes(st.Work() / "Dat" / "diag.dat");
    // The text of entry 0 starts at byte 5; the corrected text has been saved to the file as well.
    EXPECT_EQ(file.substr(5, 2), "!?");

    // The hidden entry comes back under its old code; a new text becomes an entry in capitals.
    card->Combo_InDiag->setCurrentIndex(2);  // PNEUMONIA
    card->Combo_OutDiag->setEditText("FRACTURE");
    card->Combo_OutInstit->setEditText("new clinic");
    LeaveBox(card->Combo_OutInstit);
    EXPECT_EQ(card->Combo_OutInstit->currentText().toStdString(), "NEW CLINIC");
    card->Command_OK->click();
    ASSERT_TRUE(card->accepted());
    // Item 2 of the box is stored as code 1, the position of PNEUMONIA in the dictionary.
    EXPECT_EQ(st.store.CurrentExam.supposedDiagCode, 1);
    EXPECT_EQ(st.store.CurrentExam.finalDiagCode, 2);
    EXPECT_EQ(st.store.DiagList[2].flag, 1);
    EXPECT_EQ(st.store.CurrentExam.referredToCode, 2);
    EXPECT_EQ(examstore::ListEntryText(2, st.store.DepOutList, st.store.DepOutCount), "NEW CLINIC");
}

TEST(CardLists, AuthorizedListsGrowOnlyWhereAllowedAndArePublished) {
    CardStation st;
    // With authorization on, each list has its own switch: the referrers may not grow here, the
    // radiographers may.
    st.settings.UseAuthorization = 1;
    st.settings.DepinAuthor = 0;
    st.settings.LabAuthor = 1;
    st.store.CurrentExam = Blank();
    auto card = st.OpenCard();
    card->Combo_InInstit->setEditText("OTHER CLINIC");
    card->Combo_LaborPhys->setEditText("Smirnova");
    card->Command_OK->click();
    ASSERT_TRUE(card->accepted());
    // The unknown referrer gets code 0 and no entry; its text survives only in the shared state
    // checked at the end.
    EXPECT_EQ(st.store.CurrentExam.referringCode, 0);
    EXPECT_EQ(st.store.DepInCount, 2);
    EXPECT_EQ(st.store.CurrentExam.radiographerCode, 2);
    // The list that grew is also copied to the Author folder, byte for byte the same as the
    // station's own.
    EXPECT_EQ(testkit::ReadBytes(fs::path(st.ctx.AppPath) / "Author" / "lab.dat"),
              testkit::ReadBytes(st.Work() / "Dat" / "lab.dat"));
    EXPECT_EQ(st.state.EditedReferrerText, "OTHER CLINIC");
}

TEST(CardLists, PickListsAndProjectionOptions) {
    CardStation st;
    Ini(st, "Occupations", "OccupNum", "3");
    // Occupation keys have three digits, so this two-digit one is ignored. The missing Occup001 is
    // dropped and the rest sorted.
    Ini(st, "Occupations", "Occup00", "two-digit");
    Ini(st, "Occupations", "Occup000", "Welder");
    Ini(st, "Occupations", "Occup002", "Baker");
    // The view section wins even with a count of 0: the box stays empty although kV_Ind has two
    // steps.
    Ini(st, "kV_Ind_View", "kV_IndNum", "0");
    Ini(st, "kV_Ind", "kV_IndNum", "2");
    Ini(st, "kV_Ind", "kV_Ind00", "60");
    // The second time is missing but still takes its place as an empty item, so positions keep
    // matching the steps.
    Ini(st, "TimeExp_Ind", "TimeExp_IndNum", "2");
    Ini(st, "TimeExp_Ind", "TimeExp_Ind00", "10");
    st.catalogue.catalogue.ProjectionCount = 4;
    for (int p = 1; p <= 4; ++p) st.catalogue.catalogue.ProjectionCaptions[p] = "P" + std::to_string(p);
    st.store.CurrentExam = Blank();
    auto card = st.OpenCard();
    EXPECT_EQ(Items(card->Combo_Occupation), (std::vector<std::string>{"Baker", "Welder"}));
    EXPECT_EQ(card->Combo_kVXray->count(), 0);
    EXPECT_EQ(Items(card->Combo_msXRay), (std::vector<std::string>{"10", ""}));
    EXPECT_EQ(card->Combo_Conting->count(), 100);
    EXPECT_EQ(card->Combo_Conting->itemText(99).toStdString(), "99");
    // Options follow the projection count: 1 to 4 carry captions, those above are marked and
    // disabled.
    EXPECT_EQ(card->Option_ViewDirect[4]->text().toStdString(), "P4");
    EXPECT_TRUE(card->Option_ViewDirect[4]->isEnabled());
    EXPECT_EQ(card->Option_ViewDirect[5]->text().toStdString(), "not used");
    EXPECT_FALSE(card->Option_ViewDirect[9]->isEnabled());
    card->Option_ViewDirect[3]->click();
    EXPECT_EQ(card->Combo_ViewDirect->currentIndex(), 3);

    card->Combo_OutInstit->setEditText(QString(25, 'A'));
    // Text set from code is cut to 19 characters as well, not just typed input.
    EXPECT_EQ(card->Combo_OutInstit->currentText().size(), 19);
}

}  // namespace
}  // namespace datacard_test
