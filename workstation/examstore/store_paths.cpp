#include "workstation/examstore/store_paths.h"

#include <cstdio>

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

std::string ResultFilePath(const core::AppContext& ctx, std::string_view examId) {
    // An identifier read from a list file only names a file inside Physdat; any other
    // gives a path that names no file.
    return platform::JoinInsideRoot(ResultFolderPath(ctx), std::string(examId) + ".psd").value_or("");
}

std::string ResultFolderPath(const core::AppContext& ctx) { return ctx.WorkPath + "/Physdat"; }

std::string DatedErrorCopyPath(const core::AppContext& ctx) {
    platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond / 10);
    return ctx.AppPath + "/Error/" + stamp + "exams.dat";
}

}  // namespace examstore
