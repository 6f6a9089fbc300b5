#include "platform/sys/warm_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Small enough that the first blocks are ready early, below the size from which the heap
// maps a block of its own (memory_reuse.cpp), so freed they stay in the heap.
constexpr std::size_t kBlockBytes = 4u << 20;
constexpr std::uintptr_t kHugePage = 2u << 20;

// Huge pages where the system gives them: a page written after the process has forked
// (the desktop bus's helper is started that way) faults once more, and a huge page once for
// all its 512 small ones.
void AskForHugePages(char* block, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (begin + size) & ~(kHugePage - 1);
    if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

WarmHeap::WarmHeap(std::size_t bytes) {
    // Taken here, so the blocks are this thread's heap (each thread may have its own).
    std::vector<char*> blocks;
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t size = std::min(left, kBlockBytes);
        auto* block = static_cast<char*>(std::malloc(size));
        if (!block) break;
        blocks.push_back(block);
        left -= size;
    }
    if (blocks.empty()) return;
    toucher_ = std::jthread([blocks = std::move(blocks), bytes] {
        const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
        std::size_t left = bytes;
        for (char* block : blocks) {
            const std::size_t size = std::min(left, kBlockBytes);
            AskForHugePages(block, size);
            for (std::size_t at = 0; at < size; at += page) static_cast<volatile char*>(block)[at] = 0;
            std::free(block);
            left -= size;
        }
    });
}

}  // namespace platform
