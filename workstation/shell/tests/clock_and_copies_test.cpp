// The clock check, the daily safety copies and the day schedules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/shell/clock_check.h"
#include "workstation/shell/daily_copies.h"
#include "workstation/shell/day_schedule.h"
#include "ws_station.h"

namespace shell_test {
namespace {

using platform::LocalTime;
using platform::ui::MsgResult;

// A missing key comes back as the empty default, so "" in a check means that nothing was stored.
std::string CurSec(const WsStation& st) { return core::IniGetStr(st.ws.ctx, "MAIN", "CurSec", ""); }
// The value goes into the station's main ini file, so the code under test meets it the way a real
// start does.
void SetKey(const WsStation& st, const char* section, const char* key, const std::string& value) {
    platform::WriteProfileString(st.ws.ctx.MainIniPath, section, key, value, st.ws.ctx.codePage);
}
// Expected stamps come from the same ClockStamp the check uses. The tests therefore fix how stamps
// are compared and stored, not how a time is turned into a number.
std::string Stamp(const LocalTime& t) { return std::to_string(shell::ClockStamp(t)); }

// Each row puts one stored stamp against a clock standing at 1 February 2025, 07:00. A stamp ahead
// of the clock by exactly kClockToleranceSeconds still raises no question, while one from 2
// February, 07:00, a whole day ahead, does. Missing and unreadable values pass silently.
TEST(ClockCheck, AsksOnlyWhenTheClockStandsClearlyEarlier) {
    LocalTime now{2025, 2, 1, 7, 0, 0, 0};
    struct Case {
        const char* name;
        std::string stored;
        bool asked;
    } cases[] = {
        {"missing", "", false},
        {"not numeric", "abc", false},
        {"same second", Stamp(now), false},
        {"within the tolerance", std::to_string(shell::ClockStamp(now) + shell::kClockToleranceSeconds),
         false},
        // 31 January 20:00 then 1 February 07:00: the old count fell back here.
        {"month end", Stamp({2025, 1, 31, 20, 0, 0, 0}), false},
        {"clock set back a day", Stamp({2025, 2, 2, 7, 0, 0, 0}), true},
        // An old clock-seconds value is recognised and replaced, never compared.
        {"old clock seconds", "64065024000", false},
    };
    for (const Case& c : cases) {
        // A fresh station for each row keeps the stored stamp and the list of shown boxes from
        // leaking into the next one.
        WsStation st(now);
        // An empty entry leaves the key out altogether, which makes it the "missing" row.
        if (!c.stored.empty()) SetKey(st, "MAIN", "CurSec", c.stored);
        // No answer is queued, so the row that asks also goes on, with what the scripted box
        // returns by itself.
        EXPECT_EQ(shell::TestComputerTimer(st.ws.ctx), shell::ClockCheck::GoOn) << c.name;
        EXPECT_EQ(st.boxes.shown().size(), c.asked ? 1u : 0u) << c.name;
        // Whatever was stored, going on replaces it with the stamp of now, even when the old stamp
        // was the later one.
        EXPECT_EQ(CurSec(st), Stamp(now)) << c.name;
    }
}

// Refusing must leave the later stamp in place: with the clock still a day behind it, the next
// check has the same reason to ask again.
TEST(ClockCheck, NoEndsTheProgramAndKeepsTheStoredStamp) {
    WsStation st({2025, 2, 1, 7, 0, 0, 0});
    std::string later = Stamp({2025, 2, 2, 7, 0, 0, 0});
    SetKey(st, "MAIN", "CurSec", later);
    st.boxes.Answer(MsgResult::No);
    EXPECT_EQ(shell::TestComputerTimer(st.ws.ctx), shell::ClockCheck::EndProgram);
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(
        st.boxes.shown()[0].text,
        "Critical error: computer timer is bad! Computer year=2025, computer month=02, computer day=01. "
        "Continue work?");
    EXPECT_EQ(st.boxes.shown()[0].buttons, platform::ui::MsgButtons::YesNo);
    // The second button of a Yes/No box is No, so pressing Enter without reading ends the program
    // instead of continuing with a bad clock.
    EXPECT_EQ(st.boxes.shown()[0].defaultButton, platform::ui::MsgDefault::Second);
    EXPECT_EQ(CurSec(st), later);
}

// The load stores the stamp of now.
TEST(ClockCheck, TheLoadStoresTheStampOfNow) {
    const LocalTime now{2025, 2, 1, 7, 0, 0, 0};
    WsStation station(now);
    station.WriteList(1);
    // "1" differs from the stamp of now, so finding that stamp afterwards proves that Form_Load
    // wrote it.
    SetKey(station, "MAIN", "CurSec", "1");
    {
        shell::Form_Main w(station.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown);
        EXPECT_EQ(CurSec(station), Stamp(now));
    }
}

// The SaveConfig folder has to exist already, because directory_iterator throws on a missing one;
// this also holds for the test that expects no copies.
std::vector<std::string> SaveConfigNames(const WsStation& st) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(st.App() / "SaveConfig"))
        names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. Sorting makes the comparison stable, and expected
    // lists must be in byte order too: "exams08_2 (3).dat" comes before "exams_.dat" because '0'
    // sorts before '_'.
    std::sort(names.begin(), names.end());
    return names;
}

// Each dictionary holds its own file name as content, so a copy can be traced back to its source.
// These seven sources give up to eight copies, since exams.dat is copied under two names.
void WriteSources(const WsStation& st) {
    testkit::WriteBytes(st.Work() / "Exams" / "exams.dat", "list");
    for (const char* d : {"phys.dat", "lab.dat", "diag.dat", "depout.dat", "depin.dat"})
        testkit::WriteBytes(st.Work() / "Dat" / d, d);
    testkit::WriteBytes(st.Big() / "BibExams" / "bigexams.dat", "index");
}

