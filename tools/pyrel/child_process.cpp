/*
 * Runs a program through posix_spawnp and collects its output and errors through one pipe. After
 * Start the caller either polls, which never waits while the program runs, or calls Wait, which
 * blocks; both store the exit code and clear `pid_`. The text gathers in `output_`, from which
 * TakeLine hands out lines.
 */
#include "tools/pyrel/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace pyrel {

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        Wait();
    }
    if (fd_ >= 0) ::close(fd_);
}

bool ChildProcess::Start(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (argv.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open across exec, while the pipe's own descriptors close there
    // (O_CLOEXEC).
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    // The parent must also close its write end, or reading would never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        pid_ = -1;
        return false;
    }
    fd_ = pipeFds[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

// Returns at end of file, on an error, or when a non-blocking pipe has nothing more for now.
void ChildProcess::Read() {
    if (fd_ < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            output_.append(buf, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {
            ::close(fd_);
            fd_ = -1;
        }
        return;
    }
}

bool ChildProcess::Poll() {
    Read();
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    exitCode_ = r == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The process is reaped, so its number must not be signalled or waited for again.
    pid_ = -1;
    // What it wrote last.
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    Read();
    return false;
}

int ChildProcess::Wait() {
    if (pid_ > 0) {
        if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        // Drained before waiting: a child blocked on a full pipe would never exit.
        Read();
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    Read();
    return exitCode_;
}

// CR and LF each end a line, so "a\r\nb\n" gives "a", "" and "b"; an unfinished last line stays
// untaken.
bool ChildProcess::TakeLine(std::string& line) {
    const std::size_t end = output_.find_first_of("\r\n", taken_);
    if (end == std::string::npos) return false;
    line = output_.substr(taken_, end - taken_);
    taken_ = end + 1;
    return true;
}

int RunToEnd(const std::vector<std::string>& argv, std::string* output) {
    ChildProcess p;
    if (!p.Start(argv)) return -1;
    const int code = p.Wait();
    if (output) *output = p.Output();
    return code;
}

}  // namespace pyrel
