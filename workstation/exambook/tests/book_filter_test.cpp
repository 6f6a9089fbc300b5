// The filter and find windows and the book menu's commands on a book of four patients.
#include <gtest/gtest.h>

#include "platform/ui/input_box.h"
#include "testkit/ini_lines.h"
#include "workstation/exambook/book_colours.h"
#include "workstation/exambook/book_commands.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

using platform::ui::MsgResult;

// Four patients written to the list file and read back, with the callbacks that the commands and
// the filter window report through. The records are 1 Орлов Иван, sex 1; 2 Петрова Анна, sex 2; 3
// Орлова Иван, sex 2; 4 Сидоров Иван, sex 1. The rows expected in the tests follow from these
// values.
struct FilterBook {
    FilterBook() : st(work.path(), 1, 1) {
        MakeWorkFolder(work.path());
        st.s.ExamNumberSize = 3;
        const char* surnames[] = {"Орлов", "Петрова", "Орлова", "Сидоров"};
        for (int n = 1; n <= 4; ++n) {
            examstore::ExamRecord r = Exam(n, surnames[n - 1], n == 2 ? "Анна" : "Иван");
            // Three digits and a space, "001 " for n = 1: the text stays four characters long
            // while ExamNumberSize is 3.
            r.imageNumber = "00" + std::to_string(n) + " ";
            r.sex = n == 2 || n == 3 ? 2 : 1;
            st.Add(r);
        }
        st.Save();
        st.Load();
        exambook::BookCommandLinks l;
        l.filter.setBlinkTimer = [this](bool on) { blink = on; };
        l.filter.setCountPanel = [this](const std::string& t) { count = t; };
        l.filter.enableTemplateButtons = [this](bool) { ++templateButtons; };
        l.hideFilteredLabel = [this] { labelHidden = true; };
        l.enableRenumberItem = [this](bool on) { renumberItem = on; };
        // Kept so that Filter can hand the same callbacks to a window built apart from commands.
        links = l;
        commands = std::make_unique<exambook::BookCommands>(st.ctx, st.s, st.store, *st.book, inputs, l);
    }
    std::unique_ptr<exambook::Form_Filtr> Filter() {
        // Builds the window directly, not through Menu_Filtr_Click, so a test can fill its fields
        // before it calls the button handlers.
        auto f = std::make_unique<exambook::Form_Filtr>(st.ctx, st.s, st.store, *st.book, links.filter, &st.window);
        EXPECT_TRUE(f->Form_Load());
        return f;
    }
    std::vector<std::string> Surnames() const {
        std::vector<std::string> out;
        for (int r = 0; r < st.ListView_Exam->RowCount(); ++r) out.push_back(st.Cell(r, 2));
        return out;
    }
    bool Cyan() const { return exambook::ListBackIs(st.ListView_Exam, exambook::kFilteredBack); }
    bool Grey() const { return exambook::ListBackIs(st.ListView_Exam, exambook::kNothingFilteredBack); }

    // Declared before st, whose constructor needs the path, and so destroyed after it. In the same
    // way commands follows st and inputs, and goes before the objects it was given.
    testkit::TempDir work;
    BookStation st;
    platform::ui::ScriptedInputBoxes inputs;
    exambook::BookCommandLinks links;
    std::unique_ptr<exambook::BookCommands> commands;
    // Each flag starts opposite to the value first expected of it, so a callback that does not run
    // fails the test.
    bool blink = false, labelHidden = false, renumberItem = true;
    int templateButtons = 0;
    std::string count;
};

