// Patient data copied into the card: from the examination before the edited one (with the
// follow-up letter of three-digit frame numbers), from one found by its frame number, and
// from the legacy store; and the edit permission.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "testkit/temp_dir.h"
#include "workstation/datacard/tests/card_station.h"

namespace datacard_test {
namespace {

using namespace datacard;

// The three people opened by a test differ in identifier, frame number and surname; the other
// fields are the same unless the test changes them.
examstore::ExamRecord Person(const std::string& id, const std::string& number, const std::string& surname) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = id;
    r.imageNumber = number;
    r.surname = surname;
    r.firstName = "Anna";
    r.secondName = "Petrovna";
    // Stored padded with a blank, unlike the two-digit month. The card shows it as "05", and the
    // edit log prints the stored form as "5".
    r.birthDay = "5 ";
    r.birthMonth = "03";
    r.birthYear = "1970";
    r.sex = 1;
    r.contingent = 4;
    r.occupation = "Teacher";
    r.address = "Garden Street 1";
    r.telephone = "5551234";
    r.historyNumber = "H-17";
    r.referringCode = 1;
    r.department = "Ther";
    r.ward = "7";
    r.additionalData = "add";
    r.anamnesis = "asthma";
    r.medicalAlerts = "penicillin";
    r.complaints = "cough";
    r.requestId = "R17";
    r.supposedDiagCode = 2;
    return r;
}

// The 21 patient fields as the card shows them.
std::vector<std::string> Fields(const Form_DataExam& c) {
    auto t = [](const QString& s) { return s.toStdString(); };
    std::string sex;
    // One character per sex box, so sex 1 reads "-x-" and sex 2 reads "--x"; a wrong second tick
    // would show up too.
    for (int i = 0; i < 3; ++i) sex += c.Check_Sex[std::size_t(i)]->isChecked() ? "x" : "-";
    return {t(c.Text_SurName->text()),      t(c.Text_Name->text()),         t(c.Text_SekondName->text()),
            t(c.Text_Day[0]->text()),       t(c.Text_Month[0]->text()),     t(c.Text_Year[0]->text()),
            sex,                            std::to_string(c.Combo_Conting->currentIndex()),
            t(c.Combo_Occupation->currentText()), t(c.Combo_Adress->currentText()),
            t(c.Combo_TelephonePat->currentText()), t(c.Text_HistoryNumber->text()),
            t(c.Combo_InInstit->currentText()), t(c.Combo_Departam->currentText()), t(c.Text_Palat->text()),
            t(c.Combo_AddData->currentText()), t(c.Text_ReduceHistory->text()), t(c.Text_MedAlerts->text()),
            t(c.Text_JalPatient->text()),   t(c.Text_IDRequest->text()),    t(c.Combo_InDiag->currentText())};
}

// Three examinations; the card edits the one at `edited`.
std::unique_ptr<Form_DataExam> Open(CardStation& st, int edited, int numberSize = 3,
                                    const std::string& previousNumber = "017 ") {
    st.settings.ExamNumberSize = numberSize;
    st.store.ExamList[0] = Person("0012025030509000001", "016 ", "Orlova");
    st.store.ExamList[1] = Person("0012025030509000002", previousNumber, "Smirnova");
    st.store.ExamList[2] = Person("0012025030509000003", "018 ", "Volkova");
    // Sex and supposed diagnosis are made different from the other two records, so that copying
    // them over this examination is visible in Fields.
    st.store.ExamList[2].sex = 2;
    st.store.ExamList[2].supposedDiagCode = 1;
    st.store.ExamCount = 3;
    st.store.CurExamIndex = edited;
    // The edited record is a copy of its list entry, as the card works on CurrentExam while the
    // copies come from ExamList. The max keeps a negative index from reaching the array.
    st.store.CurrentExam = st.store.ExamList[std::size_t(std::max(edited, 0))];
    return st.OpenCard();
}

TEST(PatientCopies, PreviousPatientAndItsUndoing) {
    CardStation st;
    auto card = Open(st, 2);
    // Taken before the typing below, so the comparison after unticking demands the stored
    // "Volkova" and not "Typed".
    const std::vector<std::string> own = Fields(*card);
    card->Text_SurName->setText("Typed");
    card->Check_PreLastPac->click();
    std::vector<std::string> previous = Fields(*card);
    EXPECT_EQ(previous[0], "Smirnova");
    EXPECT_EQ(previous[3], "05");
    EXPECT_EQ(previous[6], "-x-");
    EXPECT_EQ(previous[20], "FRACTURE");
    // The number is that of the previous examination plus a letter: "017 " gives "017A", in place
    // of the card's own "018 ".
    EXPECT_EQ(card->Label_XRayNumber->text().toStdString(), "No. 017A");
    EXPECT_FALSE(card->Frame_Patient->isEnabled());
    // The tick has to stay usable while the frame is locked, or the copy could not be undone.
    EXPECT_TRUE(card->Check_PreLastPac->isEnabled());
    // Unticked: every field and the number as stored, the frame open again.
    card->Check_PreLastPac->click();
    EXPECT_EQ(Fields(*card), own);
    EXPECT_EQ(card->Label_XRayNumber->text().toStdString(), "No. 018 ");
    EXPECT_TRUE(card->Frame_Patient->isEnabled());
    EXPECT_TRUE(st.boxes.shown().empty());
}

TEST(PatientCopies, FollowUpLetterOfThreeDigitNumbers) {
    struct Case {
        int numberSize;
        const char* previous;
        const char* label;
        bool refused;
    };
    // With three-digit numbers the fourth character is the letter: a blank becomes A, A becomes B,
    // Y becomes Z. After Z there is no next letter, and "-" is not one, so both are refused and
    // the card keeps its own number. Four-digit numbers have no room for a letter: the card keeps
    // "018 " without a message, and the frame is still locked.
    const Case cases[] = {
        {3, "017 ", "No. 017A", false}, {3, "017A", "No. 017B", false}, {3, "017Y", "No. 017Z", false},
        {3, "017Z", "No. 018 ", true},  {3, "017-", "No. 018 ", true},  {4, "0017", "No. 018 ", false},
    };
    for (const Case& c : cases) {
        CardStation st;
        auto card = Open(st, 2, c.numberSize, c.previous);
        card->Check_PreLastPac->click();
        EXPECT_EQ(card->Label_XRayNumber->text().toStdString(), c.label) << c.previous;
        EXPECT_EQ(st.boxes.shown().size(), c.refused ? 1u : 0u) << c.previous;
        if (c.refused) {
            EXPECT_EQ(st.boxes.shown()[0].text, "S2003");
        }
        // A refused letter leaves the frame open and the copied data in the fields.
        EXPECT_EQ(card->Frame_Patient->isEnabled(), c.refused) << c.previous;
        EXPECT_EQ(card->Text_SurName->text().toStdString(), "Smirnova") << c.previous;
    }
}

TEST(PatientCopies, FirstExaminationHasNoPredecessor) {
    CardStation st;
    auto card = Open(st, 0);
    card->Check_PreLastPac->click();
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "S2001");
    // The box unticks itself, so it does not claim a copy that was not made.
    EXPECT_FALSE(card->Check_PreLastPac->isChecked());
    EXPECT_EQ(card->Text_SurName->text().toStdString(), "Orlova");
    EXPECT_TRUE(card->Frame_Patient->isEnabled());
}

