// The archiving run killed: the run goes on in a child process until a named step, where
// the step hook holds it and the test kills it with SIGKILL; then the program starts again.
// Whatever the step, every examination is afterwards either in the working list with its
// files or in the index of all archives with its files on the image, never in both or
// neither, and the index and its database count the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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
    void ExpectEachExaminationInOnePlace() {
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
        EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini")) << "burning off: nothing waits";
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
