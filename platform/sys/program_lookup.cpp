#include "platform/sys/program_lookup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/sys/paths.h"

namespace platform {

namespace {

bool ExecutableFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

bool IsExecutableProgram(const std::string& path) { return !path.empty() && ExecutableFile(ResolvePath(path)); }

std::string FindProgramOnPath(std::initializer_list<const char*> names) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string_view all(path);
    for (const char* name : names) {
        for (std::size_t from = 0; from <= all.size();) {
            const std::size_t to = std::min(all.find(':', from), all.size());
            const std::string dir(all.substr(from, to - from));
            from = to + 1;
            if (dir.empty()) continue;
            // PATH names this system's own folders exactly: no search by letter case, which
            // would read all of /usr/bin for every name that is not there.
            const std::string candidate = dir + "/" + name;
            if (ExecutableFile(candidate)) return candidate;
        }
    }
    return {};
}

std::string WordProcessorProgram(const std::string& configured) {
    if (IsExecutableProgram(configured)) return ResolvePath(configured).string();
    return FindProgramOnPath({"lowriter", "libreoffice", "soffice", "abiword"});
}

}  // namespace platform
