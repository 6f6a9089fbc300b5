// The day planner on a program folder as the install lays it out, with a test clock and
// scripted message boxes: its day files, the entry row's checks, the reminder and the note
// that is kept as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <unistd.h>

#include "core/language.h"
#include "core/layout_font.h"
#include "testkit/installed_program.h"
#include "testkit/temp_dir.h"
#include "workstation/dayplanner/form_calendar.h"

namespace {

namespace fs = std::filesystem;
using dayplanner::PlannerTaskRecord;

// Qt keeps referring to argc and argv for as long as the application object lives, so they are
// static. The object is created once, shared by all the tests and never deleted, since a process
// may have only one.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "planner_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Builds a program folder and a context with the clock at 7 March 2026, 09:05, but opens no form
// yet. A test can therefore write day files or move the clock before Open runs the load.
struct Planner {
    explicit Planner(const std::string& lang = "Eng") : clock(platform::LocalTime{2026, 3, 7, 9, 5}) {
        EnsureApplication();
        core::SubstituteLayoutFont();
        testkit::CopyInstalledProgramFolder(app());
        fs::create_directories(app() / "Calendar");
        ctx.AppPath = app().string();
        ctx.MainIniPath = (app() / "lumbra.ini").string();
        ctx.LangCode = lang;
        ctx.codePage = platform::CodePageForLang(lang);
        ctx.clock = &clock;
        ctx.messages = &boxes;
    }
    fs::path app() const { return dir / "App"; }
    fs::path Day(int d, int m = 3) const { return app() / "Calendar" / dayplanner::DayFileName(2026, m, d); }
    void WriteDay(int d, const std::vector<PlannerTaskRecord>& tasks) {
        // A failed ASSERT leaves only this helper, which is why it returns void; the test that
        // called it goes on.
        ASSERT_TRUE(dayplanner::SaveDay(Day(d).string(), tasks, ctx.codePage));
    }
    std::vector<PlannerTaskRecord> ReadDay(int d) { return dayplanner::LoadDay(Day(d).string(), ctx.codePage).tasks; }
    planner::Form_Calendar& Open() {
        w = std::make_unique<planner::Form_Calendar>(ctx);
        w->Form_Load();
        w->show();
        return *w;
    }
    // Works through the calendar's selection signal, which is sent only when the date changes.
    // Picking the day already selected does nothing.
    void Pick(int d, int m = 3) { w->Calendar1->setSelectedDate(QDate(2026, m, d)); }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w->ListView1->topLevelItem(i);
            rows.push_back((it->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + it->text(0).toStdString() + " " +
                           it->text(1).toStdString());
        }
        return rows;
    }
    // Hands over the warnings and empties the store, so a call returns just those shown since the
    // previous one.
    std::vector<std::string> Warnings() {
        std::vector<std::string> t;
        for (const auto& b : boxes.shown()) t.push_back(b.text);
        boxes.Clear();
        return t;
    }
    // setText fires the same change signals as typing, so the hour and minute pass the box checks
    // before the button is clicked.
    void Add(const char* hour, const char* minute, const std::string& text) {
        w->Text_Hour->setText(QString::fromUtf8(hour));
        w->Text_Minute->setText(QString::fromUtf8(minute));
        w->Text_New->setText(QString::fromStdString(text));
        w->Command_Add->click();
    }

    // Members are destroyed in reverse order, so the form goes first, while the context it refers
    // to, the message boxes, the clock and the folder still exist. Keep the form last.
    testkit::TempDir dir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    std::unique_ptr<planner::Form_Calendar> w;
};

TEST(Planner, LoadShowsTodaysTasksInTheLanguageOfTheStation) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        Planner p(lang);
        // One armed and one unarmed task, so that both states of the check box are seen to survive
        // the file.
        p.WriteDay(7, {{true, "09", "00", "Meeting"}, {false, "13", "30", "Call"}});
        planner::Form_Calendar& w = p.Open();
        EXPECT_TRUE(w.PlannerOpen());
        EXPECT_EQ(w.windowTitle().toStdString(), core::LangText(p.ctx, "Form_Calendar", "Form", "Title"));
        EXPECT_FALSE(w.windowTitle().isEmpty());
        EXPECT_EQ(w.ListView1->headerItem()->text(1).toStdString(),
                  core::LangText(p.ctx, "Form_Calendar", "ListView", "Shedule_T"));
        EXPECT_EQ(w.Command1->text().toStdString(), std::string(lang) == "Rus" ? "Отмена" : "Cancel");
        EXPECT_EQ(w.Text1->text().toStdString(), "09:05");
        EXPECT_EQ((std::tie(w.ShownYear(), w.ShownMonth(), w.ShownDay())),
                  std::make_tuple(std::string("2026"), std::string("03"), std::string("07")));
        EXPECT_EQ(p.Rows(), (std::vector<std::string>{"[x] 09:00 Meeting", "[ ] 13:30 Call"}));
        EXPECT_TRUE(p.Warnings().empty());
    }
}

