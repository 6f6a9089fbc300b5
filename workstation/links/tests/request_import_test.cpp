// The practice system's request files into the request store: what each field becomes, what
// is refused, when a file is taken, the numbering, the size guard and the day change.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <fstream>

#include "core/event_log.h"
#include "core/settings_access.h"
#include "request_station.h"
#include "testkit/temp_dir.h"
#include "workstation/links/tm_request_import.h"

namespace links_test {
namespace {

// Drives the import of request files by a clock the tests move: a file is dropped into the export
// folder, ticks pass until it has held still long enough, and its fields appear as a numbered
// section of the request store. Unsound files are renamed with the prefix Err_ instead. The same
// fixture covers what happens to the store afterwards: the compaction once it grows too large, the
// change of day, and the search template read from a synchronisation file. Clock, settings and
// folders are shared between importer and checks, so the order of drops, ticks and clock changes
// matters.
struct RequestImport : RequestStation {
    // The compaction is handed in as a callback, so the tests can count how often the size guard
    // asks for it while the real one still runs.
    links::TmRequestImport import{ctx, s, [this] {
                                      ++compactions;
                                      links::CompactStore(ctx, s);
                                  }};
    int compactions = 0;

    // Ticks of 220 ms until the file has held long enough to be taken.
    void Ticks(int n = 7) {
        // The tick comes before the advance, so the first one sees the new file at 0 ms and the
        // sixth at 1100 ms, the first beyond a second. The seventh is one to spare.
        for (int i = 0; i < n; ++i) {
            import.Tick();
            clock.AdvanceMs(220);
        }
    }
    void Drop(const std::string& name, const std::string& bytes) { testkit::WriteBytes(Export() / name, bytes); }
    std::string Count() { return StoreValue(Today(), "RequestCount"); }
};

const Lines kPatient = {{"8000", "6301"}, {"3000", "4711"},     {"3101", "Мюллер"}, {"3102", "Anna"},
                        {"3103", "07051961"}, {"3110", "2"},    {"6228", "Thorax/pa"}};

// Each row: the file's lines, the key, what the store holds.
struct FieldCase {
    const char* what;
    Lines lines;
    const char* key;
    const char* value;
};

TEST_F(RequestImport, EachFieldGoesToItsKeyWithItsPrecedence) {
    // The cases show the order of preference. Field 8402 wins over 6228 as the request text; 3106
    // and 3107 are joined by two spaces, and a sub-field inside 6230 serves when they are missing.
    // A code marked with Code: wins over a plain 8900, in whichever field it stands. A missing
    // birth date leaves the two dots between three empty parts.
    const FieldCase cases[] = {
        {"surname trimmed", {{"3101", "  Иванов  "}}, "Surname", "Иванов"},
        {"birth day", {{"3103", "07051961"}}, "BirstDay", "07.05.1961"},
        {"no birth day", {{"3101", "X"}}, "BirstDay", ".."},
        {"sex 1", {{"3110", "1"}}, "Sex", "M"},
        {"sex 2", {{"3110", "2"}}, "Sex", "F"},
        {"no sex", {{"3101", "X"}}, "Sex", "O"},
        {"8402 over 6228", {{"6228", "Thorax/pa"}, {"8402", "Череп/Боковая"}}, "Request", "Череп/Боковая"},
        {"6228 alone", {{"6228", "Thorax/pa"}}, "Request", "Thorax/pa"},
        {"address", {{"3106", "Berlin"}, {"3107", "Hauptstr. 1"}}, "Adress", "Berlin  Hauptstr. 1"},
        {"no address: sub-field", {{"6230", "3106Dorfweg 2"}}, "Adress", "Dorfweg 2"},
        {"sub-field", {{"6230", "3104Iwanowitsch"}}, "Secondname", "Iwanowitsch"},
        {"code after Code:", {{"6230", "8900A1"}, {"6228", "8900code: B2"}}, "Code", "B2"},
        {"plain code", {{"6230", "8900 A1 "}}, "Code", "A1"},
        // A field named inside another line's content is no field.
        {"number holding 3101", {{"3000", "0143101Fremd"}, {"3101", "Eigen"}}, "Surname", "Eigen"},
    };
    int n = 0;
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the same name. That works because the file before it was taken and
        // removed.
        Drop("export.gdt", RequestFile(c.lines));
        Ticks();
        ++n;
        EXPECT_EQ(StoreValue(links::RequestSection(n), c.key), c.value);
        EXPECT_EQ(StoreValue(links::RequestSection(n), "Time"), links::TimeText(clock.Now())) << "the time of reading";
        // Starting the next case at 10:20:30 puts the reading at 31.1 seconds and the check at
        // 31.54, so both show the same second in the time text.
        clock.Set({2025, 3, 14, 10, 20, 30});
    }
    // Each file adds exactly one section, so the count must equal the number of cases.
    EXPECT_EQ(Count(), std::to_string(n));
    EXPECT_FALSE(fs::exists(Export() / "export.gdt"));
    // Every key is there, empty ones too.
    for (std::string_view key : links::kRequestKeys)
        EXPECT_NE(StoreValue("Request001", std::string(key)), "<none>") << key;
}

TEST_F(RequestImport, AnUnsoundFileIsSetAsideAndBecomesNoRequest) {
    // A sound file is part of most cases, so the one spoiled line is what turns the whole file
    // down. The first case declares 015 bytes, but the six Cyrillic letters take two bytes each in
    // UTF-8: 3 + 4 + 12 + 2 makes 21.
    const std::string good = RequestFile(kPatient);
    const std::pair<const char*, std::string> cases[] = {
        {"length digits wrong", "0153101Мюллер\r\n" + good},
        {"field not digits", good + "01331x1Anna\r\n"},
        {"control character", good + Line("3102", std::string("An\x07na"))},
        {"last line cut short", good + Line("3102", "Anna").substr(0, 8)},
        {"5 MB", good + std::string(5 * 1024 * 1024, 'x')},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Without this the file set aside in the round before would satisfy the check below.
        fs::remove(Export() / "Err_export.gdt");
        Drop("export.gdt", bytes);
        Ticks();
        EXPECT_TRUE(fs::exists(Export() / "Err_export.gdt"));
        EXPECT_FALSE(fs::exists(Export() / "export.gdt"));
        // Not even a count is written: the sound lines before the bad one do not make a partial
        // request.
        EXPECT_EQ(Count(), "<none>");
    }
    // The refusal is told in the error log.
    const std::string log = testkit::ReadBytes(dir / "Error" / std::string(core::kErrorLog));
    EXPECT_NE(log.find("request file refused"), std::string::npos) << log;
}

TEST_F(RequestImport, AFileIsTakenOnlyOnceItHeldForASecondAndThenOnlyOnce) {
    Drop("export_gdt.001", RequestFile(kPatient));
    Ticks(4);  // 880 ms
    EXPECT_TRUE(fs::exists(Export() / "export_gdt.001"));
    // These ticks fall at 880 and 1100 ms after the file was first seen; the second one takes it.
    Ticks(2);
    EXPECT_FALSE(fs::exists(Export() / "export_gdt.001"));
    // Ten more ticks must not store the request again.
    Ticks(10);
    EXPECT_EQ(Count(), "1");
}

TEST_F(RequestImport, ASlowWritersFileIsTakenWholeAndOnce) {
    const std::string bytes = RequestFile(kPatient);
    const std::string path = (Export() / "export.gdt").string();
    // A separate process writes the file, so growth happens between ticks as with a real outside
    // program.
    const pid_t writer = fork();
    if (writer == 0) {
        std::ofstream out(path, std::ios::binary);
        for (char c : bytes) {
            out.put(c);
            // Each byte goes out at once. Otherwise the stream would hold the text back and the
            // importer would not meet a half-written file.
            out.flush();
            usleep(8000);
        }
        // Leaves without running destructors or exit handlers. An ordinary return would tear down
        // the fixture in the child as well, while the parent still works with it. Nothing is lost,
        // as the stream was flushed after every byte.
        _exit(0);
    }
    ASSERT_GT(writer, 0);
    int status = 0;
    // The station's clock follows the real one here: the writer's pauses are real.
    for (int i = 0; i < 400 && waitpid(writer, &status, WNOHANG) == 0; ++i) {
        import.Tick();
        // Advances by as much as the real pause below, so the hold time is measured at the pace of
        // the writer.
        clock.AdvanceMs(20);
        usleep(20000);
        EXPECT_EQ(Count(), "<none>") << "taken while still written";
    }
    // The last bytes may have come after the loop's last tick, so the hold may start over here;
    // eight ticks reach 1540 ms.
    Ticks(8);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(StoreValue("Request001", "Surname"), "Мюллер");
    EXPECT_EQ(StoreValue("Request001", "Request"), "Thorax/pa");
    EXPECT_FALSE(fs::exists(Export() / "Err_export.gdt"));
}

TEST_F(RequestImport, OtherUsersGetNumberedCopiesAndExportTxtWaitsForExportGdt) {
    // Three users mean two copies, 01 and 02, as the station reading the file is the third.
    s.RequestUserCount = 3;
    Drop("export.gdt", RequestFile(kPatient));
    Drop("export.txt", RequestFile({{"3101", "Zweiter"}}));
    Ticks();
    for (const char* copy : {"01export.gdt", "02export.gdt"}) EXPECT_TRUE(fs::exists(Export() / copy)) << copy;
    EXPECT_FALSE(fs::exists(Export() / "03export.gdt"));
    EXPECT_EQ(StoreValue("Request001", "Surname"), "Мюллер") << "export.txt did not replace the waiting file";
    // The second file needs a hold of its own after export.gdt is gone.
    Ticks(14);
    EXPECT_EQ(StoreValue("Request002", "Surname"), "Zweiter");
    EXPECT_FALSE(fs::exists(Export() / "export.txt"));
}

TEST_F(RequestImport, RequestsAreNumberedPerDay) {
    Drop("export.gdt", RequestFile(kPatient));
    Ticks();
    Drop("export.gdt", RequestFile({{"3101", "Zweiter"}}));
    Ticks();
    EXPECT_EQ(Count(), "2");
    // A few seconds past midnight the numbering starts at 1 again, and the new request takes over
    // section 1. The count of the day before keeps its own section, because no day change is run
    // here.
    clock.Set({2025, 3, 15, 0, 0, 5});
    Drop("export.gdt", RequestFile({{"3101", "Morgen"}}));
    Ticks();
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(StoreValue("Request001", "Surname"), "Morgen");
    EXPECT_EQ(StoreValue("Request 2025.03.14", "RequestCount"), "2");
}

TEST_F(RequestImport, ReceptionStopsWhileTheStoreStaysTooLargeAndResumesOnceItShrinks) {
    // 250 waiting requests with long anamneses fill the store beyond its guard.
    std::string store;
    // Each section takes 14 + 15 + 251 = 280 bytes, so the 250 of them make 70000. All have a time
    // and are open, so a compaction cannot drop a single one.
    for (int n = 1; n <= 250; ++n)
        store += "[" + links::RequestSection(n) + "]\r\nTime=09:00:00\r\nAnamneze=" + std::string(240, 'a') + "\r\n";
    store += "[" + Today() + "]\r\nRequestCount=250\r\n";
    testkit::WriteBytes(Store(), store);
    Drop("export.gdt", RequestFile(kPatient));
    Ticks();
    EXPECT_TRUE(import.ReceptionStopped());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "It is too much unexecuted  requests. Execute or delete requests. The reception of requests will be terminated.");
    // The request was stored before the guard; what comes now waits.
    EXPECT_EQ(Count(), "251");
    Drop("export.gdt", RequestFile({{"3101", "Wartend"}}));
    Ticks(20);
    EXPECT_TRUE(fs::exists(Export() / "export.gdt")) << "a waiting file stays while reception is stopped";
    EXPECT_FALSE(fs::exists(Export() / "Err_export.gdt"));
    EXPECT_EQ(boxes.shown().size(), 1u) << "the stop is told once";
    // Remembers the count so far; five further ticks on the same store must not raise it.
    const int guarded = compactions;
    Ticks(5);
    EXPECT_EQ(compactions, guarded) << "an unchanged store is not compacted at every tick";

