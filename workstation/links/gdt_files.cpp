/*
 * Puts finished GDT record bytes on disk by two routes: result records into the import folder,
 * where one not yet taken must be respected, and the synchronisation record into one fixed file
 * that is replaced each time. Both routes refuse empty bytes, which is what GdtRecordText returns
 * for a record over its limit. Both report a failure in a message box and return false, so the
 * caller need not show its own.
 */
#include "workstation/links/gdt_files.h"

#include <cstdio>

#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "workstation/examstore/store_messages.h"

namespace links {

namespace {

constexpr int kTakeAwayWaitMs = 330;

void Error(const core::AppContext& ctx, std::string_view text) {
    examstore::ShowBox(ctx, text, platform::ui::MsgIcon::Critical);
}

}  // namespace

std::string GdtImportFolder(const core::StationSettings& s) { return s.RequestPath + "\\import"; }

// The modulo keeps each number within its digits: console 103 gives "03" and millisecond 7 gives
// "007".
std::string UniqueImportName(std::int32_t consoleCur, const platform::LocalTime& t) {
    char name[64];
    std::snprintf(name, sizeof name, "import%02d%04d%02d%02d%02d%02d%02d%03d.gdt", consoleCur % 100, t.year % 10000,
                  t.month, t.day, t.hour, t.minute, t.second, t.millisecond % 1000);
    return name;
}

bool WriteGdtImportFile(const core::AppContext& ctx, const core::StationSettings& s, std::string_view bytes,
                        const platform::LocalTime& stamp, std::string_view errorText) {
    const std::string folder = GdtImportFolder(s);
    std::string name = folder + "\\import.gdt";
    // An empty import.gdt is a record too that the practice system has not taken yet.
    if (core::FileSizeOrMissing(name) >= 0) {
        // One pause for the reader to take the last record; only a file still there afterwards
        // makes the setting matter.
        ctx.clock->Sleep(kTakeAwayWaitMs);
        if (core::FileSizeOrMissing(name) >= 0) {
            if (core::IniGetInt(ctx, "Network", "AnswerType", 0) != 0)
                core::DeleteFileForce(name);
            else
                name = folder + "\\" + UniqueImportName(s.ConsoleCur, stamp);
        }
    }
    // The look at the folder and this write are separate steps, so the write itself must insist on
    // a new file.
    if (bytes.empty() || !platform::WriteFileNew(name, bytes)) {
        Error(ctx, errorText);
        return false;
    }
    return true;
}

bool WriteGdtSyncFile(const core::AppContext& ctx, std::string_view folder, std::string_view bytes) {
    const std::string name = std::string(folder) + "\\Tarvix.gdt";
    // Replaced even when read-only, as a forced delete and a new file would.
    if (const auto attributes = platform::GetAttributes(name); attributes && (*attributes & platform::kAttrReadOnly))
        platform::SetAttributes(name, *attributes & ~std::uint32_t(platform::kAttrReadOnly));
    if (bytes.empty() || !platform::WriteFileAtomic(name, bytes)) {
        Error(ctx, "GDT syng has error!");
        return false;
    }
    return true;
}

}  // namespace links
