/*
 * Sweeps the work folders and, if backup is on, the backup folders for leftover temporaries, then
 * deletes this station's temporary list unless it is whole.
 */
#include "workstation/examstore/examlist_leftovers.h"

#include <optional>
#include <string>

#include "platform/sys/files.h"
#include "platform/sys/temp_files.h"
#include "workstation/examstore/examlist_write.h"
#include "workstation/examstore/store_paths.h"

namespace examstore {

void RemoveLeftoverListTemporaries(const core::AppContext& ctx, const core::StationSettings& settings) {
    for (const std::string& folder : {ctx.WorkPath, ctx.WorkPath + "/Exams", ctx.WorkPath + "/SaveExams"})
        platform::RemoveLeftoverTemporaries(folder);
    // Here only the two subfolders are swept, not BackupPath itself.
    if (settings.UseBackup == 1)
        for (const char* sub : {"/Exams", "/SaveExams"})
            platform::RemoveLeftoverTemporaries(settings.BackupPath + sub);
    const std::string own = ExamListTempPath(ctx, settings);
    // Existence is tested first, so a missing file skips both the check and the deletion.
    if (platform::PathExists(own) && !ExamListFileIsWhole(ctx, own)) {
        platform::SetAttributes(own, platform::kAttrArchive);
        platform::DeleteFile(own);
    }
}

}  // namespace examstore
