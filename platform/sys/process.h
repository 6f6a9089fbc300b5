#pragma once
// Starting other programs from Windows-style command lines, never through a shell and
// never waiting for them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The window state asked of a started program (0 hidden, 1 normal, 2 minimised,
// 3 maximised, 4 or 6 without focus) is handed over in this environment variable; our
// own programs may honour it, others ignore it.
inline constexpr const char* kWindowStateVariable = "XR_WINDOW_STATE";

// The arguments of a command line by the rules of CommandLineToArgvW: blanks and tabs
// separate outside quotes; the program name ends at its closing quote or first blank;
// 2n backslashes before a quote give n and the quote opens or closes a quoted part,
// 2n + 1 give n and a literal quote; other backslashes are literal; "" inside a quoted
// part is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The executable a program name stands for: "<dir>\<name>.exe" runs our own program
// "<dir>/<name>" (any letter case) when there is one, else the file itself; a bare name
// is looked for beside the running program, then along PATH. Empty when none is found.
std::filesystem::path ResolveProgram(std::string_view program);

// Starts the program with the given arguments (argv[0] the program as written) and
// returns its process id (> 0), or -1 when it could not be started. The started program
// is no child of ours, so nothing has to wait for it.
int StartProgramArgs(const std::vector<std::string>& argv, int windowState);
int StartProgram(std::string_view commandLine, int windowState);

}  // namespace platform
