#include "platform/sys/temp_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/sys/files.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// A child makes a temporary beside `target`, reports its name, and then either ends or
// stays alive holding it; it is killed later.
struct Maker {
    pid_t pid = -1;
    std::string name;
};
Maker MakeInChild(const fs::path& target, bool stayAlive) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string path;
        int fd = CreateTempBeside(target, path);
        std::string name = fd >= 0 ? fs::path(path).filename().string() : "";
        if (::write(fds[1], name.data(), name.size()) != ssize_t(name.size())) ::_exit(2);
        ::close(fds[1]);
        if (stayAlive) ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    Maker m{pid, {}};
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) m.name.append(buf, std::size_t(n));
    ::close(fds[0]);
    if (!stayAlive) ::waitpid(pid, nullptr, 0);
    return m;
}

TEST(TempFiles, OnlyLeftoversOfEndedProcessesOfThisComputerAreRemoved) {
    testkit::TempDir tmp;
    const fs::path target = tmp / "exams.dat";
    Maker dead = MakeInChild(target, false);
    Maker live = MakeInChild(target, true);
    ASSERT_FALSE(dead.name.empty());
    ASSERT_FALSE(live.name.empty());
    EXPECT_TRUE(dead.name.starts_with(".exams.dat.~"));
    std::string mine;
    int own = CreateTempBeside(target, mine);
    ASSERT_GE(own, 0);

    // The dead child's name with another host, and names that only look alike.
    const std::string tag = dead.name.substr(std::string(".exams.dat.~").size());
    const std::string otherHost = ".exams.dat.~elsewhere" + tag.substr(tag.find('-'));
    const std::string shortRandom = dead.name.substr(0, dead.name.size() - 3);
    for (const std::string& n :
         {otherHost, shortRandom, std::string("exams.tmp"), std::string(".exams.dat.~")})
        std::ofstream(tmp / n) << "x";

    // A database engine's journal of the dead child's file goes with it; the live one's stays.
    std::ofstream(tmp / (dead.name + "-journal")) << "j";
    std::ofstream(tmp / (live.name + "-journal")) << "j";

    EXPECT_EQ(RemoveLeftoverTemporaries(tmp.path().string()), 2);
    std::set<std::string> left = Names(tmp.path());
    EXPECT_FALSE(left.contains(dead.name));
    EXPECT_FALSE(left.contains(dead.name + "-journal"));
    EXPECT_TRUE(left.contains(live.name + "-journal"));
    for (const std::string& n : {live.name, fs::path(mine).filename().string(), otherHost, shortRandom,
                                 std::string("exams.tmp"), std::string(".exams.dat.~")})
        EXPECT_TRUE(left.contains(n)) << n;

    ::kill(live.pid, SIGKILL);
    ::waitpid(live.pid, nullptr, 0);
    EXPECT_EQ(RemoveLeftoverTemporaries(tmp.path().string()), 2);
    EXPECT_FALSE(Names(tmp.path()).contains(live.name));
    ::close(own);
}

// Replacements inside a batch are in place at once; their folders wait, once each, for the
// outermost batch to end. Outside a batch nothing waits.
TEST(FolderSyncBatch, DefersEachFolderOnceUntilTheOutermostEnds) {
    testkit::TempDir tmp;
    const fs::path a = tmp / "a", b = tmp / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    ASSERT_TRUE(WriteFileAtomic((a / "one.txt").string(), "unbatched"));
    EXPECT_EQ(FolderSyncBatch::Pending(), 0u);
    {
        const FolderSyncBatch outer;
        {
            const FolderSyncBatch inner;
            ASSERT_TRUE(WriteFileAtomic((a / "one.txt").string(), "first"));
            ASSERT_TRUE(WriteFileAtomic((a / "two.txt").string(), "second"));
            ASSERT_TRUE(WriteFileAtomic((b / "three.txt").string(), "third"));
            // A cached write asks for no sync at all.
            ASSERT_TRUE(WriteFileAtomic((tmp / "cached.txt").string(), "x", Durability::Cached));
            EXPECT_EQ(testkit::ReadBytes(a / "one.txt"), "first");
        }
        EXPECT_EQ(FolderSyncBatch::Pending(), 2u) << "an inner batch leaves the folders to the outer one";
    }
    EXPECT_EQ(FolderSyncBatch::Pending(), 0u);
    EXPECT_EQ(Names(a), (std::set<std::string>{"one.txt", "two.txt"})) << "no temporary is left";
}

}  // namespace
}  // namespace platform
