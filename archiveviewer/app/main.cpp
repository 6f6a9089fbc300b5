// Vornak, the archive viewer.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "archiveviewer/app/program_windows.h"
#include "archiveviewer/shell/form_user_arh_view.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/viewer_startup.h"
#include "archiveviewer/viewers/report_files.h"
#include "core/layout_font.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_texts.h"

// Wires the viewer together and runs it. A Viewer is given its clock, message boxes, exit routine
// and window factory, then archiveviewer::Main receives hooks that load the Qt texts for a
// language and open the login form. The login form in turn gets hooks that build and show the main
// window. The hooks capture locals of this function by reference, so those locals have to outlive
// the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vornak");
    // Without this, Qt would leave app.exec() as soon as the last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    core::SubstituteLayoutFont();

    platform::SystemClock clock;
    platform::ui::QtMessageBoxes boxes;
    archiveviewer::Viewer v;
    v.ctx.clock = &clock;
    v.ctx.messages = &boxes;
    // Exit ends the program at once: no window's closing steps run.
    v.endProgram = [] {
        // _Exit runs no destructors and flushes no stdio buffers, so open output streams are
        // flushed first.
        std::fflush(nullptr);
        std::_Exit(0);
    };

    // Null until loadMainWindow runs; the factory refers to this variable itself, so it sees the
    // window once it is set.
    archiveviewer::MDIForm1* mainWindow = nullptr;
    archiveviewer::ProgramWindows windows(v, mainWindow);
    v.windows = &windows;
    std::unique_ptr<archiveviewer::MDIForm1> main;
    std::unique_ptr<archiveviewer::Form_UserArhView> login;

    archiveviewer::ViewerLoginHooks loginHooks;
    loginHooks.loadMainWindow = [&] {
        main = std::make_unique<archiveviewer::MDIForm1>(v);
        // Set before MDIForm_Load, so that window commands run during loading already find the
        // main window.
        mainWindow = main.get();
        main->MDIForm_Load();
    };
    loginHooks.showMainWindow = [&] {
        if (main) main->ShowMaximized();
    };

    archiveviewer::ViewerStartupHooks hooks;
    hooks.languageKnown = [](const std::string& lang) { platform::ui::UseQtTexts(lang); };
    hooks.openLogin = [&] {
        login = std::make_unique<archiveviewer::Form_UserArhView>(v, loginHooks);
        if (login->Form_Load()) login->show();
    };
    if (archiveviewer::Main(v, hooks) == archiveviewer::ViewerStartResult::Ended) return 1;
    // Copies handed to the word processor are its to read for a day, then ours to remove.
    viewers::RemoveOldExportCopies(v.ctx.AppPath);
    return app.exec();
}
