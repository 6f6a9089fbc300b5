// The installed program as a process of its own: it starts in its program folder beside
// the other programs, prepares its folders and waits in its login; a refused start stops
// at its message before it touches a folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/process.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace archiveviewer::testing {
namespace {

namespace fs = std::filesystem;

// Programs and data as the install lays them out, with the drives beside the folder.
struct Installed {
    Installed() {
        for (const char* component : {"Unspecified", "data"}) {
            const auto run = testkit::RunTool(
                {XR_CMAKE_COMMAND, "--install", XR_BINARY_DIR, "--component", component, "--prefix", App().string()});
            EXPECT_EQ(run.exitCode, 0) << run.output;
        }
        for (const char* d : {"D", "E", "F", "O"}) fs::create_directories(dir.path() / "drives" / d);
    }
    fs::path App() const { return dir.path() / "Lumbra"; }
    void Set(const char* section, const char* key, const char* value) const {
        platform::WriteProfileString((App() / "lumbra.ini").string(), section, key, value, platform::CodePage::Cp1251);
    }
    // Starts the program offscreen, gives it `ms` and ends it; true when it was still running.
    bool RunFor(int ms) const {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const int pid = platform::StartProgramArgs({(App() / "Vornak").string()}, 1);
        // kill(-1) would end every process of the user.
        if (pid <= 0) {
            ADD_FAILURE() << "Vornak did not start";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec), App());
        const bool running = ::kill(pid, 0) == 0;
        ::kill(pid, SIGTERM);
        return running;
    }
    testkit::TempDir dir;
};

TEST(VornakProgram, StartsBesideTheOtherProgramsAndWaitsInItsLogin) {
    Installed in;
    ASSERT_TRUE(fs::exists(in.App() / "Vornak"));
    ASSERT_TRUE(fs::exists(in.App() / "Lumbra"));
    ASSERT_TRUE(fs::exists(in.App() / "Lang/Form_UserArhView.Eng"));
    // Word processor copies of earlier days go at the start; today's and other files stay.
    fs::create_directories(in.App() / "Report");
    for (const char* name : {"Report01020304.rtf", "Report05060708.rtf", "Notes.rtf"})
        testkit::WriteBytes(in.App() / "Report" / name, "{\\rtf1 }");
    for (const char* name : {"Report01020304.rtf", "Notes.rtf"})
        fs::last_write_time(in.App() / "Report" / name, fs::file_time_type::clock::now() - std::chrono::hours(49));
    EXPECT_TRUE(in.RunFor(1500));
    EXPECT_FALSE(fs::exists(in.App() / "Report/Report01020304.rtf"));
    EXPECT_TRUE(fs::exists(in.App() / "Report/Report05060708.rtf"));
    EXPECT_TRUE(fs::exists(in.App() / "Report/Notes.rtf"));
    for (const char* f : {"Calendar", "Report", "Template", "ICO", "Error"}) EXPECT_TRUE(fs::is_directory(in.App() / f)) << f;
    std::string value;
    platform::GetProfileString((in.App() / "lumbra.ini").string(), "TEST", "ViewerWriteLog", "<missing>", value,
                               platform::CodePage::Cp1251);
    EXPECT_EQ(value, "0") << "a key read with its default is written back";
    EXPECT_TRUE(fs::exists(in.dir.path() / "drives/D/1234567890987654321.321"));
}

TEST(VornakProgram, ARefusedStartWaitsOnItsMessageBeforeAnyFolder) {
    Installed in;
    in.Set("MAIN", "ConsoleNum", "");
    EXPECT_TRUE(in.RunFor(1500)) << "the message waits for the person";
    EXPECT_FALSE(fs::exists(in.App() / "Calendar"));
}

}  // namespace
}  // namespace archiveviewer::testing
