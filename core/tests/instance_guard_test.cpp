// The single-instance guard across real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "core/main_settings_file.h"
#include "core/startup.h"
#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

// Both tests need real child processes that run Main on one shared program folder and one lock
// file. The settings file is written up front, so Main in a child finds it and can get as far as
// Running.
class InstanceGuard : public ProgramFolder {
  protected:
    InstanceGuard() {
        for (auto d : {"D", "E", "F", "O"}) fs::create_directories(tmp_ / "drives" / d);
        SetProgramPaths(ctx, App().string());
        EXPECT_TRUE(WriteDefaultSettingsFile(ctx));
        lockFile = (tmp_ / "LUMBRA.EXE.lock").string();
    }

    // A start of the program in a child process once the parent closes go[1]; it writes 'R'
    // (running) or 'E' (ended) to `report` and keeps running for `holdMs`.
    pid_t StartChild(const int go[2], int report, int holdMs) {
        pid_t pid = fork();
        if (pid != 0) return pid;
        // The child's own copy of the write end has to go, or the read below would never see the
        // end of the pipe.
        close(go[1]);
        char c;
        while (read(go[0], &c, 1) > 0) {
        }
        platform::ui::ScriptedMessageBoxes childBoxes;
        AppContext childCtx;
        childCtx.messages = &childBoxes;
        StationSettings childSettings;
        StartupHooks hooks;
        hooks.appPath = App().string();
        hooks.instanceLockFile = lockFile;
        platform::InstanceLock lock;
        char result = Main(childCtx, childSettings, lock, hooks) == StartupResult::Running ? 'R' : 'E';
        if (write(report, &result, 1) != 1) _exit(2);
        // The lock object is still alive while the child sleeps, so the other start meets a
        // running instance.
        usleep(useconds_t(holdMs) * 1000);
        // _exit skips destructors and exit handlers, so the child does not run the fixture's
        // cleanup on folders the parent still uses.
        _exit(0);
    }

    std::string lockFile;
};

TEST_F(InstanceGuard, TwoStartsAtOnceLeaveExactlyOneRunning) {
    int go[2], report[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    pid_t a = StartChild(go, report[1], 1000);
    pid_t b = StartChild(go, report[1], 1000);
    close(go[0]);
    // With the parent's copy closed, the read loop below ends once both children have exited.
    close(report[1]);
    close(go[1]);  // both start now
    std::string results;
    char c;
    while (read(report[0], &c, 1) == 1) results += c;
    close(report[0]);
    int status = 0;
    waitpid(a, &status, 0);
    waitpid(b, &status, 0);
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, "ER");
}

TEST_F(InstanceGuard, KilledInstanceDoesNotBlockTheNextStart) {
    int go[2], report[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    pid_t first = StartChild(go, report[1], 60000);
    close(go[0]);
    close(go[1]);
    char c = 0;
    // Blocks until the child has reported, so the guard call below meets an instance that is
    // already running.
    ASSERT_EQ(read(report[0], &c, 1), 1);
    ASSERT_EQ(c, 'R');
    platform::InstanceLock lock;
    EXPECT_FALSE(SingleInstanceGuard(ctx, lock, lockFile));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Программа Tarvix уже загружена!"});

    kill(first, SIGKILL);
    int status = 0;
    // kill only sends the signal. Once waitpid returns, the process is gone and the system has
    // released what it held.
    waitpid(first, &status, 0);
    close(report[0]);
    close(report[1]);
    EXPECT_TRUE(SingleInstanceGuard(ctx, lock, lockFile));
}

}  // namespace
}  // namespace core::testing
