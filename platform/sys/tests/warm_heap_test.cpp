// Memory faulted in ahead serves the allocations that follow without faults of their own.
#include "platform/sys/warm_heap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>

#include "platform/sys/memory_reuse.h"

namespace platform {
namespace {

// Page faults this thread takes while it writes into a new block of `bytes`.
long FaultsWhileFilling(std::size_t bytes) {
    rusage before{}, after{};
    ::getrusage(RUSAGE_THREAD, &before);
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    for (std::size_t at = 0; at < bytes; at += 4096) block[at] = 1;
    ::getrusage(RUSAGE_THREAD, &after);
    std::free(const_cast<char*>(block));
    return after.ru_minflt - before.ru_minflt;
}

TEST(WarmHeap, WhatItFaultedInServesLaterBlocksWithoutFaults) {
    KeepFreedMemoryForReuse();
    { WarmHeap warm(48u << 20); }
    // A block of 24 MiB would take some 6,000 faults of 4 KiB pages on its own.
    EXPECT_LT(FaultsWhileFilling(24u << 20), 100);
}

}  // namespace
}  // namespace platform
