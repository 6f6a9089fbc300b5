// The installed program as a process of its own: it starts in its program folder beside
// the other programs, prepares its folders and waits in its login; a refused start stops
// at its message before it touches a folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

#include "archiveviewer/shell/tests/installed_vornak.h"
#include "platform/sys/process.h"

namespace archiveviewer::testing {
namespace {

namespace fs = std::filesystem;

// Starts the program offscreen and ends it once `ready` holds or `ms` have passed; true when
// it was still running then.
struct Installed : InstalledVornak {
    bool RunFor(int ms, const std::function<bool()>& ready = {}) const {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const int pid = platform::StartProgramArgs({(App() / "Vornak").string()}, 1);
        // kill(-1) would end every process of the user.
        if (pid <= 0) {
            ADD_FAILURE() << "Vornak did not start";
            return false;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end && !(ready && ready()))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec), App());
        const bool running = ::kill(pid, 0) == 0;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return running;
    }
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
        fs::last_write_time(in.App() / "Report" / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(49));
    // The removal is the start's last step; a busy machine may take its time to reach it.
    EXPECT_TRUE(in.RunFor(20000, [&] { return !fs::exists(in.App() / "Report/Report01020304.rtf"); }));
    EXPECT_FALSE(fs::exists(in.App() / "Report/Report01020304.rtf"));
    EXPECT_TRUE(fs::exists(in.App() / "Report/Report05060708.rtf"));
    EXPECT_TRUE(fs::exists(in.App() / "Report/Notes.rtf"));
    for (const char* f : {"Calendar", "Report", "Template", "ICO", "Error"})
        EXPECT_TRUE(fs::is_directory(in.App() / f)) << f;
    EXPECT_EQ(in.Get("TEST", "ViewerWriteLog"), "0") << "a key read with its default is written back";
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
