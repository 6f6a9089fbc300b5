/*
 * Drives the find dialog of the old patient list without its list window: the tests type into the
 * boxes, click, and compare the message boxes and the shared search state. The dialog reports
 * through that state, where FindRequested tells whether to search and the criteria hold the texts
 * padded to fixed widths. WindowStation::Shown empties its list on reading, so each comparison
 * covers the boxes since the last one and the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>

#include "window_station.h"
#include "workstation/archivedb_windows/form_findmdb_uxf.h"

namespace archivedb_windows_test {
namespace {

using archivedb::CriteriaText;
using archivedb::Form_FindMDB_UXF;

class FindDialog : public ::testing::Test {
  protected:
    // Looks the expected text up in the station's language file, so the tests do not depend on its
    // wording.
    std::string Message(const char* key) { return core::LangText(st.ctx, "Form_DataExam", "Mesages", key); }
    WindowStation st;
};

TEST_F(FindDialog, ANumberOrNamesButNotBoth) {
    Form_FindMDB_UXF d(st.Env());
    d.Text_SurName->setText("ABC");
    d.Text_HistoryNumber->setText("1");
    d.Text_HistoryNumber->setText("12");
    EXPECT_EQ(st.Shown(), "Clear blue fields!\nClear blue fields!") << "at every keystroke";
    d.Command_Find_Click();
    EXPECT_EQ(st.Shown(), "Clear blue or white fields!");
    EXPECT_FALSE(st.state.FindRequested);
    d.Text_SurName->clear();
    d.Text_HistoryNumber->setText("12345678");
    EXPECT_EQ(st.Shown(), "Too long ID!");
    d.Command_Find_Click();
    EXPECT_EQ(st.Shown(), "Too long ID!");
    EXPECT_EQ(d.Text_HistoryNumber->selectedText(), "12345678");
    // Nine characters with the blanks, seven without: at Find the limit applies to the trimmed
    // number. The call to Shown below drops whatever typing the blanks brought up.
    d.Text_HistoryNumber->setText(" 1234567 ");
    st.Shown();
    d.Command_Find_Click();
    EXPECT_EQ(st.Shown(), "");
    EXPECT_TRUE(st.state.FindRequested);
    EXPECT_EQ(st.state.criteria.Get(CriteriaText::Contingent), "1234567   ");
    EXPECT_EQ(st.state.criteria.sex, archivedb::kAnySex);
}

TEST_F(FindDialog, TheCriteriaAndTheSexBoxes) {
    Form_FindMDB_UXF d(st.Env());
    st.state.criteria.Set(CriteriaText::OrganName, "KNEE");  // left by the archive search
    d.sex.Check_Sex[1]->click();
    d.sex.Check_Sex[2]->click();
    EXPECT_FALSE(d.sex.Check_Sex[1]->isChecked());
    d.Text_SurName->setText("  Петров ");
    d.Text_Name->setText("Иван");
    d.Text_Year0->setText("1956");
    d.Command_Find_Click();
    const archivedb::ArchiveSearchCriteria& c = st.state.criteria;
    EXPECT_EQ(c.sex, 2);
    // Padding counts characters and not UTF-8 bytes: Петров is 6 letters in 12 bytes and gets 24
    // blanks to reach 30.
    EXPECT_EQ(c.Get(CriteriaText::Surname), "Петров" + std::string(24, ' '));
    EXPECT_EQ(c.Get(CriteriaText::FirstName), "Иван" + std::string(26, ' '));
    EXPECT_EQ(c.Get(CriteriaText::BirthYear), "1956");
    EXPECT_EQ(c.Get(CriteriaText::OrganName), "KNEE      ") << "the dialog writes only its own fields";
    Form_FindMDB_UXF again(st.Env());
    again.sex.Check_Sex[0]->click();
    again.Command_Cancel_Click();
    EXPECT_FALSE(st.state.FindRequested);
    EXPECT_EQ(st.state.criteria.sex, 2) << "cancel leaves the criteria";
}

TEST_F(FindDialog, BirthYearAndLengthLimits) {
    Form_FindMDB_UXF d(st.Env());
    d.show();
    // Taken from the clock, so the year is in the future whenever the test runs.
    const QString next = QString::number(QDate::currentDate().year() + 1);
    d.Text_Year0->setText("1");
    EXPECT_EQ(st.Shown(), "");
    // A lone digit passes while typing and is judged when the box loses the focus, so the focus
    // has to move there and away, with the events processed between.
    d.Text_Year0->setFocus();
    QApplication::processEvents();
    d.Text_SurName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(st.Shown(), Message("String2007"));
    EXPECT_EQ(d.Text_Year0->text(), "1");
    d.Text_Year0->setText("1956");
    // A fifth digit brings back the last accepted text, whereas a year still to come empties the
    // box.
    d.Text_Year0->setText("19567");
    EXPECT_EQ(st.Shown(), Message("String2007"));
    EXPECT_EQ(d.Text_Year0->text(), "1956");
    d.Text_Year0->setText(next);
    EXPECT_EQ(st.Shown(), Message("String2007"));
    EXPECT_TRUE(d.Text_Year0->text().isEmpty());
    d.Text_Name->setText(QString(31, 'A'));
    EXPECT_EQ(st.Shown(), Message("String2025"));
    EXPECT_EQ(d.Text_Name->text().size(), 30);
    d.Text_TelephonePat->setText(QString(16, '1'));
    EXPECT_EQ(st.Shown(), Message("String2035"));
    EXPECT_EQ(d.Text_TelephonePat->text().size(), 15);
}

TEST(FindDialogTexts, AcceptCaptionByLanguageAndTheUncalledLanguageWriter) {
    for (const char* lang : {"Eng", "Rus"}) {
        WindowStation st(lang);
        Form_FindMDB_UXF d(st.Env());
        EXPECT_EQ(d.Command_Find->text().toStdString(), std::string(lang) == "Rus" ? "Найти" : "Find");
        EXPECT_FALSE(d.Command_Cancel->text().isEmpty());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.sex.Check_Sex[std::size_t(i)]->icon().isNull());
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(testkit::Lines(st.Faults(d, "Form_DataExam")), "") << lang;
        QWidget card;
        card.setObjectName("Form_DataExam");
        auto* label = new QLabel("Фамилия", &card);
        label->setObjectName("Label_SurName");
        // The writer gets a plain widget with the form's name; the file is expected as .rus in the
        // Eng round as well.
        ASSERT_TRUE(d.ЗаписатьЯзыковойФайл(card));
        EXPECT_TRUE(fs::exists(st.App() / "Form_DataExam.rus"));
    }
}

}  // namespace
}  // namespace archivedb_windows_test
