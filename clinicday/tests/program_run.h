#pragma once
// The installed programs as the station runs them: a program folder laid out by the install
// step, each program started there as its own process with the window driver loaded, and
// what the driver reported.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace clinicday {

namespace fs = std::filesystem;

// `cmake --install` of everything (programs, modules, shipped data) into <day>/Lumbra, in the
// language given, with an empty drive folder for every letter the shipped settings name.
fs::path InstallProgramFolder(const fs::path& day, const std::string& lang);

// [section] key=value of a settings file, set as an installing engineer sets it with an
// editor: the line replaced where it is, or added at the section's head (the section at the
// end when there is none). Names are compared without regard to ASCII case.
void SetSetting(const fs::path& iniFile, const std::string& section, const std::string& key, const std::string& value);

// What one run of a program left: the driver's lines and the program's own output.
struct ProgramRun {
    int exitCode = -1;        // -1: killed at the deadline or by a signal
    bool scriptEnded = false;  // every step of the script ran
    std::vector<std::string> failedSteps;  // "FAIL …" lines
    std::vector<std::string> unexpectedBoxes;
    std::vector<std::string> boxes;  // every message box the script answered
    std::vector<std::string> faults;  // the window check's lines
    std::string log;     // the driver's log, whole
    std::string output;  // the program's stdout and stderr
    std::map<std::string, std::string> childLogs;  // the driver's log of each started program with a script
    // The run in a few lines, for a failure message.
    std::string Summary() const;
};

struct ProgramStart {
    std::string program;  // a file of the program folder: "Lumbra", "backup", …
    std::vector<std::string> args{};
    std::vector<std::string> script{};  // driver commands, fields joined by tabs
    std::chrono::seconds deadline{180};
    std::map<std::string, std::string> env{};  // more environment for this run
    long fileSizeLimit = 0;  // bytes a file may grow to (0: no limit), for a target that runs full
    // Scripts for programs this one starts (by application name: "Pyrel" …); a started program
    // without one runs undriven.
    std::map<std::string, std::vector<std::string>> children{};
};

ProgramRun RunProgram(const fs::path& programFolder, const std::string& lang, const ProgramStart& start);

// A helper process (the simulated devices, a peer) that lives until the object goes.
class Companion {
  public:
    Companion(const std::vector<std::string>& argv, const fs::path& folder, const fs::path& logFile);
    ~Companion();
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;

  private:
    pid_t pid_ = -1;
};

// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text);

// A driver command from its fields.
std::string Cmd(std::initializer_list<std::string> fields);

}  // namespace clinicday
