// The library's band team: each band of a job exactly once, and none after the call has
// returned, for jobs that follow one another at once, that were announced (the helpers
// awake and waiting for them, or given up waiting), that find the helpers asleep, and
// while a second thread's jobs compete for the helpers; bands that throw.
#include "platform/ixofile/ixo_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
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

// Bands that throw, on the caller or on a helper: every other band still runs, none is still
// running when the first exception reaches the caller, and the team serves the next job.
TEST(IxoTeam, AThrowingBandReachesTheCallerOnceNoBandRuns) {
    for (int round = 0; round < 200; ++round) {
        const int bands = 8 + round % 32;
        const int throwing = round % bands;
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
        std::atomic<int> running = 0;
        bool thrown = false;
        try {
            ForEachBand(bands, [&](int b) {
                ++running;
                ++runs[std::size_t(b)];
                if (b == throwing || b == bands - 1) {
                    --running;
                    throw std::runtime_error("unreadable band");
                }
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                --running;
            });
        } catch (const std::runtime_error&) {
            thrown = true;
            EXPECT_EQ(running.load(), 0) << round;
        }
        ASSERT_TRUE(thrown) << round;
        for (const auto& r : runs) ASSERT_EQ(r.load(), 1) << round;
    }
    EXPECT_EQ(FaultsOfJobs(50, std::chrono::microseconds(0)), 0) << "the jobs after them";
}

}  // namespace
}  // namespace platform::ixo::test