    // The radiographer takes most requests: the next guard compacts and reception resumes.
    std::string bytes = testkit::ReadBytes(Store());
    // Each search finds the first request still open, as the emptied ones no longer match. Of the
    // 250 five remain, the stored file is the sixth and the waiting one becomes the seventh.
    for (int n = 1; n <= 245; ++n) bytes.replace(bytes.find("Time=09:00:00"), 13, "Time=");
    // The changed store is what makes the guard try the compaction again.
    testkit::WriteBytes(Store(), bytes);
    Ticks(8);
    EXPECT_FALSE(import.ReceptionStopped());
    EXPECT_EQ(Count(), "7");
    EXPECT_EQ(StoreValue("Request007", "Surname"), "Wartend");
    EXPECT_EQ(StoreValue("Request006", "Surname"), "Мюллер");
    // The compaction leaves the store as it was before under this name.
    EXPECT_TRUE(fs::exists(Export() / "tmreq_o.txt"));
}

TEST_F(RequestImport, TheCompactionKeepsOnlyTodaysOpenRequestsInTheirOrder) {
    for (int n = 1; n <= 3; ++n) {
        // Request 2 gets an empty time and so counts as taken. The third must move up into its
        // place with all its keys.
        platform::WriteProfileString(Store().string(), links::RequestSection(n), "Time", n == 2 ? "" : "09:00:0" + std::to_string(n), ctx.codePage);
        for (std::string_view key : links::kRequestKeys)
            platform::WriteProfileString(Store().string(), links::RequestSection(n), key,
                                         std::string(key) + std::to_string(n), ctx.codePage);
    }
    platform::WriteProfileString(Store().string(), Today(), "RequestCount", "3", ctx.codePage);
    ASSERT_TRUE(links::CompactStore(ctx, s));
    EXPECT_EQ(Count(), "2");
    EXPECT_EQ(StoreValue("Request002", "Time"), "09:00:03");
    for (std::string_view key : links::kRequestKeys)
        EXPECT_EQ(StoreValue("Request002", std::string(key)), std::string(key) + "3");
    // The old section 3 must be gone, or its request would stand in the store twice.
    EXPECT_EQ(StoreValue("Request003", "Time"), "<none>");
    std::string old;
    // The copy set aside still has the numbering from before the compaction.
    platform::GetProfileString((Export() / "tmreq_o.txt").string(), "Request003", "Time", "", old, ctx.codePage);
    EXPECT_EQ(old, "09:00:03");

    // A store whose only request is taken compacts to nothing.
    platform::WriteProfileString(Store().string(), "Request001", "Time", "", ctx.codePage);
    platform::WriteProfileString(Store().string(), "Request002", "Time", "", ctx.codePage);
    ASSERT_TRUE(links::CompactStore(ctx, s));
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(StoreValue("Request001", "Time"), "<none>");
}

