#pragma once
// Work handed to threads that are kept from one picture to the next. Starting and ending a
// thread costs this machine more than a preview's side work (a temporary's creation, a small
// picture's compression, a band's read): its stack is mapped, cleared and unmapped again,
// and every processor is told. A task takes an idle kept thread, or a new one while all are
// busy, so work that waits for other handed work never waits for a thread.
#include <atomic>
#include <functional>
#include <memory>

namespace platform::bitmap {

// Like a joining thread: the work runs at once on another thread, and the task waits for it
// to end when it is waited for, given a new work or destroyed. As on a thread, work that
// throws ends the program.
class SideTask {
  public:
    SideTask() = default;
    explicit SideTask(std::function<void()> work);
    SideTask(SideTask&&) noexcept = default;
    SideTask& operator=(SideTask&& other) noexcept;
    ~SideTask() { Wait(); }
    // Returns once the work has ended (at once for a task without work).
    void Wait();

    struct Ended {
        std::atomic<bool> done = false;
    };

  private:
    std::shared_ptr<Ended> ended_;
};

// Work handed to a kept thread that nobody waits for, for what only has to be done at some
// point (the release of files a picture replaced): it owns whatever it uses. A forked
// process does not have it.
void RunAside(std::function<void()> work);

}  // namespace platform::bitmap
