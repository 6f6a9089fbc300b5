/*
 * Prepares an installed program folder, runs programs from it as separate processes and turns the
 * logs they leave into a ProgramRun. The folder must be installed first, and settings are changed
 * between runs, while no program is reading them. A run passes its script and log paths through
 * the environment, waits for the process within a deadline, then reads the files back. Runs and
 * long-lived helpers share one way of starting, which gives each process a group of its own so
 * that it can be stopped together with what it started.
 */
#include "clinicday/tests/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "testkit/temp_dir.h"

namespace clinicday {

// Splits at line feeds only, so a carriage return stays on its line: "a\r\nb\n" gives "a\r" and
// "b". A final line feed adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Starts argv in `folder` with `env` added, its output into `logFile`.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& folder, const fs::path& logFile,
            const std::map<std::string, std::string>& env, long fileSizeLimit) {
    // The parent leaves here with the child's pid. Everything below runs in the child, which must
    // end in execv or _exit and not return into the test's code.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // A group of its own lets kill(-pid) reach the programs this one starts as well.
    setpgid(0, 0);
    // Opened before the change of folder, so a relative log path is still taken from the caller's
    // folder. Both streams share one open file and append to what is there.
    const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
    }
    if (chdir(folder.c_str()) != 0) _exit(127);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    if (fileSizeLimit > 0) {
        // A write past the limit fails with "file too large" instead of ending the program.
        signal(SIGXFSZ, SIG_IGN);
        // The ignored signal and the limit both outlast execv. The limit holds for the log file
        // too, since it counts for any regular file the process writes.
        const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // There is no search through PATH, so argv[0] must be a path to the program.
    execv(args[0], args.data());
    // Reached when execv fails; _exit skips the exit handlers and buffered output copied from the
    // test process.
    _exit(127);
}

}  // namespace

// Returns an empty path when the install fails or the settings file has no Lang line, so the
// caller must check before running anything.
fs::path InstallProgramFolder(const fs::path& day, const std::string& lang) {
    const fs::path folder = day / "Lumbra";
    const std::string command = std::string("\"") + XR_CMAKE_COMMAND + "\" --install \"" + XR_BINARY_DIR +
                                "\" --prefix \"" + folder.string() + "\" > \"" + (day / "install.log").string() +
                                "\" 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    // The language the install step was given: the settings file's [MAIN] Lang.
    const fs::path ini = folder / "lumbra.ini";
    std::string text = testkit::ReadBytes(ini);
    const auto at = text.find("\nLang=");
    if (at == std::string::npos) return {};
    const auto end = text.find_first_of("\r\n", at + 1);
    // Replaces from after the line feed up to the line's end, which is kept. With the match at 10,
    // "Lang=Eng" ends at 19, and 19 - 10 - 1 = 8 characters are replaced.
    text.replace(at + 1, end - at - 1, "Lang=" + lang);
    testkit::WriteBytes(ini, text);
    for (const char* drive : {"C", "D", "E", "F", "O", "L"}) fs::create_directories(day / "drives" / drive);
    // The simulated camera's settings where the shipped settings name them, kept powered.
    const fs::path camera = day / "drives/C/PROGRAM FILES/Tarvix/c5810.ini";
    fs::create_directories(camera.parent_path());
    testkit::WriteBytes(camera, "[Camera]\r\nAlwaysPowered=1\r\nFrameDelayMs=0\r\n");
    return folder;
}

