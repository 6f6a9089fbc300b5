// The library's band team: each band of a job exactly once, and none after the call has
// returned, for jobs that follow one another at once, that were announced (the helpers
// awake and waiting for them, or given up waiting), that find the helpers asleep, and
// while a second thread's jobs compete for the helpers.
#include "platform/ixofile/ixo_team.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace platform::ixo::test {
namespace {

// Runs `jobs` jobs of 1 … 40 bands, each `pause` after the last one or after its
// announcement; counts every band that ran twice, not at all, or after its call returned.
int FaultsOfJobs(int jobs, std::chrono::microseconds pause, bool announced = false) {
    int faults = 0;
    for (int j = 0; j < jobs; ++j) {
        if (announced) PrepareBands();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        const int bands = 1 + j % 40;
        // Heap state that a band running late would find closed.
        auto runs = std::make_shared<std::vector<std::atomic<int>>>(bands);
        auto returned = std::make_shared<std::atomic<bool>>(false);
        std::atomic<int> late{0};
        ForEachBand(bands, [&, runs, returned](int b) {
            if (returned->load()) late.fetch_add(1);
            (*runs)[std::size_t(b)].fetch_add(1);
        });
        returned->store(true);
        for (const auto& r : *runs) faults += r.load() != 1;
        faults += late.load();
    }
    return faults;
}

TEST(IxoTeam, EveryBandRunsOnceAndBeforeTheCallReturns) {
    using std::chrono::microseconds;
    const struct {
        const char* what;
        int jobs;
        microseconds pause;
        bool announced;
    } cases[] = {
        {"back to back", 3000, microseconds(0), false},
        {"announced", 3000, microseconds(0), true},
        {"announced, around the helpers' wait", 200, microseconds(90), true},
        {"helpers asleep", 30, microseconds(2000), false},
    };
    for (const auto& c : cases) EXPECT_EQ(FaultsOfJobs(c.jobs, c.pause, c.announced), 0) << c.what;

    std::atomic<int> other{0};
    std::thread second([&] { other = FaultsOfJobs(2000, microseconds(0), true); });
    EXPECT_EQ(FaultsOfJobs(2000, microseconds(0)), 0) << "beside another thread's jobs";
    second.join();
    EXPECT_EQ(other.load(), 0) << "the other thread";
}

// A process forked while the helpers wait (tests and tools fork to limit a child) has none
// of them: its jobs must still run, not wait for helpers that are not there.
TEST(IxoTeam, AForkedProcessRunsItsJobsAlone) {
    // Forks at every moment of the helpers' round: asleep, being woken, spinning, working.
    for (int round = 0; round < 200; ++round) {
        if (round % 2) PrepareBands();
        if (round % 3 == 0) {
            ASSERT_EQ(FaultsOfJobs(1, std::chrono::microseconds(0)), 0);
        }
        if (round % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 7)));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20);  // a hang ends the child with a signal, not the test run
            ::_exit(FaultsOfJobs(20, std::chrono::microseconds(0), true) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child of round " << round << " hung or crashed";
        ASSERT_EQ(WEXITSTATUS(status), 0) << round;
    }
    EXPECT_EQ(FaultsOfJobs(50, std::chrono::microseconds(0)), 0) << "the parent's helpers after the forks";
}

}  // namespace
}  // namespace platform::ixo::test
