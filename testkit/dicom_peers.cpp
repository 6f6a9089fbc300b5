/*
 * Gives tests DICOM servers to talk to, run as child processes on loopback ports, and plain
 * sockets that misbehave in chosen ways. A PeerProcess owns its child: it starts it, waits until
 * the port accepts connections and ends it in its destructor. The Start functions differ only in
 * the command line and files they prepare. SilentListener and CuttingRelay take a port from the
 * kernel and need no outside program.
 */
#include "testkit/dicom_peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "testkit/run_tool.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace testkit {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Binding to port 0 lets the kernel choose, and getsockname then tells which port it was. On
// failure the result is -1 and port keeps its value. Close-on-exec matters because spawned servers
// would otherwise inherit the listener and hold its port open.
int ListenOnFreePort(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

// The port is released before the return, so nothing reserves it until the caller's server binds
// it. 0 means that none could be bound.
int FreeTcpPort() {
    int port = 0;
    const int fd = ListenOnFreePort(port);
    if (fd >= 0) close(fd);
    return port;
}

bool WaitForListener(int port, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        // Each attempt takes a new socket, since one whose connect failed cannot be relied on for
        // another try. The server sees the successful attempt as a connection that closes without
        // data.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = Loopback(port);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (ok) return true;
        // A short poll between attempts while the server starts.
        poll(nullptr, 0, 20);
    }
    return false;
}

PeerProcess::PeerProcess(const std::vector<std::string>& argv, int port, const std::string& logFile) : port_(port) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = logFile.empty() ? "/dev/null" : logFile;
    // Standard output is opened first and then copied to standard error, so both share one file
    // and one write position. In the other order, errors would go to the parent's output.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn leaves pid_ at -1 and skips the wait.
    listening_ = pid_ > 0 && WaitForListener(port);
}

PeerProcess::~PeerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // A server busy in an association may ignore the first signal for a moment.
    for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) poll(nullptr, 0, 10);
    // If the loop already collected the child, this call returns -1, not 0, so a process id that
    // is no longer ours is never signalled. 0 means it is still running after about 2 seconds (200
    // waits of 10 ms).
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
}

PeerProcess::PeerProcess(PeerProcess&& o) noexcept : pid_(o.pid_), port_(o.port_), listening_(o.listening_) {
    // The source gives up the child, so its destructor ends nothing.
    o.pid_ = -1;
}

PeerProcess& PeerProcess::operator=(PeerProcess&& o) noexcept {
    // Swapping hands this object's former child to the source, whose destructor ends it; it may
    // keep running until then.
    std::swap(pid_, o.pid_);
    std::swap(port_, o.port_);
    std::swap(listening_, o.listening_);
    return *this;
}

PeerProcess StartWorklistServer(const std::string& root, int port) {
    return PeerProcess({"wlmscpfs", "-dfp", root, std::to_string(port)}, port);
}

PeerProcess StartStorageServer(const std::string& folder, int port, const std::string& profileConfig,
                               const std::string& profile) {
    std::vector<std::string> argv{"storescp", "-od", folder, "-aet", "DICOMServer"};
    // The option takes two values, so file and profile go in together; a profile without a file is
    // ignored. The port is positional and has to come last.
    if (!profileConfig.empty()) {
        argv.push_back("-xf");
        argv.push_back(profileConfig);
        argv.push_back(profile);
    }
    argv.push_back(std::to_string(port));
    return PeerProcess(argv, port);
}

PeerProcess StartPrintServer(const std::string& folder, int port) {
    const std::filesystem::path dir(folder);
    // The folders named in the configuration are made before the server starts, and the stream
    // below is closed by then too. The port is given twice: in the file for the server, and to
    // PeerProcess so that it knows where to wait.
    for (const char* sub : {"db", "spool", "log"}) std::filesystem::create_directories(dir / sub);
    std::ofstream(dir / "print.cfg")
        << "[[GENERAL]]\n[APPLICATION]\nLogDirectory = " << (dir / "log").string()
        << "\n[DATABASE]\nDirectory = " << (dir / "db").string() << "\n[PRINT]\nDirectory = " << (dir / "spool").string()
        << "\n[[COMMUNICATION]]\n[PRINTSCP]\nAetitle = PRINTSCP\nDescription = test printer\nHostname = localhost\n"
        << "Port = " << port << "\nType = LOCALPRINTER\nDisplayFormat = 1,1\\1,2\\2,2\n"
        << "FilmSizeID = 14INX17IN\\8INX10IN\nMediumType = PAPER\\BLUE FILM\nFilmDestination = MAGAZINE\\PROCESSOR\n"
        << "MaxDensity = 320\nMinDensity = 20\nMaxPDU = 32768\nSupports12Bit = true\nImplicitOnly = false\n"
        << "SupportsPresentationLUT = false\nSupportsImageSize = false\nSupportsDecimateCrop = false\n"
        << "SupportsTrim = false\n";
    return PeerProcess({"dcmprscp", "-c", (dir / "print.cfg").string(), "-p", "PRINTSCP"}, port,
                       (dir / "scp.log").string());
}

bool WriteWorklistFile(const std::string& path, const std::string& dumpLines) {
    const std::string dump = path + ".dump";
    {
        // The inner block closes the dump before the tool reads it.
        std::ofstream out(dump);
        out << dumpLines;
    }
    const ToolRun r = RunTool({"dump2dcm", dump, path});
    std::remove(dump.c_str());
    return r.exitCode == 0;
}

// Nothing here accepts, yet the kernel completes connections into the backlog, so a client
// connects and then gets no answer.
SilentListener::SilentListener() { fd_ = ListenOnFreePort(port_); }
SilentListener::~SilentListener() {
    if (fd_ >= 0) close(fd_);
}

CuttingRelay::CuttingRelay(int targetPort, std::size_t bytes) : target_(targetPort), bytes_(bytes) {
    fd_ = ListenOnFreePort(port_);
    thread_ = std::thread([this] { Run(); });
}

CuttingRelay::~CuttingRelay() {
    // The thread must end before fd_ is closed, because it polls that descriptor. It notices stop_
    // within about 20 ms when idle.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
}

// Serves one connection at a time, each with its own count. Only bytes from client to server are
// counted; answers pass freely until the cut.
void CuttingRelay::Run() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = Loopback(target_);
        if (connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(client);
            close(server);
            continue;
        }
        std::size_t passed = 0;
        char buf[4096];
        bool open = true;
        while (open && !stop_) {
            pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(fds, 2, 20) <= 0) continue;
            if (fds[0].revents) {
                // Never reads beyond the limit: with 5000 bytes allowed, a full first read of 4096
                // leaves room for 904. A limit of 0 makes the read return 0, which ends the
                // connection at the client's first data.
                const std::size_t room = bytes_ - passed;
                const ssize_t n = read(client, buf, std::min(sizeof buf, room));
                if (n <= 0) break;
                if (write(server, buf, std::size_t(n)) != n) break;
                passed += std::size_t(n);
                if (passed >= bytes_) open = false;
            }
            // Once the limit is reached, a waiting answer is no longer passed on, and both sides
            // are closed.
            if (open && fds[1].revents) {
                const ssize_t n = read(server, buf, sizeof buf);
                if (n <= 0 || write(client, buf, std::size_t(n)) != n) break;
            }
        }
        close(client);
        close(server);
    }
}

}  // namespace testkit