TEST(PatientCopies, RequestListCopyByFrameNumber) {
    CardStation st;
    st.settings.UseRegistrarRequest = 1;
    datacard::DataCardEnv env(st.ctx, st.settings, st.store, st.catalogue, st.state);
    std::vector<std::string> asked;
    // Stands in for the search by frame number: 0 is the list index of Orlova, and -1 means not
    // found. The numbers are recorded to show that " 099 " arrives trimmed.
    env.FindExamByListNumber = [&](const std::string& number) {
        asked.push_back(number);
        return number == "016" ? 0 : -1;
    };
    st.settings.ExamNumberSize = 3;
    // The returned card is dropped at once; only the filled store is wanted, since the card under
    // test needs the environment with the callback above.
    Open(st, 2);  // the table
    Form_DataExam card(env);
    card.Form_Load();
    const std::vector<std::string> own = Fields(card);
    card.Text_IDRequest->setText(" 099 ");
    card.Command_ListRequest->click();
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Patient is not found!");
    EXPECT_EQ(card.Text_SurName->text().toStdString(), "Volkova");
    card.Text_IDRequest->setText("016");
    card.Command_ListRequest->click();
    EXPECT_EQ(asked, (std::vector<std::string>{"099", "016"}));
    EXPECT_EQ(Fields(card)[0], "Orlova");
    // The search number typed here is overwritten by the request number of the record found.
    EXPECT_EQ(card.Text_IDRequest->text().toStdString(), "R17");
    // Unlike the copy from the previous examination, this one neither locks the frame nor gives
    // the frame number a letter.
    EXPECT_TRUE(card.Frame_Patient->isEnabled());
    EXPECT_EQ(card.Label_XRayNumber->text().toStdString(), "No. 018 ");
    (void)own;
}

