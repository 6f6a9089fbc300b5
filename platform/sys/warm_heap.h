#pragma once
// The pages a new process's allocations touch first are faulted in one by one, and on a
// virtual machine each fault costs more than the work done on its page. A program that
// will fill tens of megabytes at its start (the book, its window, the first picture) has
// them faulted in beforehand on a thread of its own while it waits for other things: the
// thread touches one block of the heap after another and frees each into the heap, where
// the program's next allocations take it. Nothing waits for the thread but the destructor.
// Needs KeepFreedMemoryForReuse (memory_reuse.h): otherwise the heap could hand it back.
#include <cstddef>
#include <thread>

namespace platform {

class WarmHeap {
  public:
    explicit WarmHeap(std::size_t bytes);
    ~WarmHeap() = default;
    WarmHeap(const WarmHeap&) = delete;
    WarmHeap& operator=(const WarmHeap&) = delete;

  private:
    std::jthread toucher_;
};

}  // namespace platform