TEST(DailyCopies, FirstStartOfTheDayCopiesOnceWithTheDatedNames) {
    WsStation st({2025, 3, 8, 14, 10, 0, 0});
    WriteSources(st);
    shell::ЗарезервироватьТекущийExamsDat(st.ws.ctx, st.ws.settings, {});
    std::vector<std::string> expected = {"bigexams08.dat",    "depin08.dat", "depout08.dat", "diag08.dat",
                                         "exams08_2 (3).dat", "exams_.dat",  "lab08.dat",    "phys08.dat"};
    EXPECT_EQ(SaveConfigNames(st), expected);
    // The content shows that the dated copy was made from the dictionary of the same name and not
    // from a neighbour.
    EXPECT_EQ(testkit::ReadBytes(st.App() / "SaveConfig" / "depin08.dat"), "depin.dat");
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "MAIN", "CurDey", ""), "08");
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "MAIN", "CurMonth", ""), "03");

    // Removing one copy makes a second run visible: had the call on the same day copied again,
    // exams_.dat would be back.
    fs::remove(st.App() / "SaveConfig" / "exams_.dat");
    shell::ЗарезервироватьТекущийExamsDat(st.ws.ctx, st.ws.settings, {});
    EXPECT_FALSE(fs::exists(st.App() / "SaveConfig" / "exams_.dat"));
}

TEST(DailyCopies, NamesOfOtherDaysAndMissingSources) {
    WsStation st({2025, 3, 5, 10, 15, 0, 0});
    testkit::WriteBytes(st.Work() / "Exams" / "exams.dat", "list");
    shell::ЗарезервироватьТекущийExamsDat(st.ws.ctx, st.ws.settings, {});
    // The 5th is no index day; the missing dictionaries leave their copies out.
    EXPECT_EQ(SaveConfigNames(st), (std::vector<std::string>{"exams05_1 (3).dat", "exams_.dat"}));
    // The day is marked as done although the dictionaries were not there to copy.
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "MAIN", "CurDey", ""), "05");
}

// A refused call must not use up the day. CurDey stays empty after both refusals, one for the user
// mode and one for archive data, so the later call in user mode 1 still makes the full set of
// eight.
TEST(DailyCopies, NoneForAPhysicianOrArchiveData) {
    WsStation st;
    WriteSources(st);
    st.ws.settings.UserMode = 2;
    shell::ЗарезервироватьТекущийExamsDat(st.ws.ctx, st.ws.settings, {});
    shell::ЗарезервироватьТекущийExamsDat(st.ws.ctx, {}, {.ArchiveMode = true});
    EXPECT_TRUE(SaveConfigNames(st).empty());
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "MAIN", "CurDey", ""), "");
    st.ws.settings.UserMode = 1;
    shell::ЗарезервироватьТекущийExamsDat(st.ws.ctx, st.ws.settings, {});
    EXPECT_EQ(SaveConfigNames(st).size(), 8u);
}

// The weekdays count from Monday as 1, so 7 March is a 5. Period 7 is due on that Friday and not
// on Saturday the 8th; period 5 is due on Monday the 10th and not on Tuesday. Period 30 goes by
// the month: on the 8th it is due with "02" stored and not with "03".
TEST(DaySchedule, PeriodsOnADayOtherThanTheStoredOne) {
    struct Case {
        int period;
        int day;
        int weekday;
        const char* storedMonth;
        bool due;
    } cases[] = {
        {1, 7, 5, "03", true},   {1, 8, 6, "03", false}, {2, 8, 6, "03", true},  {5, 10, 1, "03", true},
        {5, 11, 2, "03", false}, {7, 7, 5, "03", true},  {7, 8, 6, "03", false}, {30, 8, 6, "02", true},
        {30, 8, 6, "03", false}, {0, 8, 6, "03", true},  {4, 8, 6, "03", true},
    };
    for (const Case& c : cases) {
        // The day is given both as two-digit text and as a number, so 7 becomes "07" and 7.
        shell::DayStamp d{c.day < 10 ? "0" + std::to_string(c.day) : std::to_string(c.day), "03", c.day,
                          c.weekday};
        // The stored day "5" matches none of the days in the table, so the results depend on the
        // period, weekday and month alone.
        EXPECT_EQ(shell::PeriodDue(c.period, d, c.storedMonth, "5"), c.due) << c.period << " day " << c.day;
    }
}

TEST(DaySchedule, DarkFramesAndBackupOnTheStoredDay) {
    WsStation st({2025, 3, 7, 9, 0, 0, 0});  // a Friday
    // Nothing is stored yet, and a dark frame that was never recorded counts as due.
    EXPECT_TRUE(shell::DarkFrameDueToday(st.ws.ctx));
    SetKey(st, "Device", "FonCurDay", "07");
    SetKey(st, "Device", "FonCurMonth", "03");
    EXPECT_FALSE(shell::DarkFrameDueToday(st.ws.ctx));
    // Period -1 overrides the stored day: the frame is due again although today is already
    // recorded.
    SetKey(st, "Device", "FonPeriod", "-1");
    EXPECT_TRUE(shell::DarkFrameDueToday(st.ws.ctx));

    // The dark frame's record under Device does not count for the backup, which keeps its own day
    // and month under BACKUP.
    EXPECT_TRUE(shell::BackupDueToday(st.ws.ctx));  // period 7, Friday
    SetKey(st, "BACKUP", "CurDey", "07");
    SetKey(st, "BACKUP", "CurMonth", "03");
    EXPECT_FALSE(shell::BackupDueToday(st.ws.ctx));
}

}  // namespace
}  // namespace shell_test
