#include "platform/sys/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"

extern char** environ;

namespace platform {
namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// An executable of `folder` named `name` in any letter case.
fs::path FindExecutableNoCase(const fs::path& folder, std::string_view name) {
    if (name.empty()) return {};
    if (IsExecutableFile(folder / name)) return folder / name;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string entryName = entry.path().filename().string();
        if (SameNameNoCase(entryName, name) && IsExecutableFile(entry.path())) return entry.path();
    }
    return {};
}

bool EndsWithExe(std::string_view name) {
    return name.size() > 4 && SameNameNoCase(name.substr(name.size() - 4), ".exe");
}

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// In the started program: its own session, default signals, and none of our descriptors
// (our locks in particular) beyond standard input and output.
[[noreturn]] void ExecGrandchild(const char* path, char* const* argv, char* const* envp, int reportFd) {
    ::setsid();
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(path, argv, envp);
    int err = errno;
    ssize_t n = ::write(reportFd, &err, sizeof err);
    (void)n;
    ::_exit(127);
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view s) {
    std::vector<std::string> args;
    std::size_t i = 0;
    auto blank = [&](std::size_t k) { return s[k] == ' ' || s[k] == '\t'; };
    // The program name: up to the closing quote, or the first blank; backslashes are plain.
    std::string program;
    if (i < s.size() && s[i] == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') program += s[i++];
        if (i < s.size()) ++i;
    } else {
        while (i < s.size() && !blank(i)) program += s[i++];
    }
    args.push_back(std::move(program));
    while (i < s.size() && blank(i)) ++i;
    if (i >= s.size()) return args;

    std::string arg;
    int quotes = 0;  // 1 while inside a quoted part
    std::size_t backslashes = 0;
    while (i < s.size()) {
        char c = s[i];
        if (blank(i) && quotes == 0) {
            args.push_back(std::move(arg));
            arg.clear();
            backslashes = 0;
            while (i < s.size() && blank(i)) ++i;
            if (i >= s.size()) return args;
            continue;
        }
        if (c == '\\') {
            arg += c;
            ++backslashes;
            ++i;
            continue;
        }
        if (c == '"') {
            arg.resize(arg.size() - backslashes / 2);
            if (backslashes % 2 == 1) {
                arg.back() = '"';  // the odd backslash escapes the quote
            } else {
                ++quotes;
            }
            backslashes = 0;
            ++i;
            // A run of quotes: every third one is literal (inside a quoted part "" is a quote).
            while (i < s.size() && s[i] == '"') {
                if (++quotes == 3) {
                    arg += '"';
                    quotes = 0;
                }
                ++i;
            }
            if (quotes == 2) quotes = 0;
            continue;
        }
        arg += c;
        backslashes = 0;
        ++i;
    }
    args.push_back(std::move(arg));
    return args;
}

fs::path ResolveProgram(std::string_view program) {
    if (program.empty()) return {};
    bool bare = program.find_first_of("\\/:") == std::string_view::npos;
    fs::path given = bare ? fs::path(std::string(program)) : ResolvePath(program);
    std::string name = given.filename().string();
    fs::path folder = bare ? ExecutableFolder() : given.parent_path();
    if (folder.empty()) folder = ".";
    std::vector<fs::path> folders{folder};
    if (bare) {
        const char* pathVar = std::getenv("PATH");
        std::string_view dirs = pathVar ? pathVar : "";
        for (std::size_t pos = 0; pos <= dirs.size();) {
            std::size_t next = dirs.find(':', pos);
            if (next == std::string_view::npos) next = dirs.size();
            if (next > pos) folders.emplace_back(std::string(dirs.substr(pos, next - pos)));
            pos = next + 1;
        }
    }
    for (const fs::path& dir : folders) {
        if (EndsWithExe(name)) {
            fs::path ours = FindExecutableNoCase(dir, std::string_view(name).substr(0, name.size() - 4));
            if (!ours.empty()) return ours;
        }
        fs::path itself = FindExecutableNoCase(dir, name);
        if (!itself.empty()) return itself;
    }
    return {};
}

int StartProgramArgs(const std::vector<std::string>& args, int windowState) {
    if (args.empty()) return -1;
    fs::path exe = ResolveProgram(args[0]);
    if (exe.empty()) return -1;

    // Everything the children use is made before the fork: after it only plain system
    // calls are safe.
    std::string path = exe.string();
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::string stateEntry = std::string(kWindowStateVariable) + "=" + std::to_string(windowState);
    std::vector<char*> envp;
    std::string prefix = std::string(kWindowStateVariable) + "=";
    for (char** e = environ; e && *e; ++e)
        if (std::string_view(*e).rfind(prefix, 0) != 0) envp.push_back(*e);
    envp.push_back(stateEntry.data());
    envp.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    // Double fork: the middle process ends at once, so the program is handed to init and
    // leaves no zombie behind, and this process never waits for it.
    pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (middle == 0) {
        ::close(report[0]);
        pid_t child = ::fork();
        if (child == 0) ExecGrandchild(path.c_str(), argv.data(), envp.data(), report[1]);
        ssize_t n = ::write(report[1], &child, sizeof child);
        (void)n;
        ::_exit(0);
    }
    ::close(report[1]);
    pid_t child = -1;
    int execError = 0;
    bool gotPid = ReadAll(report[0], &child, sizeof child);
    // The pipe closes when the program has been executed; an error number comes first.
    bool failed = gotPid && ReadAll(report[0], &execError, sizeof execError);
    ::close(report[0]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!gotPid || child <= 0 || failed) return -1;
    return int(child);
}

int StartProgram(std::string_view commandLine, int windowState) {
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (args.empty() || args[0].empty()) return -1;
    return StartProgramArgs(args, windowState);
}

}  // namespace platform
