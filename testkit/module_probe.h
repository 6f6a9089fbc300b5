#pragma once
// A test program run from a folder of its own with or without a module beside it, to see
// what a program does when its module opened on demand is missing or broken, and that it
// finds one beside itself, as the install lays them out. The program's RUNPATH must be
// its own folder alone ($ORIGIN), so that nothing in the build tree stands in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testkit/run_tool.h"

namespace testkit {

enum class Beside { Nothing, NotALibrary, TheModule };

// One way the module may lie beside the program, with what the program then does and the
// part of its stderr line on the module ("" when none is due); a test's table of cases.
template <class Outcome>
struct BesideCase {
    const char* name;
    Beside beside;
    Outcome outcome;
    const char* reason;
};
template <class Outcome>
void PrintTo(const BesideCase<Outcome>& c, std::ostream* os) {
    *os << c.name;
}
// The cases' names as the tests' names.
inline constexpr auto kBesideCaseName = [](const auto& info) { return std::string(info.param.name); };

// Runs a copy of `program` with `args`; beside it, under the module's file name, lies
// nothing, a file that is no shared library, or a copy of `module`.
ToolRun RunBesideModule(const std::string& program, const std::string& module, Beside beside,
                        const std::vector<std::string>& args = {});

// Whether the program's output holds one line on the module `moduleFile` not serving and
// that line names `reason`, or, for an empty `reason`, no such line.
::testing::AssertionResult ModuleFailureSaid(const std::string& output, const std::string& moduleFile,
                                             const std::string& reason);

}  // namespace testkit