// Looking at a day writes nothing; a day left without tasks has no file.
TEST(Planner, AnEmptyDayLeavesNoFileAndAPickedDayIsSavedFirst) {
    Planner p;
    p.WriteDay(8, {{true, "10", "00", "Old"}});
    p.Open();
    // Loading a day without tasks must not create its file.
    EXPECT_FALSE(fs::exists(p.Day(7)));
    p.Add("11", "15", "New");
    // Picking the 8th has to write the 7th before the list is refilled; otherwise the new 11:15
    // task would be lost.
    p.Pick(8);
    EXPECT_EQ(p.ReadDay(7), (std::vector<PlannerTaskRecord>{{true, "11", "15", "New"}}));
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"[x] 10:00 Old"}));
    // Making the item current also selects it, and the removal needs a selected item. The 8th is
    // then left empty, so going to the 9th must delete its file.
    p.w->ListView1->setCurrentItem(p.w->ListView1->topLevelItem(0));
    p.w->Command_Close->click();
    p.Pick(9);
    EXPECT_FALSE(fs::exists(p.Day(8)));
    EXPECT_FALSE(fs::exists(p.Day(9)));
}

TEST(Planner, HourAndMinuteBoxesKeepOnlyTimesOfTheDay) {
    struct Case {
        bool hour;
        const char* typed;
        const char* kept;
        bool warned;
    };
    // Each row gives the box, the typed text, what is left and whether a warning came. Three
    // characters or more of a number are cut to two, so "1.5" leaves "1.", while "600" is cut to
    // "60" and then emptied as too large. Blanks count as empty and stay.
    const Case cases[] = {
        {true, "123", "12", true}, {true, "24", "", true},   {true, "7", "7", false},  {true, "-1", "", true},
        {true, "1.5", "1.", true},   {true, "ab", "", true},   {true, " ", " ", false},  {false, "59", "59", false},
        {false, "60", "", true},   {false, "600", "", true}, {false, "05", "05", false},
    };
    Planner p;
    p.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = c.hour ? p.w->Text_Hour : p.w->Text_Minute;
        // Clearing first makes sure that the next setText is a change, as equal text sends no
        // signal. The warnings are drained after it, so that only this case's are counted.
        box->clear();
        p.Warnings();
        box->setText(c.typed);
        EXPECT_EQ(box->text().toStdString(), c.kept);
        const std::vector<std::string> warned = p.Warnings();
        EXPECT_EQ(!warned.empty(), c.warned);
        if (!warned.empty()) {
            // Only the first warning is compared, because a text that is cut and then emptied
            // warns twice.
            EXPECT_EQ(warned[0], c.hour ? "The hour must be between 00 and 23" : "The minutes must be between 00 and 59");
        }
    }
}

// The list keeps the full 120 characters until the day is saved. Going to the 8th writes the file
// and coming back reads it, which shows the cut to 95.
TEST(Planner, OneTaskATimeAndTextsCutTo95OnlyWhenSaved) {
    Planner p;
    p.Open();
    const std::string longText(120, 'x');
    p.Add("7", "", longText);
    EXPECT_EQ(p.w->Text_Hour->text() + ":" + p.w->Text_Minute->text(), "07:00");
    p.Add("07", "00", "Other");  // the time holds a task: it is only selected
    p.Add("", "", "   ");        // no text: nothing
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"[x] 07:00 " + longText}));
    p.Pick(8);
    p.Pick(7);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"[x] 07:00 " + std::string(95, 'x')}));
}

TEST(Planner, ACheckedTaskRemindsFromItsMinuteForTenMinutes) {
    // Minutes of the day for 08:59, 09:00, 09:10 and 09:11: the reminder starts on the task's
    // minute and still holds ten minutes later, but not eleven.
    const std::pair<int, bool> cases[] = {{8 * 60 + 59, false}, {9 * 60, true}, {9 * 60 + 10, true}, {9 * 60 + 11, false}};
    for (auto [minute, reminds] : cases) {
        SCOPED_TRACE(minute);
        Planner p;
        // The 08:55 task is less than ten minutes old at 08:59 and 09:00, so only its cleared
        // check box keeps it from reminding.
        p.WriteDay(7, {{false, "08", "55", "Unchecked"}, {true, "09", "00", "Checked"}});
        p.clock.Set({2026, 3, 7, minute / 60, minute % 60});
        planner::Form_Calendar& w = p.Open();
        w.ListView1->clearSelection();
        // Minimised first, because the window coming back is the sign of a reminder. The timer's
        // handler is then called directly instead of waiting for a tick.
        w.showMinimized();
        w.Часы1_Timer();
        EXPECT_EQ(!w.isMinimized(), reminds);
        EXPECT_EQ(w.ListView1->currentItem() == w.ListView1->topLevelItem(1), reminds);
    }
}