// The file is read whole, changed as a list of lines and written back with CR LF throughout. The
// first matching key in the section is replaced. Blanks count in the comparison, so "Key =1" does
// not match "Key".
void SetSetting(const fs::path& iniFile, const std::string& section, const std::string& key, const std::string& value) {
    const auto lower = [](std::string t) {
        for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::vector<std::string> lines = Lines(testkit::ReadBytes(iniFile));
    for (std::string& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    // Stays at the line count while the section has not been found; that value is what the
    // additions below test for.
    std::size_t head = lines.size();
    bool inSection = false, done = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        const std::string& l = lines[i];
        if (!l.empty() && l.front() == '[') {
            inSection = lower(l) == "[" + lower(section) + "]";
            if (inSection) head = i;
        } else if (inSection && lower(l.substr(0, l.find('='))) == lower(key)) {
            lines[i] = key + "=" + value;
            done = true;
        }
    }
    // The order of these two steps matters. In a file of 10 lines without the section, head is 10,
    // the new section line lands at index 10, and the key goes in at 11, right after it.
    if (!done && head == lines.size()) lines.push_back("[" + section + "]");
    if (!done) lines.insert(lines.begin() + std::ptrdiff_t(head + 1), key + "=" + value);
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    testkit::WriteBytes(iniFile, text);
}

// The driver log and the last 3000 bytes of output are added just for a run that ended badly.
// Window faults are not part of the text and have to be reported from `faults`.
std::string ProgramRun::Summary() const {
    std::string s = "exit code " + std::to_string(exitCode) + (scriptEnded ? "" : ", the script did not end");
    for (const std::string& f : failedSteps) s += "\n  " + f;
    for (const std::string& b : unexpectedBoxes) s += "\n  unexpected message box: " + b;
    if (!scriptEnded || exitCode != 0) {
        std::string tail = output.size() > 3000 ? output.substr(output.size() - 3000) : output;
        s += "\n  driver log:\n" + log + "\n  program output (end):\n" + tail;
    }
    return s;
}

ProgramRun RunProgram(const fs::path& programFolder, const std::string& lang, const ProgramStart& start) {
    static int runNumber = 0;
    // The count runs through the whole test process, so a second run of the same program does not
    // overwrite the first one's script and logs.
    ++runNumber;
    const fs::path runs = programFolder.parent_path() / "runs";
    fs::create_directories(runs);
    const std::string stem = std::to_string(runNumber) + "_" + start.program;
    const fs::path script = runs / (stem + ".script");
    const fs::path log = runs / (stem + ".log");
    const fs::path output = runs / (stem + ".out");
    std::string text;
    for (const std::string& line : start.script) text += line + "\n";
    testkit::WriteBytes(script, text);

    // Values assigned below win over the caller's; the step time is added with emplace, so a
    // caller's own value stays, such as the archive writer's 120000.
    std::map<std::string, std::string> env = start.env;
    // The station's screen: 1600 x 1200 at 96 dpi, as the start-up's screen test asks.
    const fs::path screen = runs / "screen.json";
    if (!fs::exists(screen))
        testkit::WriteBytes(screen, R"({"screens": [{"name": "station", "x": 0, "y": 0, "width": 1600,)"
                                    R"( "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    env["QT_QPA_PLATFORM"] = "offscreen:configfile=" + screen.string();
    env["QT_PLUGIN_PATH"] = XR_DRIVER_PLUGINS;
    env["QT_QPA_GENERIC_PLUGINS"] = "xrwindowdriver";
    env["XR_DRIVER_SCRIPT"] = script.string();
    env["XR_DRIVER_LOG"] = log.string();
    env["XR_DRIVER_LANG"] = lang;
    env.emplace("XR_DRIVER_STEP_MS", "30000");  // unless the run asks for longer
    env["XR_DRIVER_SHOTS"] = std::string(XR_SHOTS_DIR) + "/" + lang;
    env["XR_DRIVER_PROGRAM"] = start.program;
    std::map<std::string, fs::path> childLogs;
    // A started program inherits this environment, where the variable ending in its name, such as
    // XR_DRIVER_SCRIPT_Pyrel, points to its own script and log.
    for (const auto& [child, lines] : start.children) {
        std::string childText;
        for (const std::string& line : lines) childText += line + "\n";
        const fs::path childScript = runs / (stem + "_" + child + ".script");
        testkit::WriteBytes(childScript, childText);
        childLogs[child] = runs / (stem + "_" + child + ".log");
        env["XR_DRIVER_SCRIPT_" + child] = childScript.string();
        env["XR_DRIVER_LOG_" + child] = childLogs[child].string();
    }

    std::vector<std::string> argv{(programFolder / start.program).string()};
    argv.insert(argv.end(), start.args.begin(), start.args.end());
    const pid_t pid = Spawn(argv, programFolder, output, env, start.fileSizeLimit);
    ProgramRun run;
    const auto until = std::chrono::steady_clock::now() + start.deadline;
    int status = 0;
    while (true) {
        // Polled without blocking so that the deadline can be tested between looks, 50 ms apart.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > until) {
            // Kills the whole group, then waits for the program itself so that no zombie remains.
            // The exit code keeps its initial -1.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.failedSteps.push_back("killed: still running after " + std::to_string(start.deadline.count()) + " s");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.log = fs::exists(log) ? testkit::ReadBytes(log) : "";
    run.output = fs::exists(output) ? testkit::ReadBytes(output) : "";
    // A started program may still be at work when the one that started it has ended.
    for (const auto& [child, file] : childLogs)
        for (int i = 0; i < 600; ++i) {
            // Allows up to 600 looks 100 ms apart, about a minute for each started program. A
            // failure ends the wait too, as END may not follow it.
            const std::string text = fs::exists(file) ? testkit::ReadBytes(file) : "";
            if (text.find("\nEND") != std::string::npos || text.find("FAIL ") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    for (const auto& [child, file] : childLogs) {
        // Read again because the log can have grown since the wait. A program that never wrote a
        // log gives an empty text and so counts as not ended below.
        run.childLogs[child] = fs::exists(file) ? testkit::ReadBytes(file) : "";
        // What went wrong in a started program is the run's too; its END is its own.
        for (const std::string& line : Lines(run.childLogs[child])) {
            if (StartsWith(line, "FAIL ")) run.failedSteps.push_back(child + ": " + line);
            if (StartsWith(line, "UNEXPECTED-BOX ")) run.unexpectedBoxes.push_back(child + ": " + line.substr(15));
            if (StartsWith(line, "FAULT ")) run.faults.push_back(line.substr(6));
        }
        if (run.childLogs[child].find("\nEND") == std::string::npos)
            run.failedSteps.push_back(child + ": its script did not end");
    }
    // The numbers cut off are the prefix lengths, 15 for "UNEXPECTED-BOX ". Prefixes are matched
    // at the line's start, so such a line is not also taken for a "BOX " line.
    for (const std::string& line : Lines(run.log)) {
        if (line == "END") run.scriptEnded = true;
        if (StartsWith(line, "FAIL ")) run.failedSteps.push_back(line);
        if (StartsWith(line, "UNEXPECTED-BOX ")) run.unexpectedBoxes.push_back(line.substr(15));
        if (StartsWith(line, "BOX ")) run.boxes.push_back(line.substr(4));
        if (StartsWith(line, "FAULT ")) run.faults.push_back(line.substr(6));
    }
    return run;
}

// Does not wait for the helper to be ready; a caller that needs it listening has to wait for that
// itself.
Companion::Companion(const std::vector<std::string>& argv, const fs::path& folder, const fs::path& logFile)
    : pid_(Spawn(argv, folder, logFile, {}, 0)) {}

Companion::~Companion() {
    // Without a real pid the negated value would signal the wrong target: 0 means the test's own
    // group.
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    // Gives the helper about two seconds, 100 times 20 ms, to end by itself; waitpid returns 0
    // while it is still running.
    for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // If the loop has already collected the helper, waitpid returns -1 here, not 0, and the kill
    // is skipped.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
}

// Later empty fields keep their place: {"set", "Text1", ""} ends in a tab. The first field must
// not be empty, or its separator is lost. Nothing is escaped, so a field must hold no tab or line
// break.
std::string Cmd(std::initializer_list<std::string> fields) {
    std::string s;
    for (const std::string& f : fields) s += (s.empty() ? "" : "\t") + f;
    return s;
}

}  // namespace clinicday
