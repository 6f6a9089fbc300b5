// The diary as the main window's "Cal" opens it on a program folder laid out by the
// installation: the day files it shares with the workstation's planner, storing on a day
// change and at closing, a store that fails, a damaged task file and the reminder.
#include "archiveviewer/shell/form_calendar.h"

#include <gtest/gtest.h>

#include <QImage>

#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "dayplanner/day_file.h"

namespace archiveviewer::testing {
namespace {

using dayplanner::PlannerTaskRecord;

// The program's windows as far as the diary goes: "Cal" as archiveviewer/app shows it.
class DiaryWindows final : public ViewerWindows {
  public:
    // The main window is held as a reference to the fixture's pointer because this object is made
    // before the window exists. ShowCalendar reads the pointer only at the click, when Open has
    // filled it.
    DiaryWindows(Viewer& v, MDIForm1*& main) : v_(v), main_(main) {}
    // Only the calendar counts as available, so "Cal" is the one window button that these tests
    // need enabled, and the four Create methods can return nullptr.
    bool Available(ViewerWindowKind kind) const override { return kind == ViewerWindowKind::Calendar; }
    QWidget* CreateImageWindow() override { return nullptr; }
    QWidget* CreateExamListWindow() override { return nullptr; }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override { return nullptr; }
    void ShowCalendar() override { ShowDiary(v_, main_, open); }
    // ShowDiary fills this in. QPointer turns null once the window is destroyed, so w() and Open
    // may be used only while a diary exists.
    QPointer<Form_Calendar> open;