TEST(BookFilter, FindsThreeOutcomesAndTheRestoreEndsTheFilter) {
    FilterBook b;
    // A surname must be whole: "Орлов" keeps Орлов, not Орлова.
    auto f = b.Filter();
    // Typed in lower case, the surname still finds Орлов: case does not count, in Cyrillic too.
    f->Text_SurName->setText("орлов");
    f->Command_Find_Click();
    EXPECT_EQ(b.Surnames(), std::vector<std::string>{"Орлов"});
    EXPECT_TRUE(b.Cyan());
    EXPECT_TRUE(b.st.store.ExamListFiltered);
    EXPECT_TRUE(b.blink);
    EXPECT_EQ(b.count, "Count=1");
    EXPECT_EQ(b.templateButtons, 1);
    EXPECT_EQ(b.st.ListView_Exam->CurrentRow(), 0);
    // A partial result shows no message. The empty list also matters below, because Shown joins
    // the texts of all boxes since the last Clear.
    EXPECT_TRUE(b.st.boxes.shown().empty());

    // The filter command refuses a filtered book and shows only its warning.
    b.commands->Menu_Filtr_Click();
    EXPECT_EQ(b.st.Shown(), "Данные уже отфильтрованы!");  // a Russian station
    b.commands->Menu_Restore_Click();
    EXPECT_EQ(b.Surnames().size(), 4u);
    EXPECT_FALSE(b.st.store.ExamListFiltered);
    EXPECT_TRUE(exambook::ListBackIs(b.st.ListView_Exam, exambook::kPlainBack));
    EXPECT_FALSE(b.blink);
    EXPECT_TRUE(b.labelHidden);
    EXPECT_EQ(b.count, "Count=4");

    // Nothing set: every exam fits, the book stays whole on grey.
    b.st.boxes.Clear();
    f = b.Filter();
    f->Command_Find_Click();
    EXPECT_EQ(b.st.Shown(), "All data correspond to preset criterion!");
    EXPECT_EQ(b.Surnames().size(), 4u);
    EXPECT_TRUE(b.Grey());
    EXPECT_FALSE(b.st.store.ExamListFiltered);

    // Nobody fits: the whole book again, grey, not filtered.
    b.st.boxes.Clear();
    f = b.Filter();
    f->Text_Name->setText("Пётр");
    f->Command_Find_Click();
    EXPECT_EQ(b.st.Shown(), "Data is not found!");
    EXPECT_EQ(b.Surnames().size(), 4u);
    EXPECT_TRUE(b.Grey());
    EXPECT_FALSE(b.blink);
    EXPECT_EQ(b.count, "Count=4");
}

TEST(BookFilter, TheDataCardCopiesLieOutsideTheWindowAndTakeNoPart) {
    FilterBook b;
    auto f = b.Filter();
    QWidget* copies = f->Picture_DataCopies;
    ASSERT_NE(copies, nullptr);
    EXPECT_FALSE(copies->isEnabled());
    // isVisibleTo asks whether the panel would appear once the window is shown; plain isVisible is
    // false for any child of a window that is not on screen.
    EXPECT_FALSE(copies->isVisibleTo(f.get()));
    EXPECT_FALSE(f->rect().intersects(copies->geometry()));
    const QList<QWidget*> fields = copies->findChildren<QWidget*>();
    // Guards the loop below: with no fields found it would set nothing and the test would prove
    // nothing.
    EXPECT_GE(fields.size(), 7);
    for (QWidget* c : fields) {
        // No patient has the surname or first name "x", so if these fields counted, the search
        // could not fit all four exams.
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText("x");
        if (auto* box = qobject_cast<QComboBox*>(c); box && box->isEditable()) box->setEditText("x");
    }
    f->Command_Find_Click();  // a template the copies would narrow
    EXPECT_EQ(b.st.Shown(), "All data correspond to preset criterion!");
    EXPECT_EQ(b.Surnames().size(), 4u);
}

TEST(BookFilter, SexBoxesAndMarkTickOnlyTheMatchingRows) {
    FilterBook b;
    auto f = b.Filter();
    f->sex.Check_Sex[2]->click();
    // Ticking one box unticks the other, so the criterion holds a single sex.
    f->sex.Check_Sex[1]->click();
    EXPECT_FALSE(f->sex.Check_Sex[2]->isChecked());
    EXPECT_EQ(f->sex.Criterion(), "1");
    f->sex.Check_Sex[1]->click();  // unticked: any sex
    EXPECT_EQ(f->sex.Criterion(), "0");
    // Sex 2 fits records 2 and 3, the prefix "ив" fits 1, 3 and 4, so record 3, Орлова, is the
    // only one that meets both.
    f->sex.Check_Sex[2]->click();
    f->Text_Name->setText("ив");  // first names are prefixes
    f->Cmd_Mark_Click();
    std::vector<bool> ticked;
    for (int r = 0; r < 4; ++r) ticked.push_back(b.st.ListView_Exam->Model().Checked(r));
    const std::vector<std::string> names = b.Surnames();
    // Compares by surname, not by row number, so the check holds in whatever order the list shows
    // the rows.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(ticked[std::size_t(r)], names[std::size_t(r)] == "Орлова") << names[r];
    EXPECT_EQ(b.Surnames().size(), 4u);
    EXPECT_FALSE(b.st.store.ExamListFiltered);
    EXPECT_TRUE(b.st.boxes.shown().empty());

    f->Command_ClearFields_Click();
    EXPECT_TRUE(f->Text_Name->text().isEmpty());
    EXPECT_TRUE(f->sex.Check_Sex[0]->isChecked());
    EXPECT_TRUE(f->results.Option_NoData->isChecked());
}

