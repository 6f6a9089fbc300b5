#include "core/settings_file_cache.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/sys/file_stamp.h"
#include "platform/sys/paths.h"

namespace core {
namespace {

// A start reads a few dozen files of the program folder; more are not kept.
constexpr std::size_t kMostFiles = 64;

using platform::FileStamp;

bool StampOf(const std::string& path, FileStamp& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = FileStamp::Of(st);
    return true;
}

struct Kept {
    FileStamp stamp;
    platform::CodePage cp;
    std::shared_ptr<const platform::ProfileText> text;
};

std::mutex keptLock;
std::map<std::string, Kept, std::less<>> kept;

bool InProgramFolder(const AppContext& ctx, std::string_view file) {
    // Only local files: a share's own clock could give two changes one time stamp.
    return !ctx.AppPath.empty() && file.size() > ctx.AppPath.size() && file.starts_with(ctx.AppPath) &&
           (file[ctx.AppPath.size()] == '\\' || file[ctx.AppPath.size()] == '/');
}

// The local path of an absolute name in plain form ("/a/b\\c", no empty, "." or ".."
// component): the name itself with '/' for '\\'. Empty for any other form.
std::string PlainAbsolutePath(std::string_view file) {
    if (file.empty() || (file[0] != '/' && file[0] != '\\')) return {};
    std::string path(file);
    std::size_t start = 0;
    for (char& c : path)
        if (c == '\\') c = '/';
    while (start < path.size()) {
        std::size_t end = path.find('/', start + 1);
        if (end == std::string::npos) end = path.size();
        const std::string_view part = std::string_view(path).substr(start + 1, end - start - 1);
        if (part.empty() || part == "." || part == "..") return {};
        start = end;
    }
    return path;
}

// The file's local path and stamp. A name spelt as on disk is its own resolution: the
// resolver answers with the exact spelling whenever that exists, so one look at it does
// the resolver's work; only a miss pays for the case-blind search.
bool LocateAndStamp(std::string_view file, std::string& local, FileStamp& stamp) {
    local = PlainAbsolutePath(file);
    if (!local.empty() && StampOf(local, stamp)) return true;
    local = platform::ResolvePath(file).string();
    return StampOf(local, stamp);
}

}  // namespace

std::shared_ptr<const platform::ProfileText> ReadSettingsFile(const AppContext& ctx, std::string_view file) {
    return ReadSettingsFile(ctx, file, ctx.codePage);
}

std::shared_ptr<const platform::ProfileText> ReadSettingsFile(const AppContext& ctx, std::string_view file,
                                                              platform::CodePage cp) {
    if (!InProgramFolder(ctx, file))
        return std::make_shared<const platform::ProfileText>(platform::ProfileText::Read(file));
    const std::int64_t now = platform::CoarseNowNs();
    std::string local;
    FileStamp before;
    // No file under any spelling of the name: a text without keys, as its read gives.
    if (!LocateAndStamp(file, local, before)) return std::make_shared<const platform::ProfileText>();
    {
        std::lock_guard lock(keptLock);
        auto it = kept.find(file);
        if (it != kept.end() && it->second.stamp == before && it->second.cp == cp) return it->second.text;
    }
    auto text = std::make_shared<platform::ProfileText>(platform::ProfileText::Read(local));
    text->IndexKeys(cp);
    // The stamp taken before the read: a change during the read leaves a newer one on the
    // file, so the next read reads again.
    std::lock_guard lock(keptLock);
    // A text read while its file had not settled is not kept.
    if (platform::SettledBefore(before, now)) {
        if (kept.size() >= kMostFiles) kept.clear();
        kept.insert_or_assign(std::string(file), Kept{before, cp, text});
    } else {
        kept.erase(std::string(file));
    }
    return text;
}

}  // namespace core
