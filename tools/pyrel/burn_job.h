#pragma once
// What the tool does for one command line: `/o` opens the burner, `/m` tells what medium it
// holds, `/w` and `/b` burn the request's folder as an ISO 9660 image (Joliet and Rock Ridge,
// the label as volume ID) and read it back. A letter that maps to an optical drive gets a
// real disc; any other letter is a folder, which gets the image file. The tool writes the
// image itself; xorriso burns it and reads discs and images back. In simulator mode
// (Pyrel.ini [Simulator] Enabled=1) the answers come from that section's script instead.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/codepage.h"
#include "tools/pyrel/answers.h"
#include "tools/pyrel/child_process.h"

namespace pyrel {

enum class Command { Open, Media, Write, Burn };

struct Invocation {
    Command command = Command::Media;
    char letter = 'L';
};
// "/bL" and the like; false for anything else.
bool ParseInvocation(const std::vector<std::string>& args, Invocation& out);

// The folder or device a letter stands for, through the drive map.
std::filesystem::path TargetOf(char letter);
bool IsOpticalDrive(const std::filesystem::path& target);

// Equal trees: the same names, folders and file bytes below both roots; the first
// difference in `why`.
bool SameTree(const std::filesystem::path& a, const std::filesystem::path& b, std::string& why);

// The volume ID of an ISO 9660 image file, trailing blanks dropped; empty when unreadable.
std::string ImageVolumeId(const std::filesystem::path& image);

class BurnJob {
  public:
    // `folder` is the program folder with the request and the answers.
    BurnJob(std::filesystem::path folder, Invocation what, platform::CodePage cp);
    ~BurnJob();

    // Runs one step; true while there is more to do. Callers poll it (a window's timer,
    // or a loop with a short sleep).
    bool Poll();
    // The answers as last written.
    const BurnAnswer& Progress() const { return progress_; }
    const VerifyAnswer& Verification() const { return verify_; }
    bool Verified() const { return verified_; }
    bool Finished() const { return stage_ == Stage::Done; }
    bool Succeeded() const { return succeeded_; }
    // What the window shows: the phase and a percentage (0 … 100).
    int Percent() const { return percent_; }

  private:
    enum class Stage { Start, Building, Burning, Verify, Done };
    struct Simulation;
    struct ImageBuild;
    void Report(const std::string& phase, int percent, std::int32_t result, const std::string& message);
    void Fail(std::int32_t result, const std::string& message);
    void FinishWriting();
    void DoVerify();
    bool PollSimulation();
    void StartMedia();

    std::filesystem::path folder_;
    Invocation what_;
    platform::CodePage cp_;
    Stage stage_ = Stage::Start;
    BurnAnswer progress_;
    VerifyAnswer verify_;
    bool verified_ = false;
    bool succeeded_ = false;
    int percent_ = 0;
    std::string label_;
    std::filesystem::path root_, target_, image_, finalImage_;
    bool device_ = false;
    std::unique_ptr<ImageBuild> build_;
    std::unique_ptr<ChildProcess> child_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::milliseconds minTracks_{4000};
    std::unique_ptr<Simulation> sim_;
};

}  // namespace pyrel
