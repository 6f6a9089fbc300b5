// Stelmo, the archive writer.
#include <QApplication>
#include <QFontDatabase>
#include <memory>

#include "archivewriter/archiving/archive_writer.h"
#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/form_user_arh.h"
#include "archivewriter/archiving/writer_startup.h"
#include "core/layout_font.h"
#include "core/startup.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Stelmo");
    // Closing a window does not end the program by itself; the event loop is left through
    // endProgram.
    QApplication::setQuitOnLastWindowClosed(false);
    core::SubstituteLayoutFont();

    platform::SystemClock clock;
    platform::ui::QtMessageBoxes boxes;
    archivewriter::ArchiveWriter w;
    // The context keeps plain pointers to these locals. They are declared before w and so are
    // destroyed after it.
    w.ctx.clock = &clock;
    w.ctx.messages = &boxes;
    w.endProgram = [] { QCoreApplication::exit(0); };

    // Declared after w, so both windows are destroyed before the state they were given.
    std::unique_ptr<archivewriter::Form_UserArh> login;
    std::unique_ptr<archivewriter::Form_Arh> mainWindow;

    archivewriter::WriterLoginHooks loginHooks;
    loginHooks.loadMainWindow = [&] {
        mainWindow = std::make_unique<archivewriter::Form_Arh>(w);
        mainWindow->Form_Load();
    };
    loginHooks.showMainWindow = [&] {
        // Loading the main window may already have ended the program, or may not have taken place;
        // then nothing is shown.
        if (!w.ended && mainWindow) mainWindow->show();
    };

    archivewriter::WriterStartupHooks hooks;
    hooks.appPath = core::GetAppPath();
    hooks.languageKnown = [](const std::string& lang) { platform::ui::UseQtTexts(lang); };
    hooks.fontFamilies = [] {
        std::vector<std::string> names;
        for (const QString& f : QFontDatabase::families()) names.push_back(f.toStdString());
        return names;
    };
    hooks.openLogin = [&] {
        login = std::make_unique<archivewriter::Form_UserArh>(w, loginHooks);
        // The window stays owned by main even when its load fails and it is not shown.
        if (login->Form_Load()) login->show();
    };

    if (archivewriter::WriterMain(w, hooks) == archivewriter::WriterStartResult::Ended) return 1;
    // Before exec there is no event loop for QCoreApplication::exit to leave, so an end during
    // startup is recognised by the flag.
    if (w.ended) return 0;
    return app.exec();
}
