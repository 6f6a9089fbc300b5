/*
 * Builds a throwaway folder holding a copy of the program and, on request, something under the
 * module's file name, then runs the copy and returns its exit code and output. A test passes that
 * output to the second function, which picks out the lines on the module and judges their number
 * and wording.
 */
#include "testkit/module_probe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testkit/temp_dir.h"

namespace testkit {

namespace fs = std::filesystem;

ToolRun RunBesideModule(const std::string& program, const std::string& module, Beside beside,
                        const std::vector<std::string>& args) {
    TempDir dir;
    const fs::path copy = dir.path() / fs::path(program).filename();
    fs::copy_file(program, copy);
    const fs::path besideIt = dir.path() / fs::path(module).filename();
    // The temporary stream closes at the end of this statement, so the whole file is on disc
    // before the program runs. Its 4096 letters carry no ELF header, so the loader refuses it.
    if (beside == Beside::NotALibrary) std::ofstream(besideIt) << std::string(4096, 'x');
    if (beside == Beside::TheModule) fs::copy_file(module, besideIt);
    std::vector<std::string> argv{copy.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv);
}

::testing::AssertionResult ModuleFailureSaid(const std::string& output, const std::string& moduleFile,
                                             const std::string& reason) {
    // The space after the name keeps "a.so" from matching a line on "a.so.1".
    const std::string head = "module " + moduleFile + " ";
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < output.size();) {
        // Without a final newline find gives npos, which min turns into the output's size; the
        // next start then lies past the end and the loop stops.
        const std::size_t end = std::min(output.find('\n', at), output.size());
        if (output.compare(at, head.size(), head) == 0) lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    if (reason.empty() && lines.empty()) return ::testing::AssertionSuccess();
    if (!reason.empty() && lines.size() == 1 && lines[0].find(reason) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << (reason.empty() ? "no line" : "one line naming " + reason) << " on "
           << moduleFile << " in:\n"
           << output;
}

}  // namespace testkit
