#include "platform/sys/warm_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// Below the size from which the heap maps a block of its own (memory_reuse.cpp), so the
// blocks lie in the heap and stay there when freed.
constexpr std::size_t kBlockBytes = 31u << 20;
constexpr std::uintptr_t kHugePage = 2u << 20;

void Touch(char* block, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (begin + size) & ~(kHugePage - 1);
    if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    for (std::size_t at = 0; at < size; at += page) static_cast<volatile char*>(block)[at] = 0;
}

}  // namespace

WarmHeap::WarmHeap(std::size_t bytes) {
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t size = std::min(left, kBlockBytes);
        void* block = std::malloc(size);
        if (!block) break;
        blocks_.push_back(block);
        sizes_.push_back(size);
        left -= size;
    }
    if (blocks_.empty()) return;
    toucher_ = std::thread([blocks = blocks_, sizes = sizes_] {
        for (std::size_t i = 0; i < blocks.size(); ++i) Touch(static_cast<char*>(blocks[i]), sizes[i]);
    });
}

void WarmHeap::Release() {
    if (toucher_.joinable()) toucher_.join();
    for (void* block : blocks_) std::free(block);
    blocks_.clear();
    sizes_.clear();
}

}  // namespace platform
