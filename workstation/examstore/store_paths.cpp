/*
 * Builds the paths of the exam store's files from the context's work and program folders, and
 * keeps a limited set of dated copies of the list. The path functions touch no file; only keeping
 * an error copy does, by copying first and then pruning the folder. The pruning recognises copies
 * by the name pattern that the stamp function produces, so the two must change together.
 */
#include "workstation/examstore/store_paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/control_text.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace examstore {

std::string ExamListPath(const core::AppContext& ctx) { return ctx.WorkPath + "/Exams/exams.dat"; }
std::string ExamListTempPath(const core::AppContext& ctx, const core::StationSettings& settings) {
    char nn[16];
    std::snprintf(nn, sizeof nn, "%02d", int(settings.ConsoleCur % 100));
    return ctx.WorkPath + "/exams" + nn + ".tmp";
}
std::string ExamListLockPath(const core::AppContext& ctx) { return ctx.WorkPath + "/Exams/exams.lck"; }
std::string SafetyCopyPath(const core::AppContext& ctx) { return ctx.WorkPath + "/SaveExams/exams.dat"; }

std::string ExamFilePath(std::string_view folder, std::string_view examId, std::string_view prefix,
                         std::string_view suffix) {
    std::string name(prefix);
    name += core::TrimAtControl(examId);
    name += suffix;
    // The joined path is not used: the call only decides whether the name stays inside the folder,
    // and the result is put together below.
    if (!platform::JoinInsideRoot(folder, name)) return "";
    // Spelt with the folder's own separator, as the callers always wrote these paths.
    std::size_t last = folder.find_last_of("/\\");
    // The last separator in the folder wins: "D:\Work/Physdat" is continued with '/', and a folder
    // without a separator gets '\'.
    char separator = last == std::string_view::npos ? '\\' : folder[last];
    std::string path(folder);
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += separator;
    return path + name;
}

std::string ResultFilePath(const core::AppContext& ctx, std::string_view examId) {
    return ExamFilePath(ResultFolderPath(ctx), examId, "", ".psd");
}

std::string ResultFolderPath(const core::AppContext& ctx) { return ctx.WorkPath + "/Physdat"; }

std::string DatedErrorCopyPath(const core::AppContext& ctx) {
    platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    char stamp[40];
    // 14 March 2025, 09:05:07.480 gives 2025031409050748exams.dat; the milliseconds are divided by
    // 10 to fit two digits.
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond / 10);
    return ctx.AppPath + "/Error/" + stamp + "exams.dat";
}

namespace {

// A name DatedErrorCopyPath makes: digits, then "exams.dat". The stamp's fields have fixed
// widths, so the names sort as their times do.
bool IsDatedErrorCopy(const std::string& name) {
    constexpr std::string_view kTail = "exams.dat";
    // A plain "exams.dat" without a stamp is refused here, so pruning leaves it alone.
    if (name.size() <= kTail.size() || !name.ends_with(kTail)) return false;
    return std::all_of(name.begin(), name.end() - std::ptrdiff_t(kTail.size()),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

void RemoveOldErrorCopies(const core::AppContext& ctx) {
    namespace fs = std::filesystem;
    // With the error code a missing or unreadable folder ends the loop instead of throwing.
    std::error_code ec;
    std::vector<std::string> copies;
    for (fs::directory_iterator it(ctx.AppPath + "/Error", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsDatedErrorCopy(name)) copies.push_back(std::move(name));
    }
    if (copies.size() <= kKeptErrorCopies) return;
    std::sort(copies.begin(), copies.end());
    // Sorted names put the oldest first: of 7 copies, indexes 0 and 1 go. Adding on the left
    // avoids an unsigned subtraction.
    for (std::size_t i = 0; i + kKeptErrorCopies < copies.size(); ++i)
        platform::DeleteFile(ctx.AppPath + "/Error/" + copies[i]);
}

}  // namespace

std::string KeepErrorCopyOfList(const core::AppContext& ctx, const std::string& from) {
    const std::string copy = DatedErrorCopyPath(ctx);
    if (!platform::CopyFileTo(from, copy, false)) return "";
    RemoveOldErrorCopies(ctx);
    return copy;
}

}  // namespace examstore
