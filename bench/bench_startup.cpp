// The whole start of the workstation as a process, from its start to its main window shown
// on a 1600 × 1200 × 24 virtual screen at 96 dpi (Xvfb), beside the minimal program that
// reads the same list file with a plain loop and shows it in a window of that size
// (minimal_list_program).
// - BM_ProcessToMainWindow: Lumbra from a program folder laid out by the install, with
//   the simulated devices running, the login skipped ([TEST] Define=0), 9,999
//   examinations, and full folders: 9,999 result files of other examinations in Physdat,
//   9,999 image files in IXO and the month folders of ExtendedArc.
// - BM_ProcessToMinimalWindow: the anchor.
// A window counts as shown when the X server maps it. Compare the two in the same run; the
// bound: the workstation's start within 8× the minimal program's.
// The workstation's load waits 100 ms after showing its window, as its start-up prescribes,
// where the minimal program has no wait: the counter ms_beyond_the_wait is each program's
// time net of its prescribed waits (the main figure, Time, stays the whole start).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kExams = 9999;
constexpr auto kGiveUp = std::chrono::seconds(60);
const char* const kMainTitle = "Цифровая флюорографическая система ОРПК \"Весмар\"";
const char* const kMinimalTitle = "Minimal list program";

// A child process started with an argument vector and extra environment entries.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
            const fs::path& cwd = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& extra : extraEnv) {
        const std::string key = extra.substr(0, extra.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
        env.push_back(extra);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool WaitFor(const fs::path& file) {
    for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A private virtual screen and a connection that hears of every top-level window mapped.
class Screen {
  public:
    Screen() {
        // XR_BENCH_DISPLAY gives the first number to try, where displays are shared out.
        const char* first = std::getenv("XR_BENCH_DISPLAY");
        for (number_ = first ? std::atoi(first) : 140; fs::exists("/tmp/.X11-unix/X" + std::to_string(number_)) ||
                            fs::exists("/tmp/.X" + std::to_string(number_) + "-lock");
             ++number_) {
        }
        server_ = Spawn({"Xvfb", Display(), "-screen", "0", "1600x1200x24", "-dpi", "96", "-nolisten", "tcp"});
        if (!WaitFor("/tmp/.X11-unix/X" + std::to_string(number_))) return;
        for (int tries = 0; tries < 100 && !conn_; ++tries) {
            xcb_connection_t* c = xcb_connect(Display().c_str(), nullptr);
            if (xcb_connection_has_error(c) == 0) {
                conn_ = c;
            } else {
                xcb_disconnect(c);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        if (!conn_) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        netWmName_ = Atom("_NET_WM_NAME");
        xcb_flush(conn_);
    }
    ~Screen() {
        if (conn_) xcb_disconnect(conn_);
        Stop(server_);
    }

    bool Ready() const { return conn_ != nullptr; }
    std::string Display() const { return ":" + std::to_string(number_); }

    // Forgets the events of earlier processes.
    void Drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) std::free(e);
    }

    // Waits until a top-level window whose title holds `title` is mapped and its book shows
    // rows; false when the process ends first or nothing comes within the time limit.
    bool WaitForBook(const std::string& title, pid_t child) {
        xcb_window_t window = 0;
        const int fd = xcb_get_file_descriptor(conn_);
        for (auto end = Clock::now() + kGiveUp; Clock::now() < end;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
                const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
                std::free(e);
                if (mapped && !window && Title(w).find(title) != std::string::npos) window = w;
            }
            if (window && BookShowsRows(window)) return true;
            if (xcb_connection_has_error(conn_) || ::waitpid(child, nullptr, WNOHANG) == child) return false;
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            timeval tick{0, 2000};
            ::select(fd + 1, &read, nullptr, nullptr, &tick);
        }
        return false;
    }

  private:
    // The rows' part of the book (below its header, above a scroll bar), where both programs
    // have it: text there means the list is loaded and painted.
    bool BookShowsRows(xcb_window_t window) {
        constexpr int kX = 104, kY = 68, kWidth = 1040, kHeight = 30;
        auto* reply = xcb_get_image_reply(
            conn_, xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, kX, kY, kWidth, kHeight, ~0u), nullptr);
        if (!reply) return false;
        const std::uint8_t* px = xcb_get_image_data(reply);
        const int bytes = xcb_get_image_data_length(reply);
        // Text is dark on a light ground; a window not painted yet is black throughout.
        int dark = 0, light = 0;
        for (int i = 0; i + 3 < bytes; i += 4) {
            const int sum = px[i] + px[i + 1] + px[i + 2];
            dark += sum < 3 * 90;
            light += sum > 3 * 200;
        }
        std::free(reply);
        return dark >= 40 && light >= bytes / 4 / 4;
    }

    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, std::uint16_t(std::strlen(name)), name),
                                            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    std::string Title(xcb_window_t w) {
        std::string title;
        for (xcb_atom_t property : {netWmName_, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
            auto* reply = xcb_get_property_reply(
                conn_, xcb_get_property(conn_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
            if (reply) {
                title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                             std::size_t(xcb_get_property_value_length(reply)));
                std::free(reply);
            }
            if (!title.empty()) break;
        }
        return title;
    }

    int number_ = 0;
    pid_t server_ = -1;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmName_ = xcb_atom_t(XCB_ATOM_NONE);
};

// One start of a program on the screen: the time until its window shows the book's rows,
// or nothing when it never does.
std::optional<double> StartOnce(Screen& screen, const std::vector<std::string>& argv, const std::string& title,
                                const fs::path& cwd, const fs::path& runtime) {
    const std::vector<std::string> env = {"DISPLAY=" + screen.Display(), "QT_QPA_PLATFORM=xcb",
                                          "XDG_RUNTIME_DIR=" + runtime.string()};
    screen.Drain();
    const auto t0 = Clock::now();
    const pid_t child = Spawn(argv, env, cwd);
    const bool shown = child > 0 && screen.WaitForBook(title, child);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    Stop(child);
    if (!shown) return std::nullopt;
    return seconds;
}

// A program folder laid out by the install, its drives beside it, the simulated devices
// running, and a work folder D: in use: the list of 9,999 examinations, the dictionaries
// the program made at its first start, and the folders full.
class Installation {
  public:
    explicit Installation(Screen& screen) {
        if (!screen.Ready()) return;
        const pid_t p = Spawn({XR_CMAKE_COMMAND, "--install", XR_BINARY_DIR, "--prefix", Program().string()});
        int status = -1;
        ::waitpid(p, &status, 0);
        if (status != 0) return;
        for (const char* drive : {"C", "D", "E", "F", "O"}) fs::create_directories(Drives() / drive);
        fs::create_directories(Drives() / "C/PROGRAM FILES/Tarvix");
        testkit::WriteBytes(Drives() / "C/PROGRAM FILES/Tarvix/c5810.ini", "[Camera]\r\nAlwaysPowered=1\r\n");
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
        const std::string ini = (Program() / "lumbra.ini").string();
        platform::WriteProfileString(ini, "TEST", "Define", "0", platform::CodePage::Cp1251);
        platform::WriteProfileString(ini, "MAIN", "ExtendedArc", "1", platform::CodePage::Cp1251);
        WriteList();
        devices_ = Spawn({(Program() / "xr-devices").string(), "--folder", Program().string()}, {}, Program());
        if (!WaitFor(Program() / "ports.ini")) return;
        // The first start makes the dictionaries, quietly while no image exists yet.
        if (!StartOnce(screen, {(Program() / "Lumbra").string()}, kMainTitle, Program(), Runtime())) return;
        FillFolders();
        ok_ = true;
    }
    ~Installation() { Stop(devices_); }

    bool Ok() const { return ok_; }
    fs::path Program() const { return dir_.path() / "Lumbra"; }
    fs::path Drives() const { return dir_.path() / "drives"; }
    fs::path Work() const { return Drives() / "D"; }
    fs::path Runtime() const { return dir_.path() / "runtime"; }

  private:
    void WriteList() {
        for (const char* sub : {"Exams", "SaveExams"}) fs::create_directories(Work() / sub);
        examstore::ExamListHeader header = examstore::NewExamListHeader();
        header.recordCount = kExams;
        std::string bytes = examstore::ExamListHeaderToBytes(header, platform::CodePage::Cp1251);
        for (int i = 0; i < kExams; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            char id[32];
            std::snprintf(id, sizeof id, "0012025%02d%02d09%06d", 1 + i / 2800, 1 + i % 28, i);
            r.ExamId = id;
            r.imageNumber = std::to_string(1000 + i % 9000);
            r.surname = "Петров" + std::to_string(i / 3);
            r.firstName = "Иван";
            r.birthYear = "1956";
            r.sex = 1;
            r.imageTaken = 1;
            r.xrayDate = "01012025";
            r.xrayTime = "09000000";
            bytes += examstore::ExamRecordToBytes(r, platform::CodePage::Cp1251);
        }
        testkit::WriteBytes(Work() / "Exams" / "exams.dat", bytes);
        testkit::WriteBytes(Work() / "SaveExams" / "exams.dat", bytes);
    }

    // Result files of other examinations (not merged yet) and image files.
    void FillFolders() {
        for (const char* sub : {"Physdat", "IXO"}) fs::create_directories(Work() / sub);
        for (int i = 0; i < kExams; ++i) {
            char id[32];
            std::snprintf(id, sizeof id, "0022024010112%06d", i);
            testkit::WriteBytes(Work() / "Physdat" / (std::string(id) + ".psd"), std::string(38, '\0'));
            testkit::WriteBytes(Work() / "IXO" / (std::string(id) + ".ixo"), "IXO");
        }
    }

    testkit::TempDir dir_;
    pid_t devices_ = -1;
    bool ok_ = false;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

Installation& TheInstallation() {
    static Installation installation(TheScreen());
    return installation;
}

// The load's prescribed pause once its window is shown, before the list is read.
constexpr double kMainWindowShownWaitMs = 100;

void StartAndWait(benchmark::State& state, const std::vector<std::string>& argv, const std::string& title,
                  double prescribedWaitMs) {
    Installation& inst = TheInstallation();
    if (!inst.Ok()) {
        state.SkipWithError("no virtual screen or no installation");
        return;
    }
    double beyondTheWaitMs = 0;
    for (auto _ : state) {
        const std::optional<double> seconds = StartOnce(TheScreen(), argv, title, inst.Program(), inst.Runtime());
        if (!seconds) {
            state.SkipWithError("the book never showed its rows");
            break;
        }
        state.SetIterationTime(*seconds);
        beyondTheWaitMs += *seconds * 1000 - prescribedWaitMs;
    }
    state.counters["exams"] = kExams;
    state.counters["ms_beyond_the_wait"] = benchmark::Counter(beyondTheWaitMs, benchmark::Counter::kAvgIterations);
}

void BM_ProcessToMainWindow(benchmark::State& state) {
    StartAndWait(state, {(TheInstallation().Program() / "Lumbra").string()}, kMainTitle, kMainWindowShownWaitMs);
}
BENCHMARK(BM_ProcessToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ProcessToMinimalWindow(benchmark::State& state) {
    StartAndWait(state,
                 {XR_MINIMAL_LIST_PROGRAM, (TheInstallation().Work() / "Exams" / "exams.dat").string(), kMinimalTitle},
                 kMinimalTitle, 0);
}
BENCHMARK(BM_ProcessToMinimalWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
