#pragma once
// The far end of a line for these tests: a pseudo-terminal whose master side the test
// drives by hand, mapped as a port.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace serial_tests {

class PtyPeer {
  public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& SlavePath() const { return slave_; }
    // A descriptor of the slave side for looking at its line settings.
    int SlaveFd() const { return slaveFd_; }
    void Send(std::string_view bytes);
    // What the port sent, waiting until `count` bytes came or a few seconds passed.
    std::string Take(std::size_t count);

  private:
    int master_ = -1;
    int slaveFd_ = -1;
    std::string slave_;
};

// Runs `f` on another thread and says whether it came back within a generous limit: a guard
// against a hang, not a measure of speed.
bool ReturnsWithoutHanging(const std::function<void()>& f);

}  // namespace serial_tests
