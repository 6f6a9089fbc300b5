// Restore database killed at random moments: the restore runs in a process of its own
// (book_restore_child), which tells on a pipe each examination it has left, and is killed
// with SIGKILL somewhere between the start of the restore and its end. Every report and text
// copy is then whole, as it stood before or as the whole restore writes it, and every one of
// an examination the restore had left is as the whole restore writes it. Five kills a run;
// XR_RESTORE_KILLS sets another number, for a longer campaign, XR_RESTORE_KILL_SEED the
// moments of a failed one again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "testkit/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kImages = 6;

struct ChildRun {
    fs::path dir;
    std::set<std::string> left;
    bool done = false;
    bool killed = false;
    Clock::duration restoring{};
    ~ChildRun() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// Runs the child; `killAfter` after it says the restore begins, it is killed, unless it is
// done by then.
void RunChild(ChildRun& run, std::optional<Clock::duration> killAfter) {
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string images = std::to_string(kImages);
    char* argv[] = {const_cast<char*>(XR_BOOK_RESTORE_CHILD), const_cast<char*>(images.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ASSERT_EQ(spawned, 0);

    const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(3);
    // No kill is due until the restore begins.
    Clock::time_point killAt = Clock::time_point::max(), began{};
    std::string pending;
    for (;;) {
        const Clock::time_point until = std::min(killAt, giveUp);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        // Once killed, the pipe ends when the child is gone.
        const int ready = ::poll(&p, 1, run.killed ? -1 : int(std::max<long long>(wait, 0)));
        if (ready == 0) {
            ::kill(pid, SIGKILL);
            run.killed = true;
            if (Clock::now() >= giveUp) ADD_FAILURE() << "the child hung";
            killAt = Clock::time_point::max();
            continue;
        }
        char buf[4096];
        const ssize_t got = ::read(out[0], buf, sizeof buf);
        if (got <= 0) break;
        pending.append(buf, std::size_t(got));
        // Whole lines only: the last one may be cut by the kill.
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            const std::string line = pending.substr(0, nl);
            if (line.starts_with("dir ")) run.dir = line.substr(4);
            if (line.starts_with("left ")) run.left.insert(line.substr(5, 19));
            if (line == "restore") {
                began = Clock::now();
                if (killAfter) killAt = began + *killAfter;
            }
            if (line == "done") {
                run.done = true;
                run.restoring = Clock::now() - began;
            }
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!run.killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// The reports and their text copies under a station folder (or its copy of them aside), by
// path within it; temporaries beside them left by a kill are no report.
std::map<std::string, std::string> Reports(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const char* folder : {"work/RTF", "big/TXT"}) {
        if (!fs::exists(root / folder)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
            if (!e.is_regular_file() || e.path().filename().string().find(".~") != std::string::npos) continue;
            out[fs::relative(e.path(), root).string()] = testkit::ReadBytes(e.path());
        }
    }
    return out;
}

TEST(BookRestoreKilled, EveryReportIsOldOrNewAndEveryOneLeftIsNew) {
    ChildRun whole;
    ASSERT_NO_FATAL_FAILURE(RunChild(whole, std::nullopt));
    ASSERT_TRUE(whole.done);
    const std::map<std::string, std::string> after = Reports(whole.dir);
    const std::map<std::string, std::string> before = Reports(whole.dir / "before");
    // The fixture shows something only if the restore rewrites reports that were there and
    // makes new ones.
    ASSERT_GT(before.size(), 0u);
    ASSERT_GT(after.size(), before.size());
    for (const auto& [path, text] : before) ASSERT_NE(after.at(path), text) << path;

    const char* asked = std::getenv("XR_RESTORE_KILLS");
    const int kills = asked ? std::atoi(asked) : 5;
    const char* seedAsked = std::getenv("XR_RESTORE_KILL_SEED");
    const unsigned seed = seedAsked ? unsigned(std::strtoul(seedAsked, nullptr, 10)) : std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(
                                                           whole.restoring).count());
    int midway = 0;
    for (int k = 0; k < kills; ++k) {
        const std::chrono::microseconds at(moment(random));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(k) + " at " +
                     std::to_string(at.count()) + " µs into the restore");
        ChildRun killed;
        ASSERT_NO_FATAL_FAILURE(RunChild(killed, at));
        ASSERT_FALSE(killed.dir.empty());
        const std::map<std::string, std::string> now = Reports(killed.dir);
        int fresh = 0;
        for (const auto& [path, text] : now) {
            const auto old = before.find(path);
            const bool isOld = old != before.end() && old->second == text;
            const bool isNew = after.count(path) && after.at(path) == text;
            EXPECT_TRUE(isOld || isNew) << path << " is torn: " << text.size() << " bytes";
            fresh += isNew;
        }
        for (const auto& [path, text] : before) EXPECT_TRUE(now.count(path)) << path << " is lost";
        for (const auto& [path, text] : after) {
            const std::string id = fs::path(path).stem().string();
            if (!killed.left.count(id)) continue;
            EXPECT_TRUE(now.count(path) && now.at(path) == text) << path << " was left by the restore but is not saved";
        }
        midway += !killed.done && fresh > 0 && fresh < int(after.size());
    }
    // Most kills fall within the run of the images.
    if (kills >= 5) {
        EXPECT_GT(midway, 0);
    }
}

}  // namespace
