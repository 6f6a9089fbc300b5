#pragma once
// Start of the backup tool: the settings file located and checked, console 1 and backups
// switched on, every value of [BACKUP] and [MAIN] it needs read and checked, language and
// Error folders prepared, the reserved drive's label checked, what a killed run left
// completed, then the login window. Every refusal is a fixed English box and the end.
#include <functional>
#include <string>
#include <string_view>

#include "backup/backup_state.h"
#include "platform/sys/instance_lock.h"
#include "platform/ui/message_box.h"

namespace backup {

enum class StartResult { Running, Ended };

struct StartHooks {
    std::string appPath;             // empty: the running program's folder
    bool copyLibraryPresent = true;  // a test switch for the missing copy library
    std::function<void()> openLogin;
};

// One box of the tool (caption "backup").
platform::ui::MsgResult ShowBox(const BackupState& st, std::string_view text, platform::ui::MsgIcon icon,
                                platform::ui::MsgButtons buttons = platform::ui::MsgButtons::Ok);

// The start-up in order. `lock` receives the backup lock, held for the life of the program.
StartResult Main(BackupState& st, platform::InstanceLock& lock, const StartHooks& hooks);

// Its steps, each false when it has shown its message and the program is to end.
bool LoadBackupSettings(BackupState& st);
bool CheckConsoleCur(BackupState& st);
bool CheckBackupSettings(BackupState& st);
bool ReadMainSettings(BackupState& st);
void ReportInvalidMainKeys(const BackupState& st);
void MoveLanguageFiles(const BackupState& st);
bool CheckReservedDriveLabel(const BackupState& st);

// Whether two folders are one, or one lies inside the other (compared canonically).
bool FoldersOverlap(std::string_view a, std::string_view b);

}  // namespace backup