  private:
    Viewer& v_;
    MDIForm1*& main_;
};

// Fixture that drives the diary through the real toolbar and then looks at both sides: Rows reads
// what the window shows, while Day, Note and Tasks go to the files in the program's Calendar
// folder.
class Diary : public ViewerStation {
  public:
    // Starts the viewer, loads the settings, builds the main window and presses "Cal", in that
    // order. The language has to be in the settings before Start. The checks are EXPECT and not
    // ASSERT because gtest's ASSERT can only be used in a function returning void.
    Form_Calendar& Open(const char* lang = "Eng") {
        Set("Main", "Lang", lang);
        EXPECT_EQ(Start(), ViewerStartResult::Running);
        windows = std::make_unique<DiaryWindows>(*v, mainPtr);
        // The windows object must be in place before MDIForm_Load, which settles whether "Cal" is
        // enabled from what it reports as available.
        v->windows = windows.get();
        LoadSettingsAfterLogin(*v, nullptr);
        main = std::make_unique<MDIForm1>(*v);
        mainPtr = main.get();
        main->MDIForm_Load();
        EXPECT_TRUE(main->Button("Cal")->isEnabled());
        main->Toolbar1_ButtonClick("Cal");
        return *windows->open;
    }
    Form_Calendar& w() { return *windows->open; }
    // The month defaults to March because the station's clock stands at 3 March 2007, the day the
    // diary opens on.
    fs::path Day(int d, int m = 3) const { return App() / "Calendar" / dayplanner::DayFileName(2007, m, d); }
    fs::path Note(int d, int m = 3) const { return App() / "Calendar" / dayplanner::NoteFileName(2007, m, d); }
    // Decodes the day file from disk and not from the window, so a comparison with it proves what
    // was stored. The code page is the viewer's own, as the text bytes depend on it.
    std::vector<PlannerTaskRecord> Tasks(int d) { return dayplanner::LoadDay(Day(d).string(), v->ctx.codePage).tasks; }
    // Changes the selection in the calendar control as a click would, so that the window's own
    // handling of a day change does the storing and loading.
    void Pick(int d, int m = 3) { w().Calendar1->setSelectedDate(QDate(2007, m, d)); }
    // Fills the three boxes and presses Add. It reports nothing itself: a task that is refused
    // shows only by its absence from Rows.
    void Add(const char* hour, const char* minute, const char* text) {
        w().Text_Hour->setText(hour);
        w().Text_Minute->setText(minute);
        w().Text_New->setText(QString::fromUtf8(text));
        w().Command_Add_Click();
    }
    // One string for each task in list order, such as "[x] 09:30 Meeting" for a checked one. The
    // mark comes from the check box of the time column.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < w().ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w().ListView1->topLevelItem(i);
            rows.push_back((it->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + it->text(0).toStdString() + " " +
                           it->text(1).toStdString());
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the main window goes first and the windows object
    // it works with through the viewer goes after it.
    MDIForm1* mainPtr = nullptr;
    std::unique_ptr<DiaryWindows> windows;
    std::unique_ptr<MDIForm1> main;
};

TEST_F(Diary, OneWindowOnTodayWithItsTextsInEitherLanguage) {
    struct Case {
        const char* lang;
        const char* caption;
        const char* time;
        const char* make;
    };
    // Both rounds use the same program folder. The second one starts clean only because closing
    // the diary at the end of the first removed the empty day file.
    for (const Case c : {Case{"Eng", "Plan", "Time", "Make"}, Case{"Rus", "Ежедневник", "Время", "Задача"}}) {
        SCOPED_TRACE(c.lang);
        Form_Calendar& d = Open(c.lang);
        EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(d.ListView1->headerItem()->text(0).toStdString(), c.time);
        EXPECT_EQ(d.ListView1->headerItem()->text(1).toStdString(), c.make);
        EXPECT_EQ(d.Command_OK->text().toStdString(), "OK");
        for (QPushButton* b : {d.Command_Add, d.Command_Close}) {
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_FALSE(b->toolTip().isEmpty());
        }
        EXPECT_EQ(d.ShownYear() + d.ShownMonth() + d.ShownDay(), "20070303");
        // A day shown for the first time gets its empty task file, and no note.
        EXPECT_EQ(testkit::ReadBytes(Day(3)), std::string(4, '\0'));
        EXPECT_FALSE(fs::exists(Note(3)));
        main->Toolbar1_ButtonClick("Cal");
        EXPECT_EQ(&w(), &d) << "a second press shows the same window";
        d.close();
        // The empty file thus exists only while its day is on show.
        EXPECT_FALSE(fs::exists(Day(3))) << "a day left without tasks has no file";
    }
}

TEST_F(Diary, TasksAndNoteAreStoredInTheStationsCodePageOnADayChangeAndAtClosing) {
    Open("Rus");
    // Three cases of input: "9" is padded to "09", an empty minute becomes "00", and the third
    // task is refused because 09:30 is already taken, even though its hour is typed with a zero
    // and its text differs.
    Add("9", "30", "Позвонить");
    Add("08", "", "Обход");
    Add("09", "30", "Another text at the same time");
    ASSERT_EQ(Rows(), (std::vector<std::string>{"[x] 09:30 Позвонить", "[x] 08:00 Обход"}));
    // The unchecked state returns below as the zero byte that opens the first stored record.
    w().ListView1->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    w().ListView1_ColumnClick(1);  // sorted order is the stored order
    w().RichTextBox1->setPlainText("Принести снимки");
    // One pick does two jobs: it stores the tasks and note of the 3rd, then shows the 7th, whose
    // list and note are empty.
    Pick(7);
    EXPECT_EQ(Tasks(3), (std::vector<PlannerTaskRecord>{{false, "08", "00", "Обход"}, {true, "09", "30", "Позвонить"}}));
    const std::string bytes = testkit::ReadBytes(Day(3));
    // The count is stored with its low byte first, so two tasks give 02 00 00 00.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    // One record is the check byte, two digits of hour, two of minute, then the text: 1 + 4 + 5 =
    // 10 bytes, with "Обход" at one byte a letter. The literal is split after \x00 because the
    // escape would otherwise swallow the digits of "0800", and the length is given because the
    // string begins with a zero byte.
    EXPECT_EQ(bytes.substr(4, 10), std::string("\x00" "0800\xCE\xE1\xF5\xEE\xE4", 10));
    EXPECT_TRUE(fs::exists(Note(3)));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(w().RichTextBox1->toPlainText().isEmpty());

    // A note that holds only a picture is kept; a note emptied loses its file.
    const fs::path picture = tmp_ / "dot.bmp";
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(QString::fromStdString(picture.string()), "BMP"));
    ASSERT_TRUE(w().RichTextBox1->Caret().InsertPictureFile(picture.string()));
    // Going back stores the 7th by the same path as before: its note file stays for the picture,
    // while its task file goes since no task was added.
    Pick(3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[ ] 08:00 Обход", "[x] 09:30 Позвонить"}));
    EXPECT_TRUE(w().RichTextBox1->toPlainText().contains(QString::fromUtf8("Принести снимки")));
    EXPECT_TRUE(fs::exists(Note(7)));
    EXPECT_FALSE(fs::exists(Day(7)));
    // Emptying the note and removing both tasks leaves nothing to store for the 3rd. Item 0 is
    // chosen twice because the list moves up after the first removal.
    w().RichTextBox1->ClearAll();
    w().ListView1->setCurrentItem(w().ListView1->topLevelItem(0));
    w().Command_Close_Click();
    w().ListView1->setCurrentItem(w().ListView1->topLevelItem(0));
    w().Command_Close_Click();
    // OK stores on closing, which here means that both files of the 3rd are deleted, without any
    // message.
    w().Command_OK_Click();
    EXPECT_FALSE(fs::exists(Note(3)));
    EXPECT_FALSE(fs::exists(Day(3)));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Diary, ADayThatCannotBeStoredStaysShownAndItsFileAsItWas) {
    Open();
    Add("10", "00", "Meeting");
    // Going to the 4th and back puts "Meeting" into the file of the 3rd, so there is an older
    // stored state that the failing store must leave alone.
    Pick(4);
    Pick(3);
    Add("11", "00", "Not yet stored");
    fs::permissions(Day(3), fs::perms::owner_read);  // a file the store may not replace
    const std::string before = testkit::ReadBytes(Day(3));
    // The store of the 3rd comes before the 5th is loaded. When it fails there is one message, the
    // calendar's selection goes back to the 3rd, the unsaved task stays in the list, and the 5th
    // gets no empty file.
    Pick(5);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(w().ShownDay(), "03");
    EXPECT_EQ(w().Calendar1->selectedDate(), QDate(2007, 3, 3));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[x] 10:00 Meeting", "[x] 11:00 Not yet stored"}));
    EXPECT_EQ(testkit::ReadBytes(Day(3)), before);
    EXPECT_FALSE(fs::exists(Day(5)));

    // Turning the month stores the day and shows none until one is picked; when the store
    // fails, the day stays.
    w().Calendar1->setCurrentPage(2007, 4);
    EXPECT_EQ(w().ShownDay(), "03");
    // With the file writable again, the next turn of the month can store the day that was held
    // back.
    fs::permissions(Day(3), fs::perms::owner_read | fs::perms::owner_write);
    w().Calendar1->setCurrentPage(2007, 5);
    // Year, month and day are all empty when no day is shown, so the joined string is empty too.
    EXPECT_EQ(w().ShownYear() + w().ShownMonth() + w().ShownDay(), "");
    EXPECT_TRUE(Rows().empty());
    // The task added before the failure has now reached the file beside the older one.
    EXPECT_EQ(Tasks(3).size(), 2u);
}

TEST_F(Diary, ADamagedTaskFileShowsWhatItHoldsWarnsAndIsKeptAsBad) {
    fs::create_directories(App() / "Calendar");
    std::string bytes = dayplanner::EncodeDay({{true, "07", "15", "Kept"}}, platform::CodePage::Cp1252);
    bytes[0] = 5;  // five tasks said, one held
    // The file has to be there before Open, because the diary loads today's file as it is shown.
    testkit::WriteBytes(Day(3), bytes);
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[x] 07:15 Kept"}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(".bad"), std::string::npos);
    // The copy holds the damaged bytes unchanged, wrong count included, so nothing is lost when
    // the day file is written anew.
    EXPECT_EQ(testkit::ReadBytes(fs::path(Day(3).string() + ".bad")), bytes);
    // Closing stores the one task that could be read, and the day file decodes normally again.
    w().close();
    EXPECT_EQ(Tasks(3), (std::vector<PlannerTaskRecord>{{true, "07", "15", "Kept"}}));
}

// Every 30 s a checked task is due from its minute to ten minutes after it, across
// midnight too; the first due one in list order is selected, with one beep and no box.
TEST_F(Diary, TheReminderTakesTheFirstDueTaskOncePerTick) {
    Open();
    Add("10", "00", "Ten");
    Add("10", "05", "Five past");
    Add("23", "55", "Late");
    Add("12", "00", "Unchecked");
    w().ListView1->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    // This row is put straight into the list, past the Add button, because its time is no number.
    // Though checked, it must never come out as due.
    new QTreeWidgetItem(w().ListView1, {"ab:cd", "From a damaged file"});
    w().ListView1->topLevelItem(4)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w().Часы1->interval(), 30000);
    EXPECT_TRUE(w().Часы1->isActive());
    struct Case {
        int hour, minute;
        const char* due;  // "" for none
    };
    // Both ends of the ten minutes count: "Ten" is due from 10:00 to 10:10. At 10:07 "Five past"
    // is due as well but stands lower in the list, so it is taken only from 10:11 to 10:15. "Late"
    // at 23:55 is still due at 0:05, ten minutes on, and no longer at 0:06.
    const Case cases[] = {{9, 59, ""},   {10, 0, "Ten"},       {10, 7, "Ten"},  {10, 10, "Ten"},
                          {10, 11, "Five past"}, {10, 15, "Five past"}, {10, 16, ""}, {12, 0, ""},
                          {23, 59, "Late"}, {0, 3, "Late"},       {0, 5, "Late"}, {0, 6, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // Without this the selection of the previous case could pass for the result of this one.
        w().ListView1->setCurrentItem(nullptr);
        // The date stays the 3rd even for 0:03, so the match across midnight goes by the time of
        // day alone.
        clock_.Set({2007, 3, 3, c.hour, c.minute, 0, 0});
        // The tick is called directly, so the test need not wait for the timer.
        w().Часы1_Timer();
        const QTreeWidgetItem* selected = w().ListView1->currentItem();
        EXPECT_EQ(selected ? selected->text(1).toStdString() : "", c.due);
    }
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace archiveviewer::testing
