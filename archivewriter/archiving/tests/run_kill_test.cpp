// The archiving run killed: the run goes on in a child process until a named step, where
// the step hook holds it and the test kills it with SIGKILL; then the program starts again.
// Whatever the step, every examination is afterwards either in the working list with its
// files or in the index of all archives with its files on the image, never in both or
// neither, and the index and its database count the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include "archivewriter/archiving/commit_journal.h"
#include "archivewriter/archiving/tests/run_station.h"

namespace archivewriter::testing {
namespace {

class KilledRun : public RunStation {
  public:
    // True when the child reached the step and was killed there.
    bool KillAt(const std::function<bool(const std::string&)>& at) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            auto f = Open();
            f->RunStepHook = [&](const std::string& step) {
                if (!at(step)) return;
                (void)!::write(fds[1], "k", 1);
                for (;;) ::pause();
            };
            for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed; ++press)
                f->Command_Begin_Click();
            f->Command_Exit_Click();
            (void)!::write(fds[1], "e", 1);
            ::_exit(0);
        }
        ::close(fds[1]);
        char c = 0;
        const bool got = ::read(fds[0], &c, 1) == 1;
        ::close(fds[0]);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return got && c == 'k';
    }

    // The whole run (every press, then Exit) in a child process that kills itself at the
    // step hook's call number `killAt` (none when negative); the calls it made come back in
    // `calls`. True when the child died by the kill.
    bool RunKilledAtCall(int killAt, std::vector<std::string>* calls = nullptr) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            RunInChild(fds[1], killAt);
        }
        ::close(fds[1]);
        std::string text;
        char buf[4096];
        for (ssize_t got; (got = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(got));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (calls) {
            calls->clear();
            for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
                calls->push_back(text.substr(at, nl - at));
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The calls worth a kill, from the first call of step `from` on: every named step, and
    // in a stage that reports its items the second one (one item done, the next under way).
    static std::vector<int> KillPoints(const std::vector<std::string>& calls, const std::string& from = "") {
        std::vector<int> points;
        bool on = from.empty();
        for (int at = 0; at < int(calls.size()); ++at) {
            const std::string& c = calls[std::size_t(at)];
            on = on || c == from;
            const auto colon = c.find(':');
            if (on && (colon == std::string::npos || c.substr(colon + 1) == "1")) points.push_back(at);
        }
        return points;
    }

    // The same run killed from outside after `delay`; true when it was still running then.
    bool RunKilledAfter(std::chrono::microseconds delay) {
        const pid_t pid = ::fork();
        if (pid == 0) RunInChild(-1, -1);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    [[noreturn]] void RunInChild(int fd, int killAt) {
        auto f = Open();
        int n = 0;
        f->RunStepHook = [&](const std::string& step) {
            const std::string line = step + "\n";
            if (fd >= 0) (void)!::write(fd, line.data(), line.size());
            if (n++ == killAt) ::raise(SIGKILL);
        };
        for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed; ++press)
            f->Command_Begin_Click();
        f->Command_Exit_Click();
        ::_exit(0);
    }

    // The hidden temporaries of writes (".<name>.~<maker>") anywhere on the station.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const fs::path& root : {App(), Work(), Image()})
            for (const auto& e : fs::recursive_directory_iterator(root)) {
                const std::string name = e.path().filename().string();
                if (name.size() > 2 && name[0] == '.' && name.find(".~") != std::string::npos)
                    found.push_back(e.path().string());
            }
        return found;
    }

    // A work folder of three described examinations and one not described, nothing archived.
    void FreshWorkFolder() {
        exams.clear();
        for (const char* sub : {"IXO", "BMP", "RTF", "Exams", "BibExams", "SaveBibExams", "SaveExams"})
            fs::remove_all(Work() / sub);
        for (const char* sub : {"IXO", "BMP", "RTF", "Exams"}) fs::create_directories(Work() / sub);
        fs::remove_all(Image());
        fs::create_directories(Image());
        fs::remove_all(App() / "SaveConfig");
        AddExams(3);
        AddExams(1, false);
    }

    // The next start settles what the killed run left; then each examination stands in
    // exactly one place.
    void ExpectEachExaminationInOnePlace(bool burnMayWait = false) {
        ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        const std::vector<std::string> list = WorkstationList(), index = IndexIds();
        for (const auto& e : exams) {
            const std::string id = Trim(e.ExamId);
            const bool inList = std::count(list.begin(), list.end(), id) == 1;
            const bool inIndex = std::count(index.begin(), index.end(), id) == 1;
            EXPECT_NE(inList, inIndex) << id;
            if (inList) {
                EXPECT_TRUE(WorkFilesOf(id)) << id;
            }
            if (inIndex) {
                EXPECT_TRUE(ImageFilesOf(id)) << id;
            }
        }
        const std::int64_t rows = DatabaseRows();
        EXPECT_EQ(rows < 0 ? 0 : rows, std::int64_t(index.size())) << "index and database agree";
        if (!burnMayWait) {
            EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini")) << "nothing waits";
        }
        EXPECT_FALSE(fs::exists(Work() / "Exams" / "examsold.dat"));
    }
};

