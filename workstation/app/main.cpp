// Lumbra, the X-ray workstation.
#include <QApplication>
#include <QFontDatabase>
#include <memory>

#include "core/app_context.h"
#include "core/form_user.h"
#include "core/startup.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/instance_lock.h"
#include "platform/ui/message_box.h"
#include "workstation/app/main_window_stub.h"
#include "workstation/app/screen_metrics.h"

namespace {

constexpr core::ProgramVersion kVersion{1, 0, 1};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumbra");

    platform::SystemClock clock;
    platform::ui::QtMessageBoxes boxes;
    core::AppContext ctx;
    ctx.clock = &clock;
    ctx.messages = &boxes;
    core::StationSettings settings;
    platform::InstanceLock instance;
    std::unique_ptr<core::Form_User> login;
    std::unique_ptr<MainWindowStub> mainWindow;
    bool ended = false;

    core::LoginHooks loginHooks;
    loginHooks.loadMainWindow = [&](std::unique_ptr<core::Form5> wait) {
        mainWindow = std::make_unique<MainWindowStub>(settings, std::move(wait));
    };
    loginHooks.showMainWindow = [&] { mainWindow->show(); };
    loginHooks.endProgram = [&] {
        instance.Release();
        ended = true;
        QCoreApplication::exit(0);
    };

    core::StartupHooks hooks;
    hooks.screenMetrics = PrimaryScreenMetrics;
    hooks.fontFamilies = [] {
        std::vector<std::string> names;
        for (const QString& f : QFontDatabase::families()) names.push_back(f.toStdString());
        return names;
    };
    hooks.openMainWindow = [&] {
        mainWindow = std::make_unique<MainWindowStub>(settings, nullptr);
        mainWindow->show();
    };
    hooks.openLogin = [&] {
        login = std::make_unique<core::Form_User>(ctx, settings, loginHooks, kVersion);
        if (login->Form_Load()) login->show();
    };

    if (core::Main(ctx, settings, instance, hooks) == core::StartupResult::Ended) return 1;
    if (ended) return 0;
    return app.exec();
}
