#include "workstation/links/tm_request_import.h"

#include <unistd.h>

#include <set>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/sys/files.h"
#include "workstation/examstore/store_messages.h"

namespace links {

namespace {

constexpr std::int64_t kSettleMs = 1000;
constexpr int kFilesPerPattern = 999;
constexpr std::string_view kWorkingPrefix = "tmwork_";

std::optional<std::string> ReadSmallFile(const std::string& path) {
    const auto size = platform::FileSize(path);
    if (!size) return std::nullopt;
    if (*size > std::int64_t(kRequestFileLimit)) return std::string(kRequestFileLimit + 1, ' ');
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, std::size_t(n));
        if (bytes.size() > kRequestFileLimit) break;
    }
    ::close(fd);
    return bytes;
}

std::pair<std::int64_t, std::uint64_t> Signature(const std::string& path) {
    const auto size = platform::FileSize(path);
    const auto written = platform::LastWriteFileTime(path);
    return {size ? *size : -1, written ? *written : 0};
}

}  // namespace

TmRequestImport::TmRequestImport(const core::AppContext& ctx, const core::StationSettings& s,
                                 std::function<void()> compactAndRebuild)
    : ctx_(ctx), s_(s), compactAndRebuild_(std::move(compactAndRebuild)) {}

bool TmRequestImport::Settled(const std::string& name) {
    const auto [size, written] = Signature(RequestExportFolder(s_) + "\\" + name);
    const std::int64_t now = ctx_.clock->MonotonicMs();
    Seen& seen = seen_[name];
    if (size < 0 || seen.size != size || seen.written != written) {
        seen = {size, written, now};
        return false;
    }
    return now - seen.sinceMs >= kSettleMs;
}

void TmRequestImport::Tick() {
    if (busy_) return;
    busy_ = true;
    struct Release {
        bool& b;
        ~Release() { b = false; }
    } release{busy_};
    if (s_.UseRegistrarRequest != 1 || s_.RequestType != 1) return;
    const std::string folder = RequestExportFolder(s_);

    std::set<std::string> present;
    // export.txt becomes export.gdt, but never over one still waiting.
    if (const auto txt = platform::FindFirst(folder + "\\export.txt")) {
        present.insert(txt->name);
        if (Settled(txt->name) && !platform::PathExists(folder + "\\export.gdt"))
            platform::MoveFileTo(folder + "\\" + txt->name, folder + "\\export.gdt");
    }

    // While reception is stopped the files wait; the guard looks again once the store changed.
    if (stopped_ && Signature(RequestStorePath(s_)) != guardedStore_) SizeGuard();

    std::set<std::string> handled;
    for (std::string_view pattern : {"export*.gdt", "export_gdt.???"}) {
        int n = 0;
        for (const platform::FindEntry& e : platform::FindFiles(folder + "\\" + std::string(pattern))) {
            if (++n > kFilesPerPattern) break;
            const std::string name = core::CutAtControl(e.name);
            if (name.empty() || name.find('\\') != std::string::npos || (e.attributes & platform::kAttrDirectory))
                continue;
            present.insert(name);
            if (stopped_ || !handled.insert(name).second || !Settled(name)) continue;
            Take(name);
        }
    }
    // Forget files that have gone.
    for (auto it = seen_.begin(); it != seen_.end();)
        it = present.count(it->first) ? std::next(it) : seen_.erase(it);
}

void TmRequestImport::Take(const std::string& name) {
    const std::string folder = RequestExportFolder(s_);
    const std::string working = std::string(kWorkingPrefix) + name;
    // Under its working name the file is out of the patterns: no later tick takes it again.
    if (!platform::MoveFileTo(folder + "\\" + name, folder + "\\" + working)) return;
    seen_.erase(name);
    const bool ok = ReadTMRequest(working);
    for (std::int32_t i = 1; i < s_.RequestUserCount && i < 100; ++i)
        platform::CopyFileTo(folder + "\\" + working, folder + "\\" + core::ZeroPad(std::int16_t(i), 2) + name, false);
    if (ok) {
        core::DeleteFileForce(folder + "\\" + working);
        return;
    }
    platform::SetAttributes(folder + "\\" + working, platform::kAttrNormal);
    // An older refused file of that name stays; the new one gets a numbered name beside it.
    std::string refused = folder + "\\Err_" + name;
    for (int k = 2; platform::PathExists(refused) && k < 100; ++k)
        refused = folder + "\\Err_" + std::to_string(k) + "_" + name;
    if (!platform::MoveFileTo(folder + "\\" + working, refused))
        core::LogError(ctx_, "request file could not be set aside", name);
}

bool TmRequestImport::ReadTMRequest(std::string_view name) {
    if (s_.UseRegistrarRequest != 1 || s_.RequestType != 1) return false;
    if (stopped_) {
        SizeGuard();
        return false;
    }
    const std::string path = RequestExportFolder(s_) + "\\" + std::string(name);
    const auto bytes = ReadSmallFile(path);
    if (!bytes) return false;
    std::string fault;
    const auto lines = ParseGdtRequest(*bytes, ctx_.codePage, &fault);
    bool ok = false;
    if (!lines) {
        core::LogError(ctx_, "request file refused: " + fault, name);
    } else {
        ok = AppendRequest(ctx_, s_, ctx_.clock->Now(), RequestValues(*lines)) > 0;
        if (!ok) core::LogError(ctx_, "request store could not be written", RequestStorePath(s_));
    }
    SizeGuard();
    return ok;
}

void TmRequestImport::SizeGuard() {
    const std::string store = RequestStorePath(s_);
    const std::int64_t before = core::FileSizeOrMissing(store);
    if (before > kStoreSizeGuard) {
        if (compactAndRebuild_) compactAndRebuild_();
        const std::int64_t after = core::FileSizeOrMissing(store);
        if (after >= before) {
            stopped_ = true;
            guardedStore_ = Signature(store);
            if (!reported_) {
                examstore::ShowBox(ctx_,
                                   core::LangTextSave(ctx_, "Form_Main", "Messages", "String1083",
                                                      "It is too much unexecuted  requests. Execute or delete requests. "
                                                      "The reception of requests will be terminated."),
                                   platform::ui::MsgIcon::Critical);
                reported_ = true;
            }
            return;
        }
    }
    stopped_ = false;
    reported_ = false;
}

std::optional<GdtSearchTemplate> СоздатьШаблонПоискаMain(const core::AppContext& ctx,
                                                         const core::StationSettings& s) {
    if (s.UseSyng <= 0 || core::FolderWritable(s.SyngPath) != 1) return std::nullopt;
    const auto bytes = ReadSmallFile(s.SyngPath + "\\" + s.SyngName + ".gdt");
    if (!bytes) return std::nullopt;
    const auto lines = ParseGdtRequest(*bytes, ctx.codePage);
    if (!lines) return std::nullopt;
    return SearchTemplateOf(*lines);
}

}  // namespace links
