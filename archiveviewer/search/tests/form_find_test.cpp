// The exam search dialog on the installed program folder: the checks of its boxes, its
// lists from the list's data folder, the surname mode and the criteria Find leaves.
#include "archiveviewer/search/form_find.h"

#include <gtest/gtest.h>

#include <QFocusEvent>

#include "archiveviewer/search/tests/search_station.h"
#include "core/control_text.h"
#include "core/language.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

using search::Form_Find;
using search::kBirthDate;
using search::kDiagnosisDate;
using search::kXRayDate;

// Names G: as the folder of the list being searched. Message looks up the warnings by key, so the
// expected texts follow the station's language.
class FindDialog : public SearchStation {
  public:
    FindDialog() { v->FindListFolder = "G:"; }
    std::string Message(const char* key) {
        return core::LangTextNoFallback(v->ctx, "Form_DataExam", "Mesages", key);
    }
};

// Each row puts a text into a box by typing or by leaving, then compares what remains and which
// warning came. The two checks differ: year 1879 and month 0 pass while typed and are warned about
// only on leaving.
TEST_F(FindDialog, BoxesAreCheckedWhileTypedAndWhenLeft) {
    Form_Find d(*v);
    ASSERT_TRUE(d.Form_Load());
    enum When { Typed, Left };
    struct Case {
        QLineEdit* box;
        const char* text;
        When when;
        const char* after;
        const char* warning;  // message key, nullptr for none
    };
    // Some rows mark the limits: 10 characters fit the department and the 11th is cut, a surname
    // of 32 is cut to 30, and an occupation of 25 passes whole. A row that expects a cut text also
    // expects a warning.
    const Case cases[] = {
        {d.Text_Year[kBirthDate], "1879", Typed, "1879", nullptr},
        {d.Text_Year[kBirthDate], "1879", Left, "1879", "String2007"},  // and the focus goes back
        {d.Text_Year[kDiagnosisDate], "12345", Typed, "1234", "String2007"},
        {d.Text_Year[kXRayDate], "0", Typed, "", "String2007"},
        {d.Text_Year[kXRayDate], "2008", Typed, "", "String2007"},  // after the clock's year
        {d.Text_Year[kXRayDate], "2007", Left, "2007", nullptr},
        {d.Text_Month[kBirthDate], "13", Typed, "", "String2028"},
        {d.Text_Month[kBirthDate], "0", Typed, "0", nullptr},
        {d.Text_Month[kBirthDate], "0", Left, "", "String2028"},
        {d.Text_Month[kXRayDate], "x1", Typed, "", "String2028"},
        {d.Text_Month[kXRayDate], "1.5", Typed, "1.", "String2028"},  // cut to two characters, then a whole number
        {d.Text_Day[kDiagnosisDate], "32", Typed, "", "String2038"},
        {d.Text_Day[kDiagnosisDate], "0", Left, "", "String2038"},
        {d.Text_Day[kDiagnosisDate], "-1", Typed, "", "String2038"},
        {d.Text_Day[kXRayDate], "31", Left, "31", nullptr},
        {d.Text_Occupation, "1234567890123456789012345", Typed, "1234567890123456789012345", nullptr},
        {d.Text_Departam, "Department", Typed, "Department", nullptr},
        {d.Text_Departam, "Departments", Typed, "Department", "String2031"},
        {d.Text_SurName, "Abcdefghijklmnopqrstuvwxyzabcdef", Typed, "Abcdefghijklmnopqrstuvwxyzabcd", "String2036"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Several rows share a box. Clearing it with signals blocked gives each row an empty start
        // without running the typing check.
        c.box->blockSignals(true);
        c.box->clear();
        c.box->blockSignals(false);
        boxes.Clear();
        if (c.when == Typed) {
            c.box->setText(QString::fromUtf8(c.text));
        } else {
            // Blocked signals keep the typing check out, so the text arrives unaltered and only
            // the check on leaving can change it.
            c.box->blockSignals(true);
            c.box->setText(QString::fromUtf8(c.text));
            c.box->blockSignals(false);
            QFocusEvent out(QEvent::FocusOut);
            // sendEvent delivers at once, so the check has run when the next line reads the box.
            // It takes no ownership, which lets the event live on the stack.
            QApplication::sendEvent(c.box, &out);
        }
        EXPECT_EQ(c.box->text().toStdString(), c.after);
        // The expected warning is cut to its first 50 characters to compare with what Shown
        // returns. The list holds one entry or none, so a repeated warning fails as well.
        EXPECT_EQ(Shown(), c.warning ? std::vector<std::string>{Message(c.warning).substr(0, 50)}
                                     : std::vector<std::string>{});
    }
}

// Unlike the all-archives dialog, this one takes its exams and projections from engorgan.ini in
// the list's folder.
TEST_F(FindDialog, ListsComeFromTheListsOwnFolder) {
    Dictionary("G", "lab.dat", {"Sidorova"});
    Dictionary("G", "depout.dat", {"Surgery", "Cardiology"});
    // A decoy on the archive drive: the expected list has Sidorova alone.
    Dictionary("E", "lab.dat", {"From the archive drive"});
    fs::create_directories(Drive("G") / "Exams");
    testkit::WriteBytes(Drive("G") / "Exams/engorgan.ini",
                        "[Examinations]\r\nNumExam=2\r\nExamCaption01=Skull\r\nExamCaption02=Chest\r\n"
                        "[Projection]\r\nNumProjection=2\r\nProjectionCaption01=PA\r\nProjectionCaption02=AP\r\n");
    Form_Find d(*v);
    ASSERT_TRUE(d.Form_Load());
    auto items = [](const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(d.Combo_LaborPhys), QStringList({"Sidorova"}));
    EXPECT_EQ(items(d.Combo_OutInstit), QStringList({"Cardiology", "Surgery"}));
    EXPECT_EQ(items(d.Combo_ObjExam), QStringList({"!?", "Chest", "Skull"}));
    // Projections keep the order of the file, PA before AP, while the exams above are sorted.
    EXPECT_EQ(items(d.Combo_ViewDirect), QStringList({"!?", "PA", "AP"}));
    EXPECT_EQ(d.Combo_ObjExam->currentText(), "");
}

// The mode is held in the viewer and so outlasts a dialog. Form_Load has to set both the box and
// the flag back, or they could disagree.
TEST_F(FindDialog, TheSurnameModeFollowsTheBoxFromEveryOpening) {
    v->SurnamePrefixMatch = true;  // left by an earlier opening
    Form_Find d(*v);
    ASSERT_TRUE(d.Form_Load());
    EXPECT_FALSE(d.Check_SurNameFind->isChecked());
    EXPECT_FALSE(v->SurnamePrefixMatch);
    EXPECT_FALSE(d.Check_SurNameFind->icon().isNull());
    EXPECT_FALSE(d.Check_SurNameFind->toolTip().isEmpty());
    d.Check_SurNameFind->click();
    // The flag changes with the click itself; it does not wait for Find.
    EXPECT_TRUE(v->SurnamePrefixMatch);
    EXPECT_TRUE(d.Text_SurName->styleSheet().contains("#C0FFFF"));
    d.Check_SurNameFind->click();
    EXPECT_FALSE(v->SurnamePrefixMatch);
}

// Dates are handed over in fixed positions, two characters each for day and month and four for the
// year, so a part left empty must still take up its place.
TEST_F(FindDialog, FindPadsTheDatesAndShowsTheDiagnosisDateAsHandedOver) {
    Form_Find d(*v);
    ASSERT_TRUE(d.Form_Load());
    d.Text_Day[kBirthDate]->setText("5");
    d.Text_Day[kDiagnosisDate]->setText("5");
    d.Text_Year[kXRayDate]->setText("2005");
    d.Text_SurName->setText("  Ivanov ");
    d.Combo_Conting->setCurrentIndex(3);
    d.sex.Check_Sex[1]->click();
    d.sex.Check_Sex[2]->click();
    d.Command_Find_Click();
    const selection::ArchiveIndexRecord& c = v->FindCriteria;
    EXPECT_EQ(v->FindConfirmed, -1);
    EXPECT_EQ(c.birthDay, "05");
    // Day 5 alone gives "05" and six blanks; year 2005 alone gives four blanks and "2005".
    EXPECT_EQ(c.diagnosisDate, "05      ");
    // Find also writes the padded day back into the diagnosis date's box, so the screen agrees
    // with the criterion.
    EXPECT_EQ(d.Text_Day[kDiagnosisDate]->text(), "05");
    EXPECT_EQ(c.xrayDate, "    2005");
    EXPECT_EQ(core::TrimAtControl(c.surname), "Ivanov");
    // Row 3 of the list is handed over as its number "3", not as its caption.
    EXPECT_EQ(core::TrimAtControl(c.contingent), "3");
    EXPECT_EQ(c.sex, 2) << "the second box unticked the first";
    EXPECT_TRUE(search::CriterionGiven(c));

    // A second opening starts empty, the criteria of the first stay until its Find.
    Form_Find again(*v);
    ASSERT_TRUE(again.Form_Load());
    EXPECT_EQ(again.Text_SurName->text(), "");
    EXPECT_EQ(core::TrimAtControl(v->FindCriteria.surname), "Ivanov");
    // Cancel sets only the answer to 0; the first dialog's criteria remain for whoever reads them
    // next.
    again.Command_Cancel_Click();
    EXPECT_EQ(v->FindConfirmed, 0);
    EXPECT_EQ(core::TrimAtControl(v->FindCriteria.surname), "Ivanov");
}

// With this setting the second name box stays visible in spite of HideSecondName and moves to the
// row of the history number's label, whose own box is hidden.
TEST_F(FindDialog, CaseHistoryNumbersAreTypedIntoTheSecondNameBoxInTheirPlace) {
    v->settings.ViewerSecNameOrID = 1;
    Set("VIEW", "HideSecondName", "1");
    Form_Find d(*v);
    ASSERT_TRUE(d.Form_Load());
    d.show();
    EXPECT_TRUE(d.Text_SekondName->isVisible());
    EXPECT_FALSE(d.Text_HistoryNumber->isVisible());
    EXPECT_FALSE(d.Label_SecondName->isVisible());
    EXPECT_TRUE(d.Label_HistoryNumber->isVisible());
    EXPECT_TRUE(d.Label_HistoryNumber->isEnabled());
    // Equal top edges show that the box was really moved beside the label, not just left visible.
    EXPECT_EQ(d.Text_SekondName->geometry().top(), d.Label_HistoryNumber->geometry().top());
}

TEST_F(FindDialog, TextsComeFromTheCardsLanguageFileInBothLanguages) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        Prepare(lang);
        // Prepare runs after the fixture's constructor, so the list's folder is named again for
        // each language.
        v->FindListFolder = "G:";
        Form_Find d(*v);
        ASSERT_TRUE(d.Form_Load());
        d.show();
        // Comparing with a std::string compares the characters; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(d.Command_Find->text(), QString::fromUtf8(lang == std::string("Rus") ? "Найти" : "Find"));
        EXPECT_EQ(d.results.Option_NoData->text(),
                  QString::fromUtf8(lang == std::string("Rus") ? "НЕ ВЫБРАН" : "W/O DATA"));
        EXPECT_FALSE(d.sex.Check_Sex[0]->toolTip().isEmpty()) << "the array's key gives the boxes their texts";
        // The lookup is passed in because the dialog's texts stand under Form_DataExam, a section
        // not named after the dialog.
        const auto faults = testkit::WindowFaults(d, [&](const std::string& section, const std::string& key) {
            return core::LangTextNoFallback(v->ctx, "Form_DataExam", section, key);
        });
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
    }
}

}  // namespace
}  // namespace archiveviewer::testing
