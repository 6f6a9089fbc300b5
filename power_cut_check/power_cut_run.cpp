/*
 * Runs a writer once under the recorder and checks sampled crash states of that run against what
 * the writer had confirmed. CheckPowerCuts lays out the old files, has RunRecorded start the
 * writer program, loads the log into a CrashStates, and then puts tree after tree below the same
 * root for the writer's reader. Confirm is the other end, called inside the writer's process. A
 * failure before the checks sets `error` and returns early; a wrong reading adds a line to
 * `faults` and the checks go on.
 */
#include "power_cut_check/power_cut_run.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "power_cut_check/crash_states.h"

extern char** environ;

namespace powercut {
namespace fs = std::filesystem;

void Confirm(const char* what) {
    using ConfirmFn = void (*)(const char*);
    static const auto confirm = reinterpret_cast<ConfirmFn>(::dlsym(RTLD_DEFAULT, "xr_record_confirm"));
    if (confirm) confirm(what);
}

namespace {

bool RunRecorded(const Writer& writer, const fs::path& root, const fs::path& program, const fs::path& recorder,
                 const fs::path& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" + recorder.string());
    env.push_back("XR_RECORD_LOG=" + log.string());
    env.push_back("XR_RECORD_ROOT=" + root.string());
    std::vector<char*> envp;
    // Taken only once `env` is complete, as a further push_back could move the strings and leave
    // these pointers dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string p = program.string(), name = writer.name, r = root.string();
    char* argv[] = {p.data(), name.data(), r.data(), nullptr};
    pid_t pid;
    if (::posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Evenly spread cut points, with the one right after each confirmation, and the last.
std::vector<std::size_t> SampledCuts(const CrashStates& states, std::size_t most) {
    std::set<std::size_t> cuts{0, states.Calls()};
    for (std::size_t c : states.ConfirmCalls()) cuts.insert(c + 1);
    // With 1000 calls, `most` 80 and 5 cuts already set, 75 more fall at 13, 26 and so on to 986.
    // When the set cuts alone reach `most`, none are added.
    const std::size_t spread = most > cuts.size() ? most - cuts.size() : 0;
    for (std::size_t i = 0; i < spread && spread < states.Calls(); ++i)
        cuts.insert(states.Calls() * (i + 1) / (spread + 1));
    if (spread >= states.Calls())
        for (std::size_t c = 0; c <= states.Calls(); ++c) cuts.insert(c);
    return {cuts.begin(), cuts.end()};
}

}  // namespace

Verdict CheckPowerCuts(const Writer& writer, const fs::path& root, const fs::path& writerProgram,
                       const fs::path& recorder, const Sampling& sampling) {
    Verdict v;
    fs::remove_all(root);
    fs::create_directories(root);
    writer.prepare(root);
    const Tree initial = ReadTree(root);
    if (writer.read(root) != 0) {
        v.error = "the old files do not read as the old version";
        return v;
    }
    // The reader may have run a recovery that changed the files, so they are laid out anew.
    Materialise(root, initial);
    const fs::path log = root.string() + ".calls";
    // The recorder appends, so lines of an earlier run would be replayed as part of this one.
    fs::remove(log);
    if (!RunRecorded(writer, root, writerProgram, recorder, log)) {
        v.error = "the writer failed";
        return v;
    }
    const CrashStates states(root, initial, log);
    if (states.Confirmations() == 0) {
        v.error = "the writer confirmed nothing";
        return v;
    }
    std::mt19937 rng(sampling.seed);
    auto check = [&](const Tree& tree, std::size_t cut, const char* model) {
        Materialise(root, tree);
        const int read = writer.read(root);
        const int confirmed = states.ConfirmedBefore(cut);
        ++v.states;
        // Within a step both the old and the next version are right: with 1 of 3 confirmed, 1 or 2
        // passes. After the last confirmation only that version does, and -1 never.
        if (read >= confirmed && read <= std::min(confirmed + 1, states.Confirmations())) return;
        v.faults.push_back("cut before call " + std::to_string(cut) + " of " + std::to_string(states.Calls()) +
                           " (" + model + "): read as version " + std::to_string(read) + ", " +
                           std::to_string(confirmed) + " confirmed");
    };
    check(states.Complete(), states.Calls(), "complete");
    for (std::size_t cut : SampledCuts(states, sampling.cuts)) {
        check(states.At(cut, Model::SyncedOnly, rng), cut, "synced only");
        for (int i = 0; i < sampling.reorderings; ++i) check(states.At(cut, Model::Reordered, rng), cut, "reordered");
    }
    fs::remove(log);
    return v;
}

}  // namespace powercut
