#include "platform/bitmap/side_work.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

using platform::bitmap::SideTask;

// Work that waits for other handed work: every task must run at once, more of them than
// threads are kept, or the first ones would wait for ever for the last.
TEST(SideWork, TasksThatWaitForEachOtherAllRunAndAreWaitedFor) {
    constexpr int kTasks = 24;
    for (int round = 0; round < 3; ++round) {
        std::latch allStarted(kTasks);
        std::vector<int> results(kTasks, 0);
        {
            std::vector<SideTask> tasks;
            for (int i = 0; i < kTasks; ++i)
                tasks.emplace_back([&, i] {
                    allStarted.arrive_and_wait();
                    results[std::size_t(i)] = i + round;
                });
        }  // destroyed: waited for
        for (int i = 0; i < kTasks; ++i) EXPECT_EQ(results[std::size_t(i)], i + round) << i;
    }
}

// Several threads hand work at once while helpers beyond the kept number end: a helper
// told of its work just as another ends, or ending just after being told, loses no work.
TEST(SideWork, WorkHandedFromManyThreadsWhileHelpersEndAllRuns) {
    constexpr int kThreads = 4, kRounds = 200, kTasks = 12;
    std::atomic<int> ran = 0;
    {
        std::vector<std::jthread> handing;
        for (int t = 0; t < kThreads; ++t)
            handing.emplace_back([&] {
                for (int round = 0; round < kRounds; ++round) {
                    std::vector<SideTask> tasks;
                    for (int i = 0; i < kTasks; ++i) tasks.emplace_back([&] { ran.fetch_add(1); });
                }
            });
    }
    EXPECT_EQ(ran.load(), kThreads * kRounds * kTasks);
}

TEST(SideWork, AReplacedTaskHasEndedAndAnEmptyOneReturns) {
    std::atomic<bool> firstEnded = false, secondEnded = false;
    SideTask task([&] { firstEnded = true; });
    task = SideTask([&] { secondEnded = true; });
    EXPECT_TRUE(firstEnded);
    task.Wait();
    task.Wait();
    EXPECT_TRUE(secondEnded);
    SideTask none;
    none.Wait();
}

// Work handed aside runs while its caller goes on: the caller does not wait for it.
TEST(SideWork, WorkHandedAsideRunsWithoutTheCallerWaiting) {
    auto go = std::make_shared<std::atomic<bool>>(false);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    platform::bitmap::RunAside([go, ran] {
        go->wait(false);
        ran->store(true);
        ran->notify_all();
    });
    EXPECT_FALSE(ran->load());
    go->store(true);
    go->notify_all();
    ran->wait(false);
    EXPECT_TRUE(ran->load());
}

// A forked process has none of the kept threads: its side work must still run.
TEST(SideWork, AForkedProcessStartsItsOwnHelpers) {
    for (int round = 0; round < 50; ++round) {
        {
            SideTask kept([] {});
        }  // an idle kept thread now waits in this process
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20);  // a hang ends the child with a signal, not the test run
            std::atomic<bool> ran = false;
            SideTask([&] { ran = true; }).Wait();
            ::_exit(ran ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child of round " << round << " hung or crashed";
        ASSERT_EQ(WEXITSTATUS(status), 0) << round;
    }
}

}  // namespace
