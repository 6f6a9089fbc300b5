/*
 * Runs the cleanup routines on a temporary work folder, big exams folder and program folder, and
 * checks which files are gone, moved or kept. A test creates files whose names or times matter,
 * sets the role in s or the date in clock_ where the rule depends on it, calls a routine and looks
 * at what is left. The fixture starts with ConsoleCur 1 and UserMode 3; tests for other roles
 * change s.UserMode before the call.
 */
#include "core/housekeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class Housekeeping : public ProgramFolder {
  protected:
    Housekeeping() {
        ctx.WorkPath = (tmp_ / "work").string();
        ctx.BigExamsPath = (tmp_ / "big").string();
        s.ConsoleCur = 1;
        s.ConsoleNum = 2;
        s.UserMode = 3;
        s.OrigImageLimit = 600;
    }
    fs::path Work(std::string_view rel = {}) const { return tmp_ / "work" / rel; }
    static void Touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        testkit::WriteBytes(p, "");
    }
    static long Count(const fs::path& folder) {
        if (!fs::exists(folder)) return 0;
        return long(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(Housekeeping, PurgeStopsAtItsStepLimit) {
    for (int i = 0; i < 1500; ++i) Touch(Work("Temp") / ("f" + std::to_string(i) + ".tmp"));
    Touch(Work("Temp") / ".tmp");  // "*?" needs one character before the extension
    PurgeWorkTempFiles(ctx, {});
    // 1501 files less 501 makes 1000 deletions in one call. The second call removes the other 500,
    // and .tmp stays.
    EXPECT_EQ(Count(Work("Temp")), 501);
    PurgeWorkTempFiles(ctx, {});
    EXPECT_EQ(Count(Work("Temp")), 1);
}

TEST_F(Housekeeping, PurgesRespectArchiveViewAndRole) {
    Touch(Work("Temp") / "a.tmp");
    Touch(Work("Physdat") / "x.psd");
    PurgeWorkTempFiles(ctx, {.ArchiveMode = false, .TempArchiveMode = true});
    s.UserMode = 2;
    PurgePhysdatFiles(ctx, s, {});
    EXPECT_EQ(Count(Work("Temp")), 1);
    EXPECT_EQ(Count(Work("Physdat")), 1);
    s.UserMode = 1;
    PurgePhysdatFiles(ctx, s, {});
    EXPECT_EQ(Count(Work("Physdat")), 0);
}

TEST_F(Housekeeping, ReadOnlyFilesAreDeletedAndOnlyOurAddRowsGo) {
    Touch(Work("Temp") / "Add011002024030509070300.tmp");
    Touch(Work("Temp") / "Add021002024030509070300.tmp");
    fs::permissions(Work("Temp") / "Add011002024030509070300.tmp", fs::perms::owner_read);
    // The two digits behind Add are compared with the station: ConsoleCur is 1, so Add01 goes and
    // Add02 stays.
    PurgeConsoleAddFiles(ctx, s, {});
    EXPECT_FALSE(fs::exists(Work("Temp") / "Add011002024030509070300.tmp"));
    EXPECT_TRUE(fs::exists(Work("Temp") / "Add021002024030509070300.tmp"));
}

TEST_F(Housekeeping, NamesHoldingBackslashesNeverBecomePaths) {
    Touch(tmp_ / "victim.tmp");
    // The backslashes are ordinary characters of one file name here. Taken as separators they
    // would lead from work/Temp up two folders to the victim.tmp beside work, which must survive.
    Touch(Work("Temp") / "..\\..\\victim.tmp");
    PurgeWorkTempFiles(ctx, {});
    EXPECT_TRUE(fs::exists(tmp_ / "victim.tmp"));
}

TEST_F(Housekeeping, PreviewsAndTextsGoToTheirMonthFolders) {
    fs::path bmps = tmp_ / "big" / "BMPS";
    Touch(bmps / "s1002024030512000000.bmp");
    Touch(bmps / "s1002024040112000000.bmp");
    Touch(bmps / "202404" / "s1002024040112000000.bmp");  // already sorted: the loose copy goes
    Touch(bmps / "s100..\\..\\12000000.bmp");             // no month in it: stays
    Touch(tmp_ / "big" / "TXT" / "1002023123112000000.txt");
    SortBmpsIntoMonthFolders(ctx);
    SortTextsIntoMonthFolders(ctx);
    EXPECT_TRUE(fs::exists(bmps / "202403" / "s1002024030512000000.bmp"));
    EXPECT_TRUE(fs::exists(bmps / "202404" / "s1002024040112000000.bmp"));
    EXPECT_FALSE(fs::exists(bmps / "s1002024040112000000.bmp"));
    EXPECT_TRUE(fs::exists(bmps / "s100..\\..\\12000000.bmp"));
    EXPECT_TRUE(fs::exists(tmp_ / "big" / "TXT" / "202312" / "1002023123112000000.txt"));
}

TEST_F(Housekeeping, LanguageFilesAndIconsMoveIntoTheirFolders) {
    Touch(App() / "Form_Main.Rus");
    Touch(App() / "Form_Main.Eng");
    Touch(App() / "a.ico");
    Touch(App() / "b.ico");
    Touch(App() / "ICO" / "a.ico");  // a move onto it fails and uses up the steps
    MoveLanguageFilesIntoLang(ctx);
    MoveIconsIntoIco(ctx);
    EXPECT_TRUE(fs::exists(App() / "Lang" / "Form_Main.Rus"));
    EXPECT_TRUE(fs::exists(App() / "Form_Main.Eng"));
    EXPECT_TRUE(fs::exists(App() / "a.ico"));
    EXPECT_TRUE(fs::exists(App() / "b.ico"));
}

TEST_F(Housekeeping, DayNumberOrdersDates) {
    // The expected numbers agree with 366 * year + 30.5 * month + day: 740784 + 91.5 + 5 =
    // 740880.5. Across the turn of the year the order still holds, with 740815 for 31 December and
    // 740815.5, rounded to 740816, for 1 January.
    EXPECT_EQ(DayNumber(2024, 3, 5), 740880);  // 740880.5 rounds to the even neighbour
    EXPECT_EQ(DayNumber(2024, 2, 5), 740850);
    EXPECT_LT(DayNumber(2023, 12, 31), DayNumber(2024, 1, 1));
}

TEST_F(Housekeeping, OriginalsArePurgedOnlyNearTheLimit) {
    int made = 0;
    auto makeOriginals = [&](int n, int daysOld) {
        for (int i = 0; i < n; ++i) {
            fs::path p = Work("Orig") / ("o" + std::to_string(made++) + ".ixo");
            Touch(p);
            fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24 * daysOld));
        }
    };
    // The files get their times from the real clock, so the program's clock is set to the real
    // time as well. With a fixed date the ages would be meaningless.
    platform::LocalTime now = platform::SystemClock().UtcNow();
    clock_.Set(now);
    makeOriginals(199, 10);
    makeOriginals(100, 0);
    // With OrigImageLimit at 600, 299 files are left alone and 300 start the purge. That removes
    // the 199 old ones, and the result is the count that remains, 100 + 1 = 101.
    EXPECT_EQ(PurgeOldOriginals(ctx, s), 299);
    EXPECT_EQ(Count(Work("Orig")), 299);
    makeOriginals(1, 0);
    EXPECT_EQ(PurgeOldOriginals(ctx, s), 101);
    EXPECT_EQ(Count(Work("Orig")), 101);
    fs::remove_all(Work("Orig"));
    EXPECT_EQ(PurgeOldOriginals(ctx, s), 0);
}