// The file's last write `days` calendar days before the clock's date, at noon local time.
void Age(const fs::path& file, const platform::LocalTime& today, int days) {
    std::tm t{};
    t.tm_year = today.year - 1900;
    t.tm_mon = today.month - 1;
    // The day may drop below 1; mktime carries it into the month before. For 14 March less 16 days
    // it is -2, which becomes 26 February.
    t.tm_mday = today.day - days;
    t.tm_hour = 12;
    // Leaves it to the library whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    utimbuf times{when, when};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
}

TEST_F(RequestImport, TheDayChangeKeepsTheOldStoreAndRemovesOldExchangeFiles) {
    // The last argument tells whether archive data are shown; the day change is refused while they
    // are.
    auto dayChange = [&] { return links::TestCurDate(ctx, s, false); };
    // No date is remembered yet, so the first call counts as a change and stores the clock's date.
    ASSERT_TRUE(dayChange());
    EXPECT_FALSE(dayChange()) << "the same day again changes nothing";
    platform::WriteProfileString(Store().string(), "Request001", "Time", "10:00:00", ctx.codePage);
    platform::WriteProfileString(Store().string(), Today(), "RequestCount", "1", ctx.codePage);
    // A file just written carries the machine's real date. Setting it to the clock's day makes the
    // store one of 14 March for the code under test.
    Age(Store(), clock.Now(), 0);

    for (const char* f : {"import.gdt", "import0120250226.gdt", "import0120250304.gdt"})
        testkit::WriteBytes(Import() / f, "x");
    Age(Import() / "import0120250226.gdt", clock.Now(), 16);
    Age(Import() / "import0120250304.gdt", clock.Now(), 10);
    testkit::WriteBytes(Export() / "export.txt", "x");
    testkit::WriteBytes(Export() / "export1.gdt", "x");
    // Today's file at this point; it becomes yesterday's when the clock moves on below.
    Age(Export() / "export.txt", clock.Now(), 0);
    Age(Export() / "export1.gdt", clock.Now(), 16);

    clock.Set({2025, 3, 15, 7, 0, 0});
    ASSERT_TRUE(dayChange());
    std::string kept;
    platform::GetProfileString((Export() / "tmreq_20250314.txt").string(), "Request001", "Time", "", kept, ctx.codePage);
    EXPECT_EQ(kept, "10:00:00");
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(StoreValue("Request001", "Time"), "<none>");
    // The new date is remembered as three numbers, which the next call compares with the clock.
    EXPECT_EQ(core::IniGetInt(ctx, "Network", "CurDay", 0), 15);
    EXPECT_EQ(core::IniGetInt(ctx, "Network", "CurMon", 0), 3);
    EXPECT_EQ(core::IniGetInt(ctx, "Network", "CurYear", 0), 2025);
    EXPECT_TRUE(fs::exists(Import() / "import.gdt"));
    EXPECT_FALSE(fs::exists(Import() / "import0120250226.gdt")) << "16 days old";
    EXPECT_TRUE(fs::exists(Import() / "import0120250304.gdt")) << "10 days old";
    EXPECT_FALSE(fs::exists(Export() / "export.txt")) << "written yesterday";
    EXPECT_FALSE(fs::exists(Export() / "export1.gdt"));
    // rfind from position 0 gives 0 just for names that begin with d_, so no file with that prefix
    // may be left behind.
    for (const auto& e : fs::directory_iterator(Import())) EXPECT_NE(e.path().filename().string().rfind("d_", 0), 0u);

    // The same date a year on is a new day.
    clock.Set({2026, 3, 15, 7, 0, 0});
    EXPECT_TRUE(dayChange());
    EXPECT_FALSE(links::TestCurDate(ctx, s, true)) << "not while archive data are shown";
}

