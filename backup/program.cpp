/*
 * Builds the window chain, then runs Main, which opens the login window through the hook once its
 * checks have passed.
 */
#include "backup/program.h"

#include "platform/ui/qt_texts.h"

namespace backup {

StartResult StartBackupTool(BackupToolParts& parts, StartHooks hooks) {
    parts.windows = std::make_unique<BackupProgram>(parts.st);
    hooks.openLogin = [&parts] {
        platform::ui::UseQtTexts(parts.st.ctx.LangCode);
        parts.windows->OpenLogin();
    };
    return Main(parts.st, parts.lock, hooks);
}

}  // namespace backup
