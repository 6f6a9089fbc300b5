#pragma once
// The power-cut check of one writer: its old files are laid out, the writer runs in a
// program of its own under the file call recorder, and then every sampled cut point of its
// run is materialised under both models (crash_states.h) and read with the program's own
// reader. Each state must read as the version before the step in progress or the one it
// writes, and never as older than what the writer had confirmed.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace powercut {

struct Writer {
    std::string name;
    // The old files, laid out below the root before the recorded run.
    std::function<void(const std::filesystem::path& root)> prepare;
    // The recorded run: each step confirmed with Confirm once the call that makes it has
    // returned its success.
    std::function<void(const std::filesystem::path& root)> write;
    // The version the program's own reader finds below the root (0 the old files, n after
    // the n-th step), or -1 for anything else. It may run the program's own recovery first.
    std::function<int(const std::filesystem::path& root)> read;
};

// Tells the recorder that the writer has confirmed its next step.
void Confirm(const char* what);

struct Sampling {
    std::size_t cuts = 80;   // at most this many cut points, the ones at confirmations always among them
    int reorderings = 6;     // Reordered states drawn at each cut point
    unsigned seed = 1;
};

struct Verdict {
    std::size_t states = 0;           // states read
    std::vector<std::string> faults;  // one line per state that was neither old nor new
    std::string error;                // the run itself failed
};

// `writerProgram` runs `writer.name` with the root as its arguments; `recorder` is the
// recorder's shared object.
Verdict CheckPowerCuts(const Writer& writer, const std::filesystem::path& root,
                       const std::filesystem::path& writerProgram, const std::filesystem::path& recorder,
                       const Sampling& sampling = {});

}  // namespace powercut