TEST_F(RequestImport, AnExportTxtWrittenTodayStaysAtTheDayChange) {
    testkit::WriteBytes(Export() / "export.txt", "x");
    Age(Export() / "export.txt", clock.Now(), 0);
    ASSERT_TRUE(links::TestCurDate(ctx, s, false));
    EXPECT_TRUE(fs::exists(Export() / "export.txt"));
}

TEST_F(RequestImport, NothingIsReadWhilePracticeRequestsAreOff) {
    // Reading needs both the switch at 1 and type 1; each pair breaks one of the two. The file
    // must stay where it is, neither taken nor set aside.
    for (auto [use, type] : {std::pair{0, 1}, {1, 0}, {1, 2}, {1, 3}}) {
        s.UseRegistrarRequest = use;
        s.RequestType = type;
        Drop("export.gdt", RequestFile(kPatient));
        Ticks();
        EXPECT_TRUE(fs::exists(Export() / "export.gdt"));
        // The direct call refuses as well, so the check does not rest on the tick alone.
        EXPECT_FALSE(import.ReadTMRequest("export.gdt"));
    }
    EXPECT_EQ(Count(), "<none>");
}

TEST_F(RequestImport, TheSearchTemplateComesFromTheSynchronisationFile) {
    s.UseSyng = 1;
    s.SyngPath = (dir / "syng").string();
    s.SyngName = "Tarvix";
    fs::create_directories(dir / "syng");
    // Without the file there is no template, and the call gives an empty result.
    EXPECT_FALSE(links::СоздатьШаблонПоискаMain(ctx, s));
    testkit::WriteBytes(dir / "syng" / "Tarvix.gdt",
                        RequestFile({{"3101", "Мюллер"}, {"3103", "07051961"}, {"3110", "1"}, {"3000", "123456789012"}}));
    const auto t = links::СоздатьШаблонПоискаMain(ctx, s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->surname, "Мюллер");
    EXPECT_EQ(t->birthYear, "1961");
    // The file's 1 for male becomes 2, the code an examination record uses for M.
    EXPECT_EQ(t->sex, "2");
    // The number is cut to ten characters: of 123456789012 the final 12 is lost.
    EXPECT_EQ(t->patientNumber, "1234567890");
}

}  // namespace
}  // namespace links_test
