// The all-archives search dialog on the installed program folder: its lists, the criteria it
// hands over and how it closes.
#include "archiveviewer/search/form_find_mdb.h"

#include <gtest/gtest.h>

#include <QTest>

#include "archiveviewer/search/tests/search_station.h"
#include "core/control_text.h"
#include "core/language.h"

namespace archiveviewer::testing {
namespace {

using search::Form_FindMDB;
using search::kBirthDate;

// Rows are read in display order, so comparing the result checks the sorting as well as the
// contents.
QStringList Items(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// Fills the viewer's own catalogue with two exams and two projections, from which the dialog
// builds those two lists. The captions start at index 1, and each count has to match the last
// index filled.
class FindMdb : public SearchStation {
  public:
    FindMdb() {
        v->work.examCaptions[1] = "Skull";
        v->work.examCaptions[2] = "Chest";
        v->work.examCount = 2;
        v->work.projectionCaptions[1] = "Frontal";
        v->work.projectionCaptions[2] = "Lateral";
        v->work.projectionCount = 2;
    }
};

// Similar data lies in places the dialog must not read, so a list taken from the wrong source
// shows up by its text.
TEST_F(FindMdb, ListsComeFromTheArchiveDriveAndTheWorkingCatalogue) {
    // The entry of blanks only must be dropped, and the other two come back sorted, Fracture
    // before Pneumonia.
    Dictionary("E", "diag.dat", {"Pneumonia", "   ", "Fracture"});
    Dictionary("E", "depin.dat", {"City hospital"});
    Dictionary("E", "phys.dat", {"Petrov", "Abramov"});
    // A decoy: this text would appear in the diagnosis list if the dialog read drive D instead of
    // E.
    Dictionary("D", "diag.dat", {"Work folder diagnosis"});
    fs::create_directories(Drive("E") / "Exams");
    // Another decoy: the exam names come from v->work, so "Disc organ" must not turn up although
    // it lies on the archive drive.
    testkit::WriteBytes(Drive("E") / "Exams/engorgan.ini", "[Examinations]\r\nNumExam=1\r\nExamCaption01=Disc organ\r\n");
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    EXPECT_EQ(Items(d.Combo_OutDiag), QStringList({"Fracture", "Pneumonia"}));
    EXPECT_EQ(Items(d.Combo_InInstit), QStringList({"City hospital"}));
    EXPECT_EQ(Items(d.Combo_PhysDiag), QStringList({"Petrov", "Abramov"})) << "the physician list keeps file order";
    // "!?" is put in front of the catalogue's entries, and the exams behind it are sorted: Skull
    // was entered first but Chest is listed first.
    EXPECT_EQ(Items(d.Combo_ObjExam), QStringList({"!?", "Chest", "Skull"}));
    EXPECT_EQ(Items(d.Combo_ViewDirect), QStringList({"!?", "Frontal", "Lateral"}));
    for (const QComboBox* c : {d.Combo_OutDiag, d.Combo_ObjExam, d.Combo_ViewDirect, d.Combo_PhysDiag})
        EXPECT_EQ(c->currentText(), "") << "nothing is chosen at load";
    EXPECT_TRUE(Shown().empty());
}

// A bad dictionary is reported and a missing one is passed over in silence. Neither stops
// Form_Load from succeeding.
TEST_F(FindMdb, DamagedOrMissingDictionariesLeaveTheirListsEmpty) {
    fs::create_directories(Drive("E") / "Dat");
    // The length 4 has to be given because the literal holds zero bytes; without it the string
    // would end after its first byte.
    testkit::WriteBytes(Drive("E") / "Dat/diag.dat", std::string("\x05\0\0\0", 4) + std::string(20, 'x'));
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    EXPECT_EQ(d.Combo_OutDiag->count(), 0);
    EXPECT_EQ(d.Combo_PhysDiag->count(), 0);
    // Exactly one message: diag.dat is there but unreadable, while the absent phys.dat adds none.
    EXPECT_EQ(Shown(), std::vector<std::string>({"E:\\Dat\\diag.dat is bad!"}));
}

// Text longer than its criterion is cut, not refused. The expected values show the widths: 10 for
// the organ, 15 for projection and physician, 20 for institution and diagnosis.
TEST_F(FindMdb, FindHandsOverTheLiveFieldsCutToTheirWidths) {
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    d.Combo_ObjExam->setEditText("Lumbar spine segment");
    d.Combo_ViewDirect->setEditText("Oblique from the left");
    d.Combo_PhysDiag->setEditText("Konstantinopolsky");
    d.Combo_InInstit->setEditText("Regional clinical hospital 2");
    d.Combo_OutDiag->setEditText("Osteochondrosis of the spine");
    d.Text_SekondName->setText("vich");
    d.Text_Year[kBirthDate]->setText("1957");
    d.sex.Check_Sex[1]->click();
    d.results.Option_Norm->setChecked(true);
    d.Command_Find_Click();
    const selection::ArchiveIndexRecord& c = v->FindCriteria;
    // Find answers with -1 and Cancel with 0, so a caller has to compare with these values.
    EXPECT_EQ(v->FindConfirmed, -1);
    EXPECT_EQ(c.organName, "Lumbar spi");
    EXPECT_EQ(c.projectionName, "Oblique from th");
    EXPECT_EQ(c.physician, "Konstantinopols");
    EXPECT_EQ(c.referringInstitution, "Regional clinical ho");
    EXPECT_EQ(c.finalDiagnosis, "Osteochondrosis of t");
    // Short text is padded to its width: 4 letters and 26 blanks make 30.
    EXPECT_EQ(c.secondName, "vich" + std::string(26, ' '));
    EXPECT_EQ(c.birthYear, "1957");
    EXPECT_EQ(c.sex, 1);
    EXPECT_EQ(c.analysisResult, 2);
    // Dates nobody filled in are handed over as 8 blanks, not as an empty string.
    EXPECT_EQ(c.xrayDate, std::string(8, ' '));
    EXPECT_EQ(c.diagnosisDate, std::string(8, ' '));
    EXPECT_EQ(c.imageTaken, 2);
    // These go through TrimAtControl first, so the test asks only that they carry no text and
    // leaves their padding open.
    for (const std::string* t : {&c.contingent, &c.occupation, &c.department, &c.radiographer, &c.referredTo,
                                 &c.supposedDiagnosis, &c.birthDay, &c.birthMonth})
        EXPECT_EQ(core::TrimAtControl(*t), "");
}

// FindConfirmed is -1 even when nothing was asked for, so it takes CriterionGiven to tell an empty
// search from a real one.
TEST_F(FindMdb, UntouchedFindAsksForNothingAndTheAnyEntryIsNoCriterion) {
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    // Row 0 makes the box's text "!?" instead of empty, and this too has to count as no criterion.
    d.Combo_ObjExam->setCurrentIndex(0);
    ASSERT_EQ(d.Combo_ObjExam->currentText(), "!?");
    d.Command_Find_Click();
    EXPECT_EQ(v->FindConfirmed, -1);
    EXPECT_FALSE(search::CriterionGiven(v->FindCriteria));
}

TEST_F(FindMdb, EscCancelsAndTheCloseBoxAnswersNothing) {
    // A marker: it survives only if neither way of closing writes the criteria.
    v->FindCriteria.surname = "KEPT";
    {
        Form_FindMDB d(*v);
        ASSERT_TRUE(d.Form_Load());
        d.show();
        d.Text_SurName->setText("Other");
        // Esc goes the way of Cancel and sets FindConfirmed to 0; the surname typed just before is
        // dropped.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(v->FindConfirmed, 0);
        EXPECT_EQ(v->FindCriteria.surname, "KEPT");
    }
    v->FindConfirmed = -1;  // as a caller that has not reset it yet would leave it
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    d.show();
    // The close box writes no answer at all, so the -1 from before stays. A caller must reset
    // FindConfirmed before it opens the dialog, or it would take this for a Find.
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(v->FindConfirmed, -1);
    EXPECT_EQ(v->FindCriteria.surname, "KEPT");
}

// setText emits textChanged, so it stands for typing; leaving the box is called directly.
TEST_F(FindMdb, TheBirthYearIsCheckedWhileTypedAndWhenLeft) {
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    QLineEdit* year = d.Text_Year[kBirthDate];
    const std::string warning = core::LangTextNoFallback(v->ctx, "Form_DataExam", "Mesages", "String2007");
    // Makes sure the text exists in the language file, as the comparison below would mean little
    // with an empty warning.
    ASSERT_FALSE(warning.empty());
    year->setText("1879");
    EXPECT_TRUE(Shown().empty()) << "accepted while typing";
    // Leaving the box warns about 1879 but does not change it.
    d.Text_Year_LostFocus(kBirthDate);
    EXPECT_EQ(Shown(), std::vector<std::string>({warning}));
    EXPECT_EQ(year->text(), "1879");
    boxes.Clear();
    // The fifth digit is cut off, whereas a year that is too late or zero empties the box.
    year->setText("12345");
    EXPECT_EQ(year->text(), "1234");
    year->setText("2008");  // after the station's clock year
    EXPECT_EQ(year->text(), "");
    year->setText("0");
    EXPECT_EQ(year->text(), "");
    // One message for each of the three edits since Clear: the dialog's own correction of the text
    // brings no second one.
    EXPECT_EQ(Shown().size(), 3u);
}

// Two settings compete here: one hides the second name, the other uses its box for case history
// numbers. The second wins.
TEST_F(FindMdb, WithCaseHistoryNumbersTheSecondNameBoxStaysAndIsRelabelled) {
    v->settings.ViewerSecNameOrID = 1;
    Set("VIEW", "HideSecondName", "1");
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    // isVisible is false for a child of a window that is not shown, so the dialog has to be shown
    // before these checks.
    d.show();
    EXPECT_TRUE(d.Text_SekondName->isVisible());
    EXPECT_TRUE(d.Frame_Patient->isAncestorOf(d.Text_SekondName));
    EXPECT_EQ(d.Label_SecondName->text().toStdString(),
              core::LangTextNoFallback(v->ctx, "Form_DataExam", "Labels", "Label_HistoryNumber_C"));
    d.Text_SekondName->setText("123");
    d.Command_Find_Click();
    // The number travels in secondName; no other criterion is used for it.
    EXPECT_EQ(core::TrimAtControl(v->FindCriteria.secondName), "123");
}

// Text set from code reaches a hidden box too, so Find itself has to leave it out.
TEST_F(FindMdb, HiddenSecondNameHandsOverNothing) {
    Set("VIEW", "HideSecondName", "1");
    Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    d.Text_SekondName->setText("Ivanovich");
    d.Command_Find_Click();
    EXPECT_EQ(core::TrimAtControl(v->FindCriteria.secondName), "");
}

}  // namespace
}  // namespace archiveviewer::testing
