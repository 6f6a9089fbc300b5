/*
 * These tests cover splitting a Windows command line into arguments and starting programs from
 * such lines. The start tests run a small shell script that writes its window state and arguments
 * to a file, which the test then waits for and compares. They also check that a started program
 * leaves no child behind, that failures come back as -1, and that locks are not handed down.
 */
#include "platform/sys/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/sys/instance_lock.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Quotes only switch grouping on and off and may open in the middle of an argument, so a"b c"d is
// one argument. The last row shows that the program name has its own rule: it ends at its closing
// quote, and the \x right after it starts a new argument.
TEST(ProcessTest, CommandLinesSplitByWindowsRules) {
    struct Case {
        const char* line;
        Args args;
    } cases[] = {
        {"backup.exe", {"backup.exe"}},
        {"\"C:\\Program Files\\Pyrel.exe\" /b1", {"C:\\Program Files\\Pyrel.exe", "/b1"}},
        {"C:\\a\\b.exe  one\ttwo  ", {"C:\\a\\b.exe", "one", "two"}},
        {"p \"a b\" c", {"p", "a b", "c"}},
        {"p a\\\\b", {"p", "a\\\\b"}},                // backslashes before no quote stay
        {"p \"C:\\Temp\\\\\"", {"p", "C:\\Temp\\"}},  // 2n backslashes + quote: n, quote closes
        {"p a\\\"b", {"p", "a\"b"}},                  // 2n+1: n and a literal quote
        {"p a\\\\\\\"b", {"p", "a\\\"b"}},
        {"p \"\"", {"p", ""}},
        {"p \"a\"\"b\"", {"p", "a\"b"}},
        {"p \"say \"\"hi\"\"\" x", {"p", "say \"hi\"", "x"}},
        {"p a\"b c\"d", {"p", "ab cd"}},
        {"\"C:\\My \\App.exe\"\\x y", {"C:\\My \\App.exe", "\\x", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

class StartTest : public ::testing::Test {
  protected:
    StartTest() {
        fs::path script = tmp / "Helper";
        // The script writes to a ".part" file and renames it at the end. WaitForFile only looks
        // for the name, so without the rename it could read half an answer.
        testkit::WriteBytes(
            script,
            "#!/bin/sh\nout=\"$1\"; shift\n"
            "{ printf 'state=%s\\n' \"$XR_WINDOW_STATE\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
            "done; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        chmod(script.c_str(), 0755);
    }

    // The started program runs on its own; give it a generous while to write its answer.
    std::string WaitForFile(const fs::path& file) {
        // The wait ends after 1000 rounds of 10 ms, about ten seconds, so a program that never
        // answers cannot hang the test.
        for (int i = 0; i < 1000 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testkit::ReadBytes(file);
    }

    testkit::TempDir tmp;
};

TEST_F(StartTest, ExeNamesRunOurProgramWithTheArgumentsAndState) {
    fs::path out = tmp / "out.txt";
    // The line asks for "helper.EXE" while the file is called "Helper": the extension is dropped
    // and the case ignored.
    std::string line = "\"" + tmp.path().string() + "\\helper.EXE\" " + out.string() + " \"a b\" c\\\"d";
    int pid = StartProgram(line, 2);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForFile(out), "state=2\n[a b]\n[c\"d]\n");
    // The program is not our child: nothing is left to reap.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(ResolveProgram(tmp.path().string() + "\\HELPER.exe"), tmp / "Helper");
}

TEST_F(StartTest, FailuresAreReported) {
    EXPECT_EQ(StartProgram("", 1), -1);
    EXPECT_EQ(StartProgram(tmp.path().string() + "\\missing.exe", 1), -1);
    EXPECT_EQ(StartProgram("explorer-that-is-not-here.exe D:", 1), -1);
    // This file exists but is not made executable as Helper is, so the start must fail on running
    // it, not on finding it.
    testkit::WriteBytes(tmp / "plain.txt", "x");
    EXPECT_EQ(StartProgram(tmp.path().string() + "\\plain.txt", 1), -1);
}

TEST_F(StartTest, AStartedProgramDoesNotInheritOurLocks) {
    std::string lockFile = (tmp / "LUMBRA.EXE.lock").string();
    InstanceLock lock;
    ASSERT_TRUE(lock.Acquire(lockFile));
    // The sleeping program has to outlive the release below. If it held a copy of the lock, the
    // second Acquire would fail.
    int pid = StartProgramArgs({"sleep", "30"}, 1);
    ASSERT_GT(pid, 0);
    lock.Release();
    InstanceLock next;
    EXPECT_TRUE(next.Acquire(lockFile));
    kill(pid, SIGKILL);
}

}  // namespace
}  // namespace platform
