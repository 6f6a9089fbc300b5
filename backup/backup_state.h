#pragma once
// The values the backup tool holds for its whole run: the validated settings, the roots of
// the run and the choices of the login. One object per program, so a test can make one
// afresh on a temporary program folder.
#include <cstdint>
#include <functional>
#include <string>

#include "backup/backup_log.h"
#include "core/app_context.h"

namespace backup {

struct BackupState {
    core::AppContext ctx;  // AppPath, MainIniPath, WorkPath, BigExamsPath, LangCode, clock, boxes

    std::int32_t ConsoleCur = 0;
    std::int32_t UserMode = 0;
    std::int32_t UseBackup = 0;
    std::string BackupPath;
    std::int32_t BackupPeriod = 0;
    std::int32_t UxfBackup = 0;
    std::int32_t IgnoreCopyError = 0;
    std::int32_t UseReservedBackup = 0;
    std::string ReservedBackupPath;
    std::int32_t ExtendedArc = 0;
    std::string ExtArcImageType;
    std::int32_t CreateLogFile = 0;
    std::int32_t BackupMode = 0;  // 0 backup, 1 restore from the basic, 2 from the reserved location
    BackupLog log;                // written while CreateLogFile is 1
    std::string lumbraLockFile;   // Lumbra's instance lock; empty: where Lumbra keeps it

    // Ends the program (the windows close, the event loop stops). Tests record the call.
    std::function<void()> endProgram;
    bool ended = false;

    void EndProgram() {
        ended = true;
        if (endProgram) endProgram();
    }

    // The local time of the program's clock (the system's when none is set).
    platform::LocalTime Now() const {
        static const platform::SystemClock system;
        return (ctx.clock ? *ctx.clock : static_cast<const platform::Clock&>(system)).Now();
    }
};

}  // namespace backup
