// Writes the settings file a first start of the workstation would create, so that a
// program folder laid out by the build starts without the "created anew" question.
#include <cstdio>
#include <filesystem>

#include "core/app_context.h"
#include "core/main_settings_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <lumbra.ini>\n", argv[0]);
        return 2;
    }
    std::filesystem::path target = std::filesystem::absolute(argv[1]);
    std::filesystem::remove(target);
    core::AppContext ctx;
    ctx.AppPath = target.parent_path().string();
    ctx.MainIniPath = target.string();
    ctx.WorkPath = ctx.AppPath;
    return core::WriteDefaultSettingsFile(ctx) ? 0 : 1;
}
