// Lumbra, the X-ray workstation.
#include <QApplication>
#include <QFontDatabase>
#include <memory>

#include "core/form_user.h"
#include "core/layout_font.h"
#include "core/startup.h"
#include "platform/serial/port_map.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_texts.h"
#include "workstation/app/screen_metrics.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/program_version.h"
#include "workstation/shell/subsystem_wiring.h"
#include "workstation/shell/workstation.h"

namespace {

constexpr core::ProgramVersion kVersion = shell::kProgramVersion;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumbra");
    // The login window may close while no other window is visible. With Qt's default that would
    // end the event loop, so the program leaves through endProgram instead.
    QApplication::setQuitOnLastWindowClosed(false);
    core::SubstituteLayoutFont();

    // The clock and the message boxes are declared ahead of ws, which keeps pointers to both, so
    // they are destroyed after it.
    platform::SystemClock clock;
    platform::ui::QtMessageBoxes boxes;
    shell::Workstation ws(examstore::ExamStore{});
    ws.ctx.clock = &clock;
    ws.ctx.messages = &boxes;
    // Both windows work on ws and are declared after it, so they are destroyed first. Held here
    // rather than in the hooks, they live until the event loop returns.
    std::unique_ptr<core::Form_User> login;
    std::unique_ptr<shell::Form_Main> mainWindow;
    ws.endProgram = [] { QCoreApplication::exit(0); };
    shell::WireSubsystems(ws);

    // The wait window is handed over before Form_Load runs, so the load already has it; without a
    // login the pointer is null.
    auto loadMainWindow = [&](std::unique_ptr<core::Form5> wait) {
        mainWindow = std::make_unique<shell::Form_Main>(ws);
        mainWindow->SetWaitWindow(std::move(wait));
        mainWindow->Form_Load();
    };

    core::LoginHooks loginHooks;
    loginHooks.loadMainWindow = loadMainWindow;
    loginHooks.showMainWindow = [&] {
        // The load may have ended the program or never have run, and then there is nothing to
        // show.
        if (!ws.ended && mainWindow) mainWindow->show();
    };
    loginHooks.endProgram = [&] {
        ws.instance.Release();
        ws.EndProgram();
    };

    // The settings reading already probes the generator's port: the map comes first.
    core::StartupHooks hooks;
    hooks.appPath = core::GetAppPath();
    platform::serial::SetPortMap(platform::serial::PortMap::Load(platform::ResolvePath(hooks.appPath)));
    shell::SetSubsystemStartupHooks(ws, hooks);
    hooks.screenMetrics = PrimaryScreenMetrics;
    hooks.languageKnown = [](const std::string& lang) { platform::ui::UseQtTexts(lang); };
    hooks.fontFamilies = [] {
        std::vector<std::string> names;
        for (const QString& f : QFontDatabase::families()) names.push_back(f.toStdString());
        return names;
    };
    hooks.openMainWindow = [&] { loadMainWindow(nullptr); };
    // The login hooks must be complete by the time this runs, and the window appears only when its
    // load succeeds.
    hooks.openLogin = [&] {
        login = std::make_unique<core::Form_User>(ws.ctx, ws.settings, loginHooks, kVersion);
        if (login->Form_Load()) login->show();
    };

    if (core::Main(ws.ctx, ws.settings, ws.instance, hooks) == core::StartupResult::Ended) return 1;
    // QCoreApplication::exit does nothing before exec has started, so an end requested during
    // start-up is caught through this flag; otherwise the event loop would run on.
    if (ws.ended) return 0;
    return app.exec();
}