TEST(PatientCopies, LegacyStoreSearch) {
    CardStation st;
    st.ctx.WorkPath = (st.dir.path() / "work").string();
    datacard::DataCardEnv env(st.ctx, st.settings, st.store, st.catalogue, st.state);
    std::vector<std::string> searched;
    env.ShowForm_ArhDataMDB_UXF = [&](const std::string& number) -> std::optional<LegacyPatientRow> {
        searched.push_back(number);
        // The date is split at its hyphens into the three birth boxes, day 09, month 07 and year
        // 1961, and "M" ticks the last sex box.
        return LegacyPatientRow{"Kozlov", "Oleg", "Ivanovich", "1961-07-09", "A-100", "M", "River Road 2",
                                "Miner", "7770001"};
    };
    Open(st, 2);
    Form_DataExam card(env);
    card.Form_Load();
    card.Text_HistoryNumber->setText(" H-17 ");
    card.Command_FindUXFPatient_Click();
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "man.dat is not found. Error 100513");
    // Without man.dat the search window must not open at all.
    EXPECT_TRUE(searched.empty());
    // A file of zero bytes is enough to get past the check, as the patient row comes from the
    // callback.
    testkit::WriteBytes(st.Work() / "UXF" / "man.dat", std::string(200, '\0'));
    card.Command_FindUXFPatient_Click();
    EXPECT_EQ(searched, (std::vector<std::string>{"H-17"}));
    const std::vector<std::string> f = Fields(card);
    // The first seven entries are the names, the birth date and the sex; entry 7, the contingent,
    // is not compared.
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 7),
              (std::vector<std::string>{"Kozlov", "Oleg", "Ivanovich", "09", "07", "1961", "--x"}));
    EXPECT_EQ(f[8], "Miner");
    EXPECT_EQ(f[9], "River Road 2");
    EXPECT_EQ(f[10], "7770001");
    EXPECT_EQ(f[11], "A-100");
}

TEST(PatientCopies, EditPermissionByRoleAndItsLog) {
    for (int role : {1, 2, 3}) {
        CardStation st;
        st.settings.UserMode = role;
        st.store.ExamList[2].imageTaken = 1;
        auto card = Open(st, 2);
        // Open fills the list and CurrentExam with new records, so the exposure mark has to be set
        // after it and a second card opened to load it.
        st.store.CurrentExam.imageTaken = 1;
        card = st.OpenCard();
        ASSERT_FALSE(card->Frame_Patient->isEnabled()) << role;
        // Drops earlier messages, so that only the answer to the permission request is counted.
        st.boxes.Clear();
        card->Command_CanReplasePac_Click();
        ASSERT_EQ(st.boxes.shown().size(), 1u) << role;
        // Role 2 is refused and the frame stays locked; roles 1 and 3 get the other message and
        // may edit.
        EXPECT_EQ(st.boxes.shown()[0].text, role == 2 ? "S2011" : "S2010") << role;
        EXPECT_EQ(card->Frame_Patient->isEnabled(), role != 2) << role;
        if (role == 2) continue;
        EXPECT_TRUE(card->Check_PreLastPac->isEnabled());
        card->Text_SurName->setText("Smirnova");
        ASSERT_TRUE(card->Command_OK->isEnabled());
        card->Command_OK->click();
        ASSERT_TRUE(card->accepted()) << role;
        const std::string log = testkit::ReadBytes(fs::path(st.ctx.AppPath) / "Error" / "error.log");
        // The old side prints the day as stored, "5 " without its blank, and the new side as the
        // card shows it, "05".
        EXPECT_NE(log.find(": Volkova Anna Petrovna, 5.03.1970, sex 2, case H-17 -> Smirnova Anna Petrovna, 05.03.1970"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("role " + std::to_string(role) + ", station 1"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace datacard_test
