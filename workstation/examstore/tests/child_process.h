#pragma once
// Runs a piece of a test in a child process, for what must not touch the test process: a
// file size limit standing in for a full disk, or an ordinary user's rights so that a
// folder's missing write permission holds (the tests may run as root).
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace examstore_test {

// Gives every folder and file below `root` (and root itself) to everyone, so that a child
// without root rights can work there.
inline void OpenForEveryone(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::permissions(root, fs::perms::all);
    for (const auto& e : fs::recursive_directory_iterator(root))
        fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666));
}

struct ChildLimits {
    bool asOrdinaryUser = false;
    long fileSizeLimit = 0;  // bytes; 0 none
};

// Runs `body` in a child; its text result comes back through a pipe.
inline std::string RunInChild(const ChildLimits& limits, const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (limits.fileSizeLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails like one on a full disk
            struct rlimit rl {
                rlim_t(limits.fileSizeLimit), rlim_t(limits.fileSizeLimit)
            };
            ::setrlimit(RLIMIT_FSIZE, &rl);
        }
        if (limits.asOrdinaryUser && ::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        std::string out = body();
        ssize_t n = ::write(fds[1], out.data(), out.size());
        ::_exit(n == ssize_t(out.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " [child failed]";
    return out;
}

}  // namespace examstore_test
