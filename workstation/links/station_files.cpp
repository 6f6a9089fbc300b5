#include "workstation/links/station_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace links {

namespace {

std::string Pad(int n, int width) { return core::ZeroPad(std::int16_t(n), width); }

std::string FileNameOf(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

std::optional<std::string> ReadAtMost(std::string_view path, std::size_t limit) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buffer[65536];
    bool ok = true;
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - out.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return out;
}

platform::LocalTime LocalNow(const core::AppContext& ctx) {
    if (ctx.clock) return ctx.clock->Now();
    return platform::SystemClock().Now();
}

bool PutAsideDamaged(const core::AppContext& ctx, std::string_view path, std::string_view why) {
    const platform::LocalTime t = LocalNow(ctx);
    const std::string name = FileNameOf(path);
    const std::string stamp = Pad(t.year, 4) + Pad(t.month, 2) + Pad(t.day, 2) + "-" + Pad(t.hour, 2) +
                              Pad(t.minute, 2) + Pad(t.second, 2) + "-" + Pad(t.millisecond, 3);
    const std::string folder = ctx.AppPath + "\\Error";
    if (!platform::IsFolder(folder)) platform::CreateDir(folder);
    std::string target = folder + "\\" + stamp + "_" + name;
    for (int n = 1; n < 100 && platform::PathExists(target); ++n)
        target = folder + "\\" + stamp + "-" + std::to_string(n) + "_" + name;
    // The work folder may lie on another disk than the program folder: then a copy.
    bool moved = platform::MoveFileTo(path, target);
    if (!moved && platform::PathExists(path) && platform::CopyFileTo(path, target, true))
        moved = core::DeleteFileForce(path) != 0;
    if (!moved) core::DeleteFileForce(path);
    core::LogError(ctx, why, name);
    return !platform::PathExists(path);
}

}  // namespace links
