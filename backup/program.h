#pragma once
// The backup tool as its main() assembles it: start-up, then the chain of windows.
#include <memory>

#include "backup/backup_state.h"
#include "backup/forms.h"
#include "backup/startup.h"
#include "platform/sys/instance_lock.h"

namespace backup {

struct BackupToolParts {
    BackupState st;
    platform::InstanceLock lock;  // the backup lock, held while the program runs
    std::unique_ptr<BackupProgram> windows;
};

// Running once the login window is open. `hooks.openLogin` is filled here.
StartResult StartBackupTool(BackupToolParts& parts, StartHooks hooks);

}  // namespace backup
