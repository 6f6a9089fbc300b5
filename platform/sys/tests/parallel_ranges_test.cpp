// Rows split across threads: each row exactly once, ranges contiguous, failures passed on.
#include "platform/sys/parallel_ranges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

// The row counts cover no rows at all, fewer rows than one thread's share, an exact multiple and
// an uneven rest.
TEST(ForEachRange, EveryRowIsWorkedExactlyOnceInContiguousRanges) {
    struct Case {
        std::size_t rows, perThread;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{7, 4}, Case{8, 4}, Case{9999, 1000}, Case{10, 1}}) {
        // The counters and the flag are atomic because ranges may run on several threads at once.
        std::vector<std::atomic<int>> seen(c.rows);
        std::atomic<bool> contiguous = true;
        ForEachRange(c.rows, c.perThread, [&](std::size_t begin, std::size_t end) {
            // An empty range counts as a failure, so with 0 rows the callback must not be called.
            if (begin >= end) contiguous = false;
            for (std::size_t i = begin; i < end; ++i) ++seen[i];
        });
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.perThread) + " a thread");
        EXPECT_TRUE(contiguous);
        for (std::size_t i = 0; i < c.rows; ++i) ASSERT_EQ(seen[i], 1) << "row " << i;
    }
}

TEST(ForEachRange, AFailingRangeIsThrownToTheCallerOnlyAfterEveryRangeHasEnded) {
    std::atomic<int> running = 0;
    bool thrown = false;
    try {
        // The range that starts at row 0 fails at once, while the others sleep for 20 ms. If the
        // exception reached the caller before they ended, running would still be above zero in the
        // handler.
        ForEachRange(4000, 1000, [&](std::size_t begin, std::size_t) {
            ++running;
            if (begin == 0) {
                --running;
                throw std::runtime_error("unreadable");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --running;
        });
    } catch (const std::runtime_error&) {
        thrown = true;
        EXPECT_EQ(running, 0);  // no range still works on the caller's rows
    }
    EXPECT_TRUE(thrown);
}

}  // namespace
}  // namespace platform
