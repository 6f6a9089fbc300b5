// The installed program as a process of its own: it starts in its program folder, lists
// the folder it lies in or is given, stays open on sound and damaged discs alike and
// writes nothing there.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "discviewer/tests/disc_files.h"
#include "platform/sys/process.h"
#include "testkit/run_tool.h"

namespace discviewer_test {
namespace {

// The programs as the install lays them out, made once.
const fs::path& InstalledPrograms() {
    static testkit::TempDir dir;
    static bool done = false;
    if (!done) {
        done = true;
        const auto run = testkit::RunTool({XR_CMAKE_COMMAND, "--install", XR_BINARY_DIR, "--component", "Unspecified",
                                           "--prefix", dir.path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
    return dir.path();
}

// Whether the process `pid` still runs `after` it was started, then ends it.
bool StillRunning(int pid, std::chrono::milliseconds after) {
    std::this_thread::sleep_for(after);
    const bool running = ::kill(pid, 0) == 0;
    ::kill(pid, SIGTERM);
    return running;
}

TEST(DovexProgram, InstalledUnderBothNames) {
    for (const char* name : {"Dovex", "DovexIXO"}) {
        const fs::path program = InstalledPrograms() / name;
        ASSERT_TRUE(fs::exists(program)) << name;
        EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none) << name;
        EXPECT_EQ(platform::ResolveProgram((InstalledPrograms() / (std::string(name) + ".exe")).string()), program);
    }
}

TEST(DovexProgram, ListsTheFolderItLiesInOrIsGivenAndWritesNothing) {
    std::string truncated = ListFile(9999, NumberedRecords(40));
    truncated.resize(truncated.size() - 500);
    struct Case {
        const char* what;
        const char* program;
        const char* file;  // below the disc folder
        std::string bytes;
        bool argument;
    } cases[] = {
        {"a list beside the program", "Dovex", "exams.dat", ListFile(3, NumberedRecords(3)), false},
        {"an archive disc", "DovexIXO", "Exams/exams.dat", ListFile(20, NumberedRecords(20)), true},
        {"a damaged list", "Dovex", "exams.dat", truncated, true},
        {"a medical disc", "Dovex", "in.dat", "[MD]\r\nCnt=1\r\n[Im001]\r\nImN=0001\r\nNm=\xC8\xE2\xE0\xED\xEE\xE2\r\n", true},
        {"no list (the message waits for the person)", "Dovex", "readme.txt", "x", true},
    };
    for (const Case& c : cases) {
        testkit::TempDir dir;
        const fs::path app = dir.path() / "prog", disc = c.argument ? dir.path() / "disc" : app;
        fs::create_directories(app);
        fs::create_directories((disc / c.file).parent_path());
        fs::copy_file(InstalledPrograms() / c.program, app / c.program);
        testkit::WriteBytes(disc / c.file, c.bytes);
        const auto before = Snapshot(disc);
        std::vector<std::string> argv = {(app / c.program).string()};
        if (c.argument) argv.push_back(disc.string());
        const int pid = platform::StartProgramArgs(argv, 1);
        ASSERT_GT(pid, 0) << c.what;
        const fs::path proc = "/proc/" + std::to_string(pid);
        std::error_code ec;
        for (int i = 0; i < 100 && fs::read_symlink(proc / "cwd", ec) != app; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(fs::read_symlink(proc / "cwd", ec), app) << c.what;
        EXPECT_TRUE(StillRunning(pid, std::chrono::milliseconds(700))) << c.what;
        EXPECT_EQ(Snapshot(disc), before) << c.what;
    }
}

}  // namespace
}  // namespace discviewer_test
