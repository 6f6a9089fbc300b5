#pragma once
// DICOM peers for the network tests, on 127.0.0.1 and a free port each: DCMTK's worklist,
// storage and print servers as child processes, a listener that never answers, and a
// relay that cuts an association after its first bytes. Each stops when it goes out of
// scope; waits end at a deadline, never after a fixed sleep.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

// A port nobody listens on at this moment.
int FreeTcpPort();
// True once something accepts connections on the port, false at the deadline.
bool WaitForListener(int port, std::chrono::milliseconds deadline = std::chrono::seconds(10));

class PeerProcess {
  public:
    PeerProcess() = default;
    // Starts argv (its output to `logFile` when given) and waits until `port` listens.
    PeerProcess(const std::vector<std::string>& argv, int port, const std::string& logFile = "");
    ~PeerProcess();
    PeerProcess(PeerProcess&& other) noexcept;
    PeerProcess& operator=(PeerProcess&& other) noexcept;
    bool Listening() const { return listening_; }
    int Port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool listening_ = false;
};

// wlmscpfs serving the .wl files of <root>/<aeTitle>.
PeerProcess StartWorklistServer(const std::string& root, int port);
// storescp writing what it receives into `folder`; `profileConfig`/`profile` for -xf.
PeerProcess StartStorageServer(const std::string& folder, int port, const std::string& profileConfig = "",
                               const std::string& profile = "");

// dcmprscp as printer "PRINTSCP" (layouts 1,1, 1,2 and 2,2; 12-bit images), keeping what it
// prints under <folder>/db.
PeerProcess StartPrintServer(const std::string& folder, int port);

// A worklist file made by dump2dcm from dcmdump-style lines.
bool WriteWorklistFile(const std::string& path, const std::string& dumpLines);

// Accepts connections and never sends a byte.
class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Forwards connections to `targetPort` and closes both sides after `bytes` bytes from the
// caller have passed.
class CuttingRelay {
  public:
    CuttingRelay(int targetPort, std::size_t bytes);
    ~CuttingRelay();
    int Port() const { return port_; }

  private:
    void Run();
    int fd_ = -1;
    int port_ = 0;
    int target_ = 0;
    std::size_t bytes_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testkit