TEST(BookFind, FirstAndNextWithoutWrapAndTheNameLimit) {
    FilterBook b;
    b.commands->Menu_Find_Click();
    exambook::Form_Find* find = b.commands->FindWindow();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(find->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(find->isModal());
    const std::vector<std::string> names = b.Surnames();
    find->Text_Name->setText("ив");
    find->Command_FindErste_Click();
    const int first = b.st.ListView_Exam->CurrentRow();
    EXPECT_NE(names[std::size_t(first)], "Петрова");
    int found = 1;
    // Three patients are named Иван: the first search finds one, two Next calls raise found to 3,
    // and the third Next writes the message, which ends the loop. The limit of five steps keeps a
    // search that wraps round from running for ever.
    for (int step = 0; step < 5 && find->Label_Message->text().isEmpty(); ++step) {
        const int before = b.st.ListView_Exam->CurrentRow();
        find->Command_FindNext_Click();
        if (find->Label_Message->text().isEmpty()) {
            EXPECT_GT(b.st.ListView_Exam->CurrentRow(), before);
            ++found;
        } else {
            EXPECT_EQ(b.st.ListView_Exam->CurrentRow(), before);  // no wrap, selection kept
        }
    }
    EXPECT_EQ(found, 3);
    EXPECT_EQ(find->Label_Message->text().toStdString(), "Данные не найдены!");

    // A 31st character is cut off.
    find->Text_SurName->setText(QString(31, QChar(u'я')));
    EXPECT_EQ(find->Text_SurName->text().size(), 30);
    // Opening it again shows the same window.
    b.commands->Menu_Find_Click();
    EXPECT_EQ(b.commands->FindWindow(), find);
}

TEST(BookCommandsTest, EditNumberOnlyOnBlueRowsAndRenumberEndsTheFilter) {
    FilterBook b;
    b.st.Click(0);
    b.commands->Menu_EditNumber_Click();
    EXPECT_EQ(b.st.Shown(), "Action is forbidden for this string!");
    EXPECT_TRUE(b.inputs.shown().empty());

    // A restored row is blue; its number takes the first four characters of the answer.
    exambook::ExamListModel& m = b.st.ListView_Exam->Model();
    std::array<std::string, exambook::kBookColumns> texts;
    for (int c = 0; c < exambook::kBookColumns; ++c) texts[std::size_t(c)] = m.Text(0, c);
    m.SetRow(0, texts, m.IconName(0), exambook::RowColour::Blue);
    // Column 11 holds the exam identifier, which finds the record in the store whatever its row.
    const std::string id = b.st.Cell(0, 11);
    b.inputs.Answer(std::string("  12345 "));
    b.commands->Menu_EditNumber_Click();
    const std::int32_t index = exambook::FindExamIndex(b.st.store, id);
    ASSERT_GE(index, 0);
    // Spaces go first, then the cut: "  12345 " becomes "12345" and then "1234". Cutting first
    // would leave only "12" after the spaces.
    EXPECT_EQ(b.st.store.ExamList[std::size_t(index)].imageNumber, "1234");
    // Cancel changes nothing.
    b.commands->Menu_EditNumber_Click();
    // The one answer given to inputs was used by the first call, so the second call got none.
    EXPECT_EQ(b.st.store.ExamList[std::size_t(index)].imageNumber, "1234");

    auto f = b.Filter();
    f->Text_SurName->setText("Петрова");
    f->Command_Find_Click();
    ASSERT_TRUE(b.st.store.ExamListFiltered);
    // Renumbering covers the whole book: the filter has left one row, yet all four exams come back
    // and get numbers.
    b.commands->Menu_NewNumString_Click();
    EXPECT_FALSE(b.st.store.ExamListFiltered);
    EXPECT_FALSE(b.renumberItem);
    EXPECT_EQ(b.Surnames().size(), 4u);
    std::vector<std::string> numbers;
    for (int i = 0; i < b.st.store.ExamCount; ++i) numbers.push_back(b.st.store.ExamList[std::size_t(i)].imageNumber);
    // The edited "1234" is gone as well: numbers follow the position in ExamList, as three digits
    // and a space.
    EXPECT_EQ(numbers, (std::vector<std::string>{"001 ", "002 ", "003 ", "004 "}));
    // The file holds them: a second station reads the same numbers.
    BookStation second(b.work.path(), 2, 2);
    // This station has ExamNumberSize 4, yet it reads the three-digit numbers as they were stored.
    second.Load();
    EXPECT_EQ(second.store.ExamList[0].imageNumber, "001 ");
}

}  // namespace
}  // namespace exambook_test
