// Writes the settings file a first start of the workstation would create, so that a
// program folder laid out by the build starts without the "created anew" question; the
// values of an installation file (plain ini, ';' comments) are then written over it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_context.h"
#include "core/main_settings_file.h"
#include "platform/sys/ini.h"

namespace {

bool WriteInstallationValues(const std::filesystem::path& from, const core::AppContext& ctx) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        std::size_t eq = line.find('=');
        if (section.empty() || eq == std::string::npos) return false;
        if (!platform::WriteProfileString(ctx.MainIniPath, section, line.substr(0, eq), line.substr(eq + 1),
                                          ctx.codePage))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <lumbra.ini> [installation.ini]\n", argv[0]);
        return 2;
    }
    std::filesystem::path target = std::filesystem::absolute(argv[1]);
    std::filesystem::remove(target);
    core::AppContext ctx;
    ctx.AppPath = target.parent_path().string();
    ctx.MainIniPath = target.string();
    ctx.WorkPath = ctx.AppPath;
    if (!core::WriteDefaultSettingsFile(ctx)) return 1;
    if (argc == 3 && !WriteInstallationValues(argv[2], ctx)) {
        std::fprintf(stderr, "cannot apply %s\n", argv[2]);
        return 1;
    }
    return 0;
}
