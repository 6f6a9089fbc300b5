#pragma once
// A wait on one descriptor that another thread can cut short: the receive threads of the
// serial libraries and the simulated devices sleep in it and are woken to stop.
namespace platform::serial {

class WakePoll {
  public:
    enum class Result { Readable, Woken, TimedOut, Failed };

    WakePoll();
    ~WakePoll();
    WakePoll(const WakePoll&) = delete;
    WakePoll& operator=(const WakePoll&) = delete;

    // Until `fd` is readable (or hung up, which a read then reports), Wake is called, or
    // `timeoutMs` passed (-1: no limit). A wake that came before the wait ends it at once.
    Result Wait(int fd, int timeoutMs);
    void Wake();

  private:
    int eventFd_;
};

}  // namespace platform::serial
