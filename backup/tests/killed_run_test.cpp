// The tool as a child process killed in the middle of a run, and on a full disk: the last
// backup and the working data stay whole, and the next start finishes or undoes the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backup/tests/backup_fixture.h"
#include "core/backup_swap.h"

namespace backup::testing {
namespace {

// The child: the tool started on the program folder of XR_BACKUP_CHILD_APP, past its login
// into a run of mode XR_BACKUP_CHILD_MODE; the boxes it showed go to <app>/child.out.
TEST(BackupChild, DISABLED_Run) {
    const char* app = std::getenv("XR_BACKUP_CHILD_APP");
    const char* mode = std::getenv("XR_BACKUP_CHILD_MODE");
    if (!app || !mode) GTEST_SKIP();
    EnsureQApplication();
    platform::SystemClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    boxes.Answer(platform::ui::MsgResult::Yes);  // the restore's question
    BackupToolParts parts;
    parts.st.ctx.clock = &clock;
    parts.st.ctx.messages = &boxes;
    parts.st.lumbraLockFile = std::string(app) + "/Temp/LUMBRA.EXE.lock";
    StartHooks hooks;
    hooks.appPath = app;
    ASSERT_EQ(StartBackupTool(parts, hooks), StartResult::Running);
    parts.st.BackupMode = std::atoi(mode);
    parts.windows->OpenBackup();
    Form_Backup& w = *parts.windows->backupWindow();
    w.Command_Begin_Click();
    while (!parts.st.ended) w.Timer1_Timer();
    std::string out;
    for (const auto& b : boxes.shown()) out += b.text + "\n";
    testkit::WriteBytes(fs::path(app) / "child.out", out);
}

class KilledRunTest : public BackupFixture {
  protected:
    KilledRunTest() {
        // Enough files that a run takes a while to copy and to swap.
        for (int i = 0; i < 1500; ++i)
            testkit::WriteBytes(Work() / "BMP" / ("m" + std::to_string(i) + ".bmp"), "preview " + std::to_string(i));
        for (int i = 0; i < 40; ++i)
            testkit::WriteBytes(Work() / "IXO" / ("1" + std::to_string(i) + ".ixo"), std::string(256 * 1024, 'a' + i % 26));
    }

