#pragma once
// Finding an outside program: a path the settings name (any executable file, found as the
// program folder's paths are), or a program of this system along PATH.
#include <initializer_list>
#include <string>

namespace platform {

bool IsExecutableProgram(const std::string& path);
// The first of the names found in a folder of PATH; empty when none is.
std::string FindProgramOnPath(std::initializer_list<const char*> names);
// The word processor a report is handed to: the configured one when it is a program,
// else one of this system's; empty when there is none.
std::string WordProcessorProgram(const std::string& configured);

}  // namespace platform
