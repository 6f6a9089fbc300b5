#include "core/log_trimming.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"

namespace core {

namespace {

// Relative to the program folder. The writers' spellings, so that a case-sensitive file
// system still names one file.
constexpr std::array<std::string_view, 12> kTrimmedLogs = {
    "\\Error\\Gen_error.log",  "\\Error\\Camera.log",     "\\Error\\IxoUpdate1.log", "\\Error\\Capture.Log",
    "\\Error\\Chamber.Log",    "\\Error\\Restore.Log",    "\\Error\\GenColl.Log",    "\\Error\\Other.log",
    "\\Error\\DICOMWklst.Log", "\\Error\\DICOMStore.Log", "\\GrabClose.Log",         "\\gcam_debug.log",
};

constexpr std::array<std::string_view, 4> kMonthlyLogs = {
    "\\Error\\Gen_error.log",
    "\\Error\\Camera.log",
    "\\Error\\IxoUpdate1.log",
    "\\Error\\Capture.Log",
};

}  // namespace

void УдалитьLogFiles(const AppContext& ctx, bool& idRepairPending) {
    for (std::string_view suffix : kTrimmedLogs) {
        std::string path = ctx.AppPath + std::string(suffix);
        std::optional<platform::FindEntry> found = platform::FindFirst(path);
        // The whole size: a log past 4 GB must not slip under the limit by its low 32 bits.
        if (found && found->size > kLogSizeLimit) DeleteFileForce(path);
    }

    std::string marker = ErrorFolderFile(ctx, "idb.dat");
    if (platform::FindFirst(marker)) {
        DeleteFileForce(marker);
        idRepairPending = true;
    }

    platform::LocalTime today = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
    if (today.day == 1) {
        for (std::string_view suffix : kMonthlyLogs) DeleteFileForce(ctx.AppPath + std::string(suffix));
    }
}

}  // namespace core
