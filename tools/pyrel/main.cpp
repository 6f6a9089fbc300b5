// Pyrel, the burning tool of the program folder: Pyrel /o<L>, /m<L>, /w<L> or /b<L>, with
// the burner's drive letter; the request and the answers lie beside it.
#include <QApplication>
#include <csignal>
#include <thread>

#include "core/app_context.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/sys/station_codepage.h"
#include "tools/pyrel/answers.h"
#include "tools/pyrel/burn_job.h"
#include "tools/pyrel/form_pyrel.h"

int main(int argc, char** argv) {
    // A full disk or a file-size limit must end in an answer, not in a killed tool.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::filesystem::path folder = platform::ExecutableFolder();
    std::vector<std::string> args(argv + 1, argv + argc);
    pyrel::Invocation what;
    if (!pyrel::ParseInvocation(args, what)) {
        pyrel::LogLine(folder, "unknown command line");
        return 2;
    }
    core::AppContext ctx;
    ctx.AppPath = folder.string();
    ctx.MainIniPath = (folder / "lumbra.ini").string();
    std::string lang;
    platform::GetProfileString(platform::ResolvePath(ctx.MainIniPath).string(), "MAIN", "Lang", "Rus", lang,
                               platform::CodePage::Cp1252);
    ctx.LangCode = lang;
    ctx.codePage = platform::StationCodePage(folder);
    pyrel::BurnJob job(folder, what, ctx.codePage);
    if (what.command != pyrel::Command::Burn) {
        while (job.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return job.Succeeded() ? 0 : 1;
    }
    QApplication app(argc, argv);
    pyrel::Form_Pyrel window(ctx, job);
    window.show();
    app.exec();
    return job.Succeeded() ? 0 : 1;
}
