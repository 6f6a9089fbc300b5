// backup, the tool that copies the X-ray room's working data to its backup locations and
// restores them from there.
#include <QApplication>

#include "backup/program.h"
#include "core/layout_font.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("backup");
    core::SubstituteLayoutFont();

    platform::SystemClock clock;
    platform::ui::QtMessageBoxes boxes;
    backup::BackupToolParts parts;
    parts.st.ctx.clock = &clock;
    parts.st.ctx.messages = &boxes;
    parts.st.endProgram = [] { QCoreApplication::exit(0); };

    if (backup::StartBackupTool(parts, {}) == backup::StartResult::Ended) return 0;
    if (parts.st.ended) return 0;
    return app.exec();
}
