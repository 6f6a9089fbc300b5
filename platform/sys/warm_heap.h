#pragma once
// The pages a new process's allocations touch first are faulted in one by one, and on a
// virtual machine each fault costs more than the work done on its page. A program that
// will fill tens of megabytes at its start (the book, its window, the first picture)
// faults them in beforehand on a thread of its own, in huge pages where the system allows,
// while it waits for other things; the memory then belongs to the heap like any freed block.
// Needs KeepFreedMemoryForReuse (memory_reuse.h): otherwise the heap could hand it back.
#include <cstddef>
#include <thread>
#include <vector>

namespace platform {

class WarmHeap {
  public:
    explicit WarmHeap(std::size_t bytes);
    ~WarmHeap() { Release(); }
    WarmHeap(const WarmHeap&) = delete;
    WarmHeap& operator=(const WarmHeap&) = delete;

    // Waits for the thread, then gives the memory to the heap; later allocations of this
    // thread take it before growing the heap. Does nothing a second time.
    void Release();

  private:
    std::vector<void*> blocks_;
    std::vector<std::size_t> sizes_;
    std::thread toucher_;
};

}  // namespace platform