// Turning the month saves the day shown; none is shown until a day is picked.
TEST(Planner, AMonthTurnSavesTheDayAndShowsNoneUntilOneIsPicked) {
    Planner p;
    p.Open();
    p.Add("12", "00", "Lunch");
    // setCurrentPage turns the page but leaves 7 March selected. That is why the day is reopened
    // further down by a click signal and not by Pick, which would see no change of date.
    p.w->Calendar1->setCurrentPage(2026, 4);
    EXPECT_TRUE(p.w->ShownDay().empty());
    EXPECT_EQ(p.w->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(p.ReadDay(7).size(), 1u);
    p.w->Calendar1->setCurrentPage(2026, 3);
    // The day still selected is shown again by a click on it.
    emit p.w->Calendar1->clicked(QDate(2026, 3, 7));
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"[x] 12:00 Lunch"}));
}

TEST(Planner, OkSavesAndMinimisesAFailedSaveWarnsAndStays) {
    Planner p;
    p.WriteDay(7, {{true, "09", "00", "Kept"}});
    p.Open();
    p.Add("10", "00", "More");
    p.w->Command_OK->click();
    EXPECT_TRUE(p.w->isMinimized());
    EXPECT_EQ(p.ReadDay(7).size(), 2u);
    EXPECT_TRUE(p.w->PlannerOpen());

    p.w->showNormal();
    p.Add("11", "00", "Lost?");
    const std::string before = testkit::ReadBytes(p.Day(7));
    // Without write permission on the folder no file can be created or renamed in it, though the
    // existing day file itself stays writable. The byte comparison below would therefore show a
    // save that had written straight over it.
    fs::permissions(p.app() / "Calendar", fs::perms::owner_read | fs::perms::owner_exec);
    p.w->Command_OK->click();
    // Restored before the checks, so that closing the form can save and the folder can be removed
    // whatever their outcome.
    fs::permissions(p.app() / "Calendar", fs::perms::owner_all);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(p.w->isMinimized());
        EXPECT_EQ(p.Warnings(), (std::vector<std::string>{"The tasks of the day could not be saved; the earlier file is kept."}));
        EXPECT_EQ(testkit::ReadBytes(p.Day(7)), before);
    }
    p.w->Command1->click();
    EXPECT_FALSE(p.w->PlannerOpen());
    // Closing saves too, and the 11:00 task was still in the list after the failed save, so the
    // file now holds three.
    EXPECT_EQ(p.ReadDay(7).size(), 3u);
}

// The note waits for the rich-text layer: it is off, and the day's note file stays as it is.
TEST(Planner, TheNoteIsOffAndItsFileUntouched) {
    Planner p;
    const fs::path note = p.app() / "Calendar" / dayplanner::NoteFileName(2026, 3, 7);
    testkit::WriteBytes(note, "{\\rtf1 note}");
    p.Open();
    EXPECT_FALSE(p.w->RichTextBox1->isEnabled());
    EXPECT_FALSE(p.w->RichTextBox1->placeholderText().isEmpty());
    // A task is added and the day is then saved by OK and again by closing, so both ways of saving
    // are shown to leave the note alone.
    p.Add("08", "00", "Task");
    p.w->Command_OK->click();
    p.w->Command1->click();
    EXPECT_EQ(testkit::ReadBytes(note), "{\\rtf1 note}");
}

TEST(Planner, ADamagedDayShowsWhatItHoldsWithAWarning) {
    Planner p;
    std::string bytes = dayplanner::EncodeDay({{true, "09", "00", "One"}, {false, "10", "00", "Two"}}, p.ctx.codePage);
    // Dropping the last byte leaves the second record incomplete. The first must still be shown,
    // with a single warning and a ".bad" file beside the day file.
    bytes.resize(bytes.size() - 1);
    testkit::WriteBytes(p.Day(7), bytes);
    p.Open();
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"[x] 09:00 One"}));
    EXPECT_EQ(p.Warnings().size(), 1u);
    EXPECT_TRUE(fs::exists(p.Day(7).string() + ".bad"));
}

TEST(Planner, ColumnClicksSortAndReverse) {
    Planner p;
    p.WriteDay(7, {{true, "10", "00", "B"}, {true, "08", "00", "C"}, {true, "09", "00", "A"}});
    p.Open();
    // Columns are counted from 1 here: 1 is the time and 2 the task text. The three tasks are
    // stored out of order in both, so each sort has a different first row.
    p.w->ListView1_ColumnClick(1);
    EXPECT_EQ(p.Rows().front(), "[x] 08:00 C");
    p.w->ListView1_ColumnClick(1);
    EXPECT_EQ(p.Rows().front(), "[x] 10:00 B");
    p.w->ListView1_ColumnClick(2);
    EXPECT_EQ(p.Rows().front(), "[x] 09:00 A");
    // With nothing selected, removing does nothing.
    p.w->ListView1->setCurrentItem(nullptr);
    p.w->Command_Close->click();
    EXPECT_EQ(p.Rows().size(), 3u);
}

}  // namespace