// mph<NN><yyMMddhhmmss><mmm>.req
std::string Note(const char* console, const char* yyMMdd) {
    return std::string("mph") + console + yyMMdd + "120000000.req";
}

TEST_F(Housekeeping, OldViewerNotesByDate) {
    struct Case {
        platform::LocalTime today;
        std::vector<std::string> gone, kept;
    };
    // Age alone does not decide. On 15 May the notes of 14 May and 30 April go but that of 13 May
    // stays; on 1 March the note of 28 February goes and that of 31 January stays. The station
    // number plays no part, as 01, 02 and 03 are all deleted.
    const Case cases[] = {
        {{2024, 5, 15},
         {Note("01", "240514"), Note("03", "230514"), Note("01", "240430")},
         {Note("01", "240515"), Note("01", "240513")}},
        {{2024, 3, 1},
         {Note("02", "240228"), Note("01", "230201")},
         {Note("01", "240301"), Note("01", "240131")}},
        {{2024, 1, 1},
         {Note("01", "231231"), Note("01", "191201")},
         {Note("01", "240101"), Note("01", "231130")}},
    };
    for (const Case& c : cases) {
        fs::remove_all(Work());
        for (auto& n : c.gone) Touch(Work(n));
        for (auto& n : c.kept) Touch(Work(n));
        clock_.Set(c.today);
        PurgeOldRequestFiles(ctx, s, {});
        for (auto& n : c.gone) EXPECT_FALSE(fs::exists(Work(n))) << n;
        for (auto& n : c.kept) EXPECT_TRUE(fs::exists(Work(n))) << n;
    }
    Touch(Work(Note("01", "240101")));
    clock_.Set({2024, 1, 2});
    s.UserMode = 2;  // a physician's station leaves them
    PurgeOldRequestFiles(ctx, s, {});
    EXPECT_TRUE(fs::exists(Work(Note("01", "240101"))));
}

TEST_F(Housekeeping, CaptureMarker) {
    fs::create_directories(Work());
    testkit::WriteBytes(Work("IsCapture.123"), "left over");
    // A leftover marker is cut to 0 bytes, and the read-only mark set below does not stop its
    // deletion.
    CreateCaptureMarker(ctx);
    EXPECT_EQ(fs::file_size(Work("IsCapture.123")), 0u);
    fs::permissions(Work("IsCapture.123"), fs::perms::owner_read);
    DeleteCaptureMarker(ctx);
    EXPECT_FALSE(fs::exists(Work("IsCapture.123")));
}

}  // namespace
}  // namespace core::testing
