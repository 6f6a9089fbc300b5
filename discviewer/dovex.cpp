/*
 * Starts the viewer: sets the working directory, hands the window its folder and callbacks, and
 * runs the event loop.
 */
#include "discviewer/dovex.h"

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "core/startup.h"
#include "platform/sys/paths.h"

namespace discviewer {

// Element 0 is the program itself, so an argument needs a size above 1.
std::string DovexFolder(const QStringList& arguments, const std::string& appPath) {
    return arguments.size() > 1 ? arguments[1].toStdString() : appPath;
}

int RunDovex(const QStringList& arguments, platform::ui::MessageBoxes& messages) {
    const std::string appPath = core::GetAppPath();
    std::error_code ec;
    // The error is ignored: start-up goes on in the old directory.
    std::filesystem::current_path(platform::ResolvePath(appPath), ec);
    DovexContext ctx;
    ctx.folder = DovexFolder(arguments, appPath);
    ctx.messages = &messages;
    ctx.endProgram = [](int code) { QCoreApplication::exit(code); };
    Form_View window(std::move(ctx));
    window.Form_Load();
    window.show();
    return QApplication::exec();
}

}  // namespace discviewer