    // Starts the child; `fileSizeLimit` > 0 stands in for a disk that is full beyond it.
    pid_t StartChild(int mode, long fileSizeLimit = 0) {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const std::string app = App().string(), m = std::to_string(mode);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XR_BACKUP_CHILD_APP", app.c_str(), 1);
            ::setenv("XR_BACKUP_CHILD_MODE", m.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (fileSizeLimit > 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit {rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execl(self.c_str(), self.c_str(), "--gtest_filter=BackupChild.DISABLED_Run",
                    "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // Kills the child with SIGKILL as soon as `reached` holds; false when it ended first.
    bool KillWhen(pid_t pid, const std::function<bool()>& reached) {
        for (int i = 0; i < 200000; ++i) {
            if (reached()) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                return true;
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

    static std::size_t Count(const fs::path& folder) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return 0;
        return std::size_t(std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator()));
    }

    void ExpectOnlySetFiles(const TreeContents& tree, const TreeContents& set, const char* what) {
        for (const auto& [rel, bytes] : set) {
            auto it = tree.find(rel);
            ASSERT_NE(it, tree.end()) << what << ": " << rel;
            EXPECT_EQ(it->second, bytes) << what << ": " << rel;
        }
    }

    // The backup of the work folder as the old set, then a changed work folder as the new one.
    void MakeOldBackupAndChangeWork() {
        ASSERT_TRUE(Start());
        RunToEnd(OpenBackupWindow(0));
        ASSERT_EQ(Shown(), std::vector<std::string>{"Success!"});
        parts.reset();
        boxes.Clear();
        for (int i = 0; i < 1500; ++i)
            testkit::WriteBytes(Work() / "BMP" / ("m" + std::to_string(i) + ".bmp"), "newer preview " + std::to_string(i));
        testkit::WriteBytes(Work() / "Exams/exams.dat", ExamListBytes(5));
    }
};

TEST_F(KilledRunTest, ABackupKilledWhileCopyingOrSwappingLeavesOneWholeSet) {
    MakeOldBackupAndChangeWork();
    const TreeContents oldSet = ReadTree(Basic());
    TreeContents newSet = ReadTree(Work());
    std::erase_if(newSet, [](const auto& f) { return f.first == "Exams/exams.tmp" || f.first.rfind("UXF/", 0) == 0; });

    // While copying: the next start of the tool drops the staging; the old set stays.
    pid_t child = StartChild(0);
    EXPECT_TRUE(KillWhen(child, [&] { return Count(Basic() / ".staging/BMP") > 200; }));
    EXPECT_EQ(ReadTree(Basic()), oldSet);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(fs::exists(Basic() / ".staging"));
    EXPECT_FALSE(fs::exists(App() / "backup.journal"));
    EXPECT_EQ(ReadTree(Basic()), oldSet);
    parts.reset();

    // While swapping: the swap was checked, so the next start completes it (here the start
    // of another program, before it reads the list).
    child = StartChild(0);
    const bool caught = KillWhen(child, [&] { return fs::exists(Basic() / ".previous"); });
    core::AppContext lumbra;
    lumbra.AppPath = App().string();
    EXPECT_TRUE(core::CompleteInterruptedBackup(lumbra));
    EXPECT_FALSE(fs::exists(App() / "backup.journal"));
    EXPECT_FALSE(fs::exists(Basic() / ".previous"));
    ExpectOnlySetFiles(ReadTree(Basic()), newSet, caught ? "killed while swapping" : "ended before the kill");
}

TEST_F(KilledRunTest, ARestoreKilledWhileSwappingIsCompletedBeforeTheListIsRead) {
    MakeOldBackupAndChangeWork();
    const TreeContents backupSet = ReadTree(Basic());
    pid_t child = StartChild(1);
    const bool caught = KillWhen(child, [&] {
        for (const auto& e : fs::directory_iterator(Work()))
            if (e.path().filename().string().rfind("Restore", 0) == 0) return true;
        return false;
    });
    core::AppContext lumbra;
    lumbra.AppPath = App().string();
    EXPECT_TRUE(core::CompleteInterruptedBackup(lumbra));
    TreeContents work = ReadTree(Work());
    for (const auto& [rel, bytes] : backupSet) {
        if (rel.rfind("Exams/exams.tmp", 0) == 0 || rel.rfind(".volume", 0) == 0) continue;
        EXPECT_EQ(work[rel], bytes) << (caught ? "killed while swapping: " : "ended before the kill: ") << rel;
    }
    for (const auto& e : fs::directory_iterator(Work()))
        EXPECT_NE(e.path().filename().string().substr(0, 7), "Restore") << e.path();
}

TEST_F(KilledRunTest, AFullDiskWhileStagingKeepsBothSides) {
    MakeOldBackupAndChangeWork();
    const TreeContents oldSet = ReadTree(Basic()), work = ReadTree(Work());
    pid_t child = StartChild(0, 200 * 1024);  // the images do not fit
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // The message names the shortage as such.
    EXPECT_EQ(testkit::ReadBytes(App() / "child.out"), "Critical backup error: 1013 (IXO, ixo) " + Basic().string() +
                                                           "\nthe target disk is full (" + Basic().string() +
                                                           "\\IXO)\n");
    EXPECT_EQ(ReadTree(Basic()), oldSet);
    EXPECT_EQ(ReadTree(Work()), work);
    EXPECT_FALSE(fs::exists(Basic() / ".staging"));
    EXPECT_EQ(Get("BACKUP", "CurMonth"), "03");  // from the first, complete run only
}

}  // namespace
}  // namespace backup::testing