TEST_F(KilledRun, AtEveryStepOfTheCopyAndTheCommit) {
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> at;
        bool archived;  // the examinations end in the index
    };
    const auto step = [](const char* name) { return [name](const std::string& s) { return s == name; }; };
    const Case cases[] = {
        {"Comm3Beg", step("Comm3Beg"), false},
        {"Comm3AnaluseEnd", step("Comm3AnaluseEnd"), false},
        {"Comm3CreateNewListEnd", step("Comm3CreateNewListEnd"), false},
        {"Comm3CopyEnd", step("Comm3CopyEnd"), false},
        {"Comm4Beg", step("Comm4Beg"), false},
        // examsold.dat made (a second name of the list), the new list not yet in place.
        {"inside the new list", step("Comm4CreateNewExams:0"), false},
        {"Comm4CreateNewExamsEnd", step("Comm4CreateNewExamsEnd"), false},
        // The index is written, its database not yet.
        {"inside the index append",
         [this](const std::string& s) { return s.rfind("Comm4AddToBigArc:", 0) == 0 && IndexIds().size() == 3; },
         false},
        {"Comm4AddToBigArcEnd", step("Comm4AddToBigArcEnd"), false},
        // The label is on the image, the journal not yet past the index: rolled back.
        {"Comm4End", step("Comm4End"), false},
        // One examination's work files are gone, the others' not yet.
        {"inside the deletions", step("Comm4DeleteOldData:1"), true},
        {"Comm4DeleteOldDataEnd", step("Comm4DeleteOldDataEnd"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorkFolder();
        ASSERT_TRUE(KillAt(c.at)) << "the run did not reach the step";
        ExpectEachExaminationInOnePlace();
        const std::vector<std::string> index = IndexIds();
        EXPECT_EQ(index.size(), c.archived ? 3u : 0u);
        if (c.archived) {
            for (int n = 1; n <= 3; ++n) EXPECT_TRUE(NoWorkFilesOf(Id(n))) << "the checked image lets them go";
        } else {
            EXPECT_EQ(WorkstationList().size(), 4u);
        }
        w.reset();
    }
}

// The same at every call of the step hook in turn, from the first step to the window's
// unload, for each way the disc is made safe: burning off (the checked image lets the files
// go), by hand (the operator's word), and with the burning tool (the files wait for it).
TEST_F(KilledRun, AtEveryStepInTurnForEachWayOfBurning) {
    struct Mode {
        const char* name;
        const char* useBurn;
        const char* byHand;
    };
    for (const Mode& m : {Mode{"burning off", "0", "0"}, Mode{"by hand", "1", "1"}, Mode{"burning tool", "1", "0"}}) {
        SCOPED_TRACE(m.name);
        Set("Archive", "UseBurn", m.useBurn);
        Set("Archive", "BurnByHand", m.byHand);
        FreshWorkFolder();
        std::vector<std::string> calls;
        ASSERT_FALSE(RunKilledAtCall(-1, &calls)) << "the whole run ends by itself";
        ASSERT_GT(calls.size(), 10u);
        ASSERT_EQ(calls.back(), "Comm5End") << "the run reached the unload";
        // The ways of burning differ from the commit on.
        for (int at : KillPoints(calls, std::string(m.name) == "burning off" ? "" : "Comm4Beg")) {
            SCOPED_TRACE(calls[std::size_t(at)] + " (call " + std::to_string(at) + ")");
            FreshWorkFolder();
            ASSERT_TRUE(RunKilledAtCall(at));
            ExpectEachExaminationInOnePlace(std::string(m.useBurn) == "1" && std::string(m.byHand) == "0");
            w.reset();
        }
    }
}

// A disc committed with the burning tool and never burned: the next run goes on without it
// (the operator's OK), its examinations go back into the list and onto the new disc. Killed
// at every step of that run in turn, each examination still stands in one place: never in
// the index while the image that held it is cleaned for the next disc.
TEST_F(KilledRun, AfterADiscThatWasNeverBurnedAtEveryStepOfTheNextRun) {
    Set("Archive", "UseBurn", "1");
    Set("Archive", "BurnByHand", "0");
    const auto pendingDisc = [&] {
        FreshWorkFolder();
        ASSERT_FALSE(RunKilledAtCall(-1));
        core::AppContext ctx;
        ctx.AppPath = App().string();
        const auto journal = ReadCommitJournal(ctx);
        ASSERT_TRUE(journal.has_value());
        ASSERT_EQ(journal->step, CommitStep::DeletionPending);
        ASSERT_EQ(IndexIds().size(), 3u);
        // A new described examination since: the next run builds a disc (and cleans the image).
        AddExams(1);
        const std::vector<examstore::ExamRecord> archived(exams.begin(), exams.begin() + 3);
        exams.erase(exams.begin(), exams.begin() + 3);
        WriteList();
        exams.insert(exams.begin(), archived.begin(), archived.end());
        clock_.AdvanceMs(600000);  // the next disc gets a label of its own
    };
    pendingDisc();
    std::vector<std::string> calls;
    ASSERT_FALSE(RunKilledAtCall(-1, &calls));
    ASSERT_EQ(calls.back(), "Comm5End");
    // Whole, the run took the three again onto its own disc, after the new one.
    EXPECT_EQ(IndexIds(), (std::vector<std::string>{Id(5), Id(1), Id(2), Id(3)}));
    EXPECT_EQ(DatabaseRows(), 4);
    EXPECT_EQ(WorkstationList(), std::vector<std::string>{Id(4)});
    for (int at : KillPoints(calls)) {
        SCOPED_TRACE(calls[std::size_t(at)] + " (call " + std::to_string(at) + ")");
        pendingDisc();
        ASSERT_TRUE(RunKilledAtCall(at));
        ExpectEachExaminationInOnePlace(true);
        w.reset();
    }
}

// Killed from outside at random moments of the whole run (its start included): the next
// start leaves no temporary of any write anywhere, and each examination stands in one
// place. XR_RANDOM_KILLS sets how many kills (a handful by default; the full campaign is
// 300), XR_RANDOM_KILL_SEED the draw.
TEST_F(KilledRun, AtRandomMomentsNoTemporaryOutlivesTheNextStart) {
    const char* kills = std::getenv("XR_RANDOM_KILLS");
    const char* seed = std::getenv("XR_RANDOM_KILL_SEED");
    const int count = kills ? std::atoi(kills) : 8;
    std::mt19937 draw(seed ? unsigned(std::strtoul(seed, nullptr, 10)) : 74u);
    FreshWorkFolder();
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_FALSE(RunKilledAtCall(-1));
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
    std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
    int killed = 0, left = 0;
    for (int k = 0; k < count; ++k) {
        const std::chrono::microseconds delay(moment(draw));
        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(delay.count()) + " us");
        FreshWorkFolder();
        const std::vector<std::string> earlier = Temporaries();
        killed += RunKilledAfter(delay);
        for (const std::string& t : Temporaries())
            if (std::find(earlier.begin(), earlier.end(), t) == earlier.end()) {
                ++left;  // this kill left one for the start to remove
                break;
            }
        ExpectEachExaminationInOnePlace();
        EXPECT_TRUE(Temporaries().empty()) << ::testing::PrintToString(Temporaries());
        w.reset();
    }
    std::printf("random kills: %d, killed in the run: %d, runs that left temporaries: %d, whole run %lld us\n",
                count, killed, left, static_cast<long long>(whole.count()));
}

// Without the index file the database alone gains the disc: a roll back takes exactly the
// disc's rows out of it, and a run past its end keeps them.
TEST_F(KilledRun, WithoutTheIndexFileTheRollBackTakesTheDiscOutOfTheDatabase) {
    Set("Archive", "NoUseDatFile", "1");
    struct Case {
        const char* step;
        bool archived;
    };
    for (const Case& c : {Case{"Comm4AddToBigArcEnd", false}, Case{"Comm4End", false},
                          Case{"Comm4DeleteOldDataEnd", true}}) {
        SCOPED_TRACE(c.step);
        FreshWorkFolder();
        const std::string step = c.step;
        ASSERT_TRUE(KillAt([&](const std::string& s) { return s == step; })) << "the run did not reach the step";
        ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        EXPECT_EQ(DatabaseRows(), c.archived ? 3 : 0);
        EXPECT_EQ(WorkstationList().size(), c.archived ? 1u : 4u);
        EXPECT_TRUE(IndexIds().empty());
        EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini"));
        w.reset();
    }
}

}  // namespace
}  // namespace archivewriter::testing
