// Writes the settings file a first start of the workstation would create, so that a
// program folder laid out by the build starts without the "created anew" question, for a
// station of one language: its [MAIN] Lang, the values of the installation files (plain
// ini, ';' comments) over them, and beside it the station's code page file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_context.h"
#include "core/main_settings_file.h"
#include "platform/sys/ini.h"
#include "platform/sys/station_codepage.h"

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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <Rus|Eng> [installation.ini ...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path target = folder / "lumbra.ini";
    std::filesystem::remove(target);
    core::AppContext ctx;
    ctx.AppPath = folder.string();
    ctx.MainIniPath = target.string();
    ctx.WorkPath = ctx.AppPath;
    ctx.LangCode = argv[2];
    ctx.codePage = platform::CodePageForLang(ctx.LangCode);
    if (!core::WriteDefaultSettingsFile(ctx) ||
        !platform::WriteProfileString(ctx.MainIniPath, "MAIN", "Lang", ctx.LangCode, ctx.codePage))
        return 1;
    for (int i = 3; i < argc; ++i) {
        if (!WriteInstallationValues(argv[i], ctx)) {
            std::fprintf(stderr, "cannot apply %s\n", argv[i]);
            return 1;
        }
    }
    return platform::WriteStationCodePage(folder, ctx.codePage) ? 0 : 1;
}
