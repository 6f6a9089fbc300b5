#pragma once
// One program run by the tool (xorriso), from an argument vector, with its standard output
// and error read as it goes, without blocking.
#include <string>
#include <sys/types.h>
#include <vector>

namespace pyrel {

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when it could not be started.
    bool Start(const std::vector<std::string>& argv);
    // Reads what it wrote since the last call; true while it runs.
    bool Poll();
    // Waits for its end; its exit code, or -1 when it did not exit normally.
    int Wait();
    int ExitCode() const { return exitCode_; }
    // Everything it wrote so far; lines not yet taken by TakeLine.
    const std::string& Output() const { return output_; }
    bool TakeLine(std::string& line);

  private:
    void Read();
    pid_t pid_ = -1;
    int fd_ = -1;
    int exitCode_ = -1;
    std::string output_;
    std::size_t taken_ = 0;
};

// Runs a program to its end; its exit code (-1 when it did not exit normally) and output.
int RunToEnd(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace pyrel
