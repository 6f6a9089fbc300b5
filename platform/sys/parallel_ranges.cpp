#include "platform/sys/parallel_ranges.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

namespace {

// A few threads are enough for reading and decoding; the station's other work and the
// disk's own queue gain nothing from more.
constexpr std::size_t kMostThreads = 4;

}  // namespace

void ForEachRange(std::size_t rows, std::size_t rowsPerThread,
                  const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    const std::size_t threads =
        std::min({kMostThreads, cores, rows / std::max<std::size_t>(1, rowsPerThread)});
    if (threads < 2) {
        if (rows > 0) work(0, rows);
        return;
    }
    std::vector<std::exception_ptr> failures(threads);
    auto run = [&](std::size_t t) {
        try {
            work(rows * t / threads, rows * (t + 1) / threads);
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run, t);
        run(0);
    }
    for (const auto& f : failures)
        if (f) std::rethrow_exception(f);
}

}  // namespace platform
