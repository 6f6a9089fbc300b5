// The legacy store's search dialog: what Find leaves in the viewer's criteria, the refusals
// of a number with names or of a long number, the one-box sex rule, the hidden second name
// and the Find button's fixed caption.
#include "archiveviewer/search/form_find_mdb_uxf.h"
#include "archiveviewer/search/tests/legacy_store_fixture.h"

namespace archiveviewer::search::testing {
namespace {

// The language is set before Start, and the tests compare with English literals instead of looking
// the texts up.
class LegacyFindDialog : public LegacyStation {
  public:
    LegacyFindDialog() {
        Set("Main", "Lang", "Eng");
        Start();
    }
    std::unique_ptr<Form_FindMDB_UXF> Dialog() { return std::make_unique<Form_FindMDB_UXF>(*v); }
    bool Confirmed() const { return v->FindConfirmed == -1; }
};

TEST_F(LegacyFindDialog, FindWritesSixFieldsAndNoOther) {
    // Set beforehand to show that Find changes its own fields in the shared record and does not
    // clear the rest.
    v->FindCriteria.organName = "CHEST";
    auto d = Dialog();
    d->Command_Find_Click();
    EXPECT_TRUE(Confirmed());
    const selection::ArchiveIndexRecord& c = v->FindCriteria;
    // With no box ticked the sex is 3. The text fields become blanks of their full width: 30, 4
    // and 10.
    EXPECT_EQ(c.sex, 3);
    EXPECT_EQ(c.surname, std::string(30, ' '));
    EXPECT_EQ(c.birthYear, "    ");
    EXPECT_EQ(c.contingent, std::string(10, ' '));
    EXPECT_EQ(c.organName, "CHEST") << "another dialog's criterion stays";

    d = Dialog();
    d->Text_SurName->setText("  Ivanov ");
    d->sex.Check_Sex[1]->click();
    d->sex.Check_Sex[2]->click();
    EXPECT_FALSE(d->sex.Check_Sex[1]->isChecked()) << "at most one box";
    d->Command_Find_Click();
    // The blanks around the typed name are removed before padding: 6 letters and 24 blanks make
    // 30.
    EXPECT_EQ(v->FindCriteria.surname, "Ivanov" + std::string(24, ' '));
    EXPECT_EQ(v->FindCriteria.sex, 2);
}

TEST_F(LegacyFindDialog, NumberChecks) {
    struct Case {
        const char *number, *surname;
        const char* warning;  // nullptr: accepted
    };
    // A number together with a surname is refused whatever its length. Alone it may have 7 digits
    // but not 8.
    for (const Case c : {Case{"12345", "IVANOV", "Clear blue or white fields!"}, Case{"12345678", "", "Too long ID!"},
                         Case{"1234567", "", nullptr}}) {
        auto d = Dialog();
        // The viewer outlives each dialog, so the last case's answer has to be cleared or a
        // refusal could pass for a Find.
        v->FindConfirmed = 0;
        v->FindCriteria.contingent = "";
        d->Text_HistoryNumber->setText(c.number);
        d->Text_SurName->setText(c.surname);
        // Filling the boxes can already bring up messages; clearing here leaves those of Find
        // alone.
        boxes.Clear();
        d->Command_Find_Click();
        if (c.warning) {
            EXPECT_EQ(Shown(), std::vector<std::string>({c.warning})) << c.number;
            EXPECT_FALSE(Confirmed()) << c.number;
            EXPECT_EQ(v->FindCriteria.contingent, "") << c.number;
        } else {
            EXPECT_TRUE(Shown().empty()) << c.number;
            EXPECT_TRUE(Confirmed());
            // Seven digits and three blanks fill the field's 10 characters.
            EXPECT_EQ(v->FindCriteria.contingent, "1234567   ");
        }
    }
    // While typing: the number beside a name, then a long number.
    auto d = Dialog();
    d->Text_Name->setText("Ann");
    boxes.Clear();
    d->Text_HistoryNumber->setText("12345678");
    // Only the first and last messages are compared, so the number of messages in between stays
    // open.
    EXPECT_EQ(Shown().front(), "Clear blue fields!");
    EXPECT_EQ(Shown().back(), "Too long ID!");
    EXPECT_EQ(d->Text_HistoryNumber->text(), "12345678") << "the text stays as typed";
}

TEST_F(LegacyFindDialog, CancelConfirmsNothingAndCaptionsFollowTheSettings) {
    // Starts from the confirmed state, so the check below shows that Cancel really resets it.
    v->FindConfirmed = -1;
    auto d = Dialog();
    d->Text_SurName->setText("X");
    d->Command_Cancel_Click();
    EXPECT_FALSE(Confirmed());
    EXPECT_EQ(v->FindCriteria.surname, "");
    for (const char* hide : {"1", "0"}) {
        // The setting is changed before a new dialog is built, so each dialog meets its own value.
        Set("VIEW", "HideSecondName", hide);
        d = Dialog();
        d->show();
        EXPECT_EQ(d->Text_SekondName->isVisible(), std::string(hide) != "1") << hide;
        EXPECT_EQ(d->Label_SecondName->isVisible(), std::string(hide) != "1") << hide;
    }
    EXPECT_EQ(d->Command_Find->text(), "Find");
    EXPECT_EQ(d->Frame_Patient->title(), "Patient");
}

}  // namespace
}  // namespace archiveviewer::search::testing
