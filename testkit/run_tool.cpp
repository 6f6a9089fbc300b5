/*
 * Starts a child with both output streams on one pipe, collects what it writes and then reaps it.
 * The DICOM helpers build on this: each composes an argument vector, runs it and picks what it
 * needs out of the text. They therefore depend on the line layout those tools print.
 */
#include "testkit/run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>

namespace testkit {

ToolRun RunTool(const std::vector<std::string>& argv) {
    ToolRun run;
    int fds[2];
    if (argv.empty() || pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit keeps the child from running the exit handlers and
        // flushing the stdio buffers it inherited from the parent.
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // output.
    close(fds[1]);
    char buf[4096];
    // The pipe is drained before waitpid: a child that fills it would block, and waiting for it
    // first would hang both. After a failed fork no writer is left, so the loop ends at once and
    // exitCode stays -1.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.output.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

bool DicomDump::Has(const std::string& tag) const { return text.find("(" + tag + ")") != std::string::npos; }

std::string DicomDump::Value(const std::string& tag) const {
    const std::size_t at = text.find("(" + tag + ")");
    if (at == std::string::npos) return {};
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t open = line.find('[');
    // The last bracket on the line closes the value, so "[a]b]" gives "a]b".
    const std::size_t close = line.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        // Numbers are shown without brackets: "(0028,0010) US 512   #   2, 1 Rows".
        std::istringstream in(line);
        std::string tagText, vr, value;
        in >> tagText >> vr >> value;
        // An empty element is shown as "(no value available)", whose first word lands in `value`.
        return value == "(no" ? std::string() : value;
    }
    return line.substr(open + 1, close - open - 1);
}

DicomDump DumpDicom(const std::string& file, const std::vector<std::string>& options) {
    // "+L" prints long values in full; "-Un" keeps UIDs as numbers, which stand in brackets,
    // instead of names, which do not.
    std::vector<std::string> argv{"dcmdump", "+L", "-Un"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(file);
    return {RunTool(argv).output};
}

std::vector<std::string> DicomValidationErrors(const std::string& file) {
    const ToolRun run = RunTool({"dciodvfy", file});
    std::vector<std::string> errors;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Error")) errors.push_back(line);
    if (run.exitCode < 0) errors.push_back("dciodvfy did not run");
    return errors;
}

}  // namespace testkit

namespace testkit {

std::string DicomDirRecords(const std::string& dicomdir) {
    const ToolRun run = RunTool({"dcmdump", "+U8", dicomdir});
    // The failure text takes the place of the records, so a failed comparison shows the cause.
    if (run.exitCode != 0) return "dcmdump failed: " + run.output;
    std::string out, line;
    bool inRecords = false;
    std::istringstream in(run.output);
    const std::regex offset(R"(offset=\$[0-9]+)");
    while (std::getline(in, line)) {
        // Everything before the directory record sequence is skipped; from its first line on, all
        // lines count.
        if (line.find("(0004,1220)") != std::string::npos) inRecords = true;
        if (!inRecords) continue;
        if (line.find("(0004,1400)") != std::string::npos || line.find("(0004,1410)") != std::string::npos ||
            line.find("(0004,1420)") != std::string::npos)
            continue;
        out += std::regex_replace(line, offset, "") + "\n";
    }
    return out;
}

}  // namespace testkit
