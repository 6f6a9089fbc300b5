// The installed Vornak on an X display of the test's own, worked with the mouse and the
// keyboard as a person works it (xdotool): the role picked from the login's drop-down, a
// refused and an accepted password, an application picked from the toolbar's drop-down, and
// Exit. What must follow is read from the disk and from the process's exit.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/installed_vornak.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "testkit/sound_server.h"

namespace archiveviewer::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 15000;

// Ends a process of the test whatever way the test leaves.
void Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// An X server on a display no one else uses: Xvfb picks a free one and writes its number.
class OwnDisplay {
  public:
    ~OwnDisplay() { Stop(server_); }
    bool Start() {
        server_.start("Xvfb",
                      {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-dpi", "96", "-nolisten", "tcp"});
        if (!server_.waitForStarted(kWaitMs)) return false;
        QByteArray out;
        for (QDeadlineTimer t(kWaitMs); !out.contains('\n') && !t.hasExpired();) {
            server_.waitForReadyRead(100);
            out += server_.readAllStandardOutput();
        }
        if (!out.contains('\n')) return false;
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("DISPLAY", ":" + QString::fromLatin1(out.trimmed()));
        env_.insert("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    const QProcessEnvironment& env() const { return env_; }

    // xdotool's answer; window ids are its lines of digits (warnings are left out).
    QStringList Xdo(const QStringList& args) const {
        QByteArray out;
        testkit::RunWithEnv("xdotool", args, env_, &out);
        QStringList ids;
        for (const QString& line : QString::fromUtf8(out).split('\n'))
            if (QRegularExpression("^\\d+$").match(line.trimmed()).hasMatch()) ids << line.trimmed();
        return ids;
    }
    std::set<QString> Visible() const {
        const QStringList ids = Xdo({"search", "--onlyvisible", "--class", "Vornak"});
        return {ids.begin(), ids.end()};
    }
    // The visible window named exactly `title`, once it shows.
    QString WaitForTitle(const QString& title) const {
        QString pattern = "^";
        for (const QChar c : title)
            pattern += QString(".[]()*+?{}|^$\\").contains(c) ? QString("\\") + c : QString(c);
        for (QDeadlineTimer t(kWaitMs); !t.hasExpired(); QThread::msleep(100)) {
            const QStringList ids = Xdo({"search", "--onlyvisible", "--name", pattern + "$"});
            if (!ids.isEmpty()) return ids.front();
        }
        return {};
    }
    // A visible window of the program that is not among `before` (a drop-down, a message).
    QString WaitForNew(const std::set<QString>& before) const {
        for (QDeadlineTimer t(kWaitMs); !t.hasExpired(); QThread::msleep(100))
            for (const QString& id : Visible())
                if (!before.count(id)) return id;
        return {};
    }
    bool WaitForGone(const QString& id) const {
        for (QDeadlineTimer t(kWaitMs); !t.hasExpired(); QThread::msleep(100))
            if (!Visible().count(id)) return true;
        return false;
    }
    void Click(const QString& window, QPoint at) const {
        // One call, so the press follows the move (a --sync move waits long when there is none to make).
        Xdo({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click",
             "1"});
    }
    void Focus(const QString& window) const { Xdo({"windowfocus", "--sync", window}); }
    void Keys(const QStringList& keys) const { Xdo(QStringList{"key", "--delay", "50"} + keys); }
    void Type(const QString& text) const { Xdo({"type", "--delay", "50", text}); }

  private:
    QProcess server_;
    QProcessEnvironment env_;
};

// Where a person finds the main window's Exit button and the Applications drop-down arrow:
// the window built in this process as the program builds it, in the same language.
struct ToolbarPoints {
    QPoint exit, applicationsArrow;
};
ToolbarPoints PointsOf(const std::string& lang, const fs::path& scratch) {
    EnsureQApplication();
    Viewer v;
    v.ctx.LangCode = lang;
    v.ctx.AppPath = scratch.string();
    v.ctx.MainIniPath = (scratch / "points.ini").string();
    MDIForm1 w(v);
    w.MDIForm_Load();
    w.resize(1600, 1200);
    w.show();
    QApplication::processEvents();
    const QToolButton* exit = w.Button("Exit");
    const QToolButton* app = w.Button("App");
    ToolbarPoints p{exit->mapTo(&w, exit->rect().center()),
                    app->mapTo(&w, QPoint(app->width() - 5, app->height() / 2))};
    w.hide();
    return p;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LangText(const InstalledVornak& in, const std::string& file, const char* section,
                     const char* key) {
    std::string value;
    platform::GetProfileString((in.App() / "Lang" / file).string(), section, key, "", value,
                               platform::CodePage::Cp1251);
    return value;
}

struct Language {
    const char* code;
    const char* mainTitle;
};

void PrintTo(const Language& l, std::ostream* os) { *os << l.code; }

class VornakDesktop : public ::testing::TestWithParam<Language> {};

TEST_P(VornakDesktop, LoginDropDownsAndExitAsAPersonWorksThem) {
    if (!testkit::HaveProgram("xdotool") || !testkit::HaveProgram("Xvfb"))
        GTEST_SKIP() << "xdotool or Xvfb is not installed (scripts/install-deps.sh installs both)";
    const Language lang = GetParam();
    InstalledVornak in;
    in.Set("MAIN", "Lang", lang.code);
    // Three stations, this one the capture station: the radiographer is offered first.
    in.Set("MAIN", "ConsoleNum", "3");
    in.Set("MAIN", "ConsoleCur", "1");
    in.Set("Security", "PhysicianPassword", "4321");
    in.Set("Security", "AssistantPassword", "7");
    in.Set("TEST", "ViewerLoadingCDTest", "1");
    // Two user applications, each a script that notes its start and arguments.
    const fs::path started = in.dir.path() / "started.txt";
    for (const char* name : {"first", "second"}) {
        const fs::path script = in.dir.path() / (std::string(name) + ".sh");
        std::ofstream(script) << "#!/bin/sh\necho \"" << name << " $#\" >> '" << started.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    in.Set("Applications", "AppNum", "2");
    in.Set("Applications", "AppName0", "First");
    in.Set("Applications", "AppPath0", (in.dir.path() / "first.sh").c_str());
    in.Set("Applications", "AppName1", "Second");
    in.Set("Applications", "AppPath1", (in.dir.path() / "second.sh").c_str());
    // Keys the login's settings step writes back; they are not there before it.
    for (const char* key : {"ViewerZoomDefault", "ViewerWidthDefault"}) {
        std::string ini = Text(in.Ini());
        const std::string line = std::string(key) + "=";
        for (std::size_t at; (at = ini.find(line)) != std::string::npos;)
            ini.erase(at, ini.find('\n', at) + 1 - at);
        std::ofstream(in.Ini(), std::ios::binary | std::ios::trunc) << ini;
    }
    const ToolbarPoints points = PointsOf(lang.code, in.dir.path());

    OwnDisplay x;
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    QProcess vornak;
    vornak.setProcessEnvironment(x.env());
    vornak.setWorkingDirectory(QString::fromStdString(in.App().string()));
    vornak.setProcessChannelMode(QProcess::ForwardedChannels);
    struct StopAtEnd {
        QProcess& p;
        ~StopAtEnd() { Stop(p); }
    } stopVornak{vornak};
    vornak.start(QString::fromStdString((in.App() / "Vornak").string()), {});
    ASSERT_TRUE(vornak.waitForStarted(kWaitMs));

    const QString login = x.WaitForTitle(
        QString::fromStdString(LangText(in, std::string("Form_UserArhView.") + lang.code, "Form", "Title")));
    ASSERT_FALSE(login.isEmpty()) << "no login window";
    EXPECT_EQ(in.Get("View", "ViewerZoomDefault"), "<missing>");
    const std::string timeLog = Text(in.App() / "time.ini");
    EXPECT_NE(timeLog.find("Begin application load="), std::string::npos) << timeLog;
    EXPECT_NE(timeLog.find("End application load="), std::string::npos) << timeLog;

    // The role list drops down; the second entry is the radiographer and physician.
    x.Click(login, {292, 150});
    const QString roles = x.WaitForNew({login});
    ASSERT_FALSE(roles.isEmpty()) << "the role list did not drop down";
    x.Keys({"Down", "Return"});
    ASSERT_TRUE(x.WaitForGone(roles));

    // That role wants the physician's password: the radiographer's is refused.
    x.Click(login, {292, 189});
    x.Focus(login);
    x.Type("7");
    x.Keys({"Return"});
    const QString refusal = x.WaitForNew({login});
    ASSERT_FALSE(refusal.isEmpty()) << "no message for the wrong password";
    // A refused try changes no password; the plain one it was checked against is now a hash.
    EXPECT_EQ(in.Get("Security", "AssistantPassword"), "7");
    EXPECT_EQ(in.Get("Security", "PhysicianPassword").find("4321"), std::string::npos);
    x.Focus(refusal);
    x.Keys({"Return"});
    ASSERT_TRUE(x.WaitForGone(refusal));

    // The box was emptied: the physician's password alone lets the person in.
    x.Click(login, {292, 189});
    x.Focus(login);
    x.Type("4321");
    x.Keys({"Return"});
    const QString main = x.WaitForTitle(QString::fromUtf8(lang.mainTitle));
    ASSERT_FALSE(main.isEmpty()) << "no main window after the login";
    EXPECT_TRUE(x.WaitForGone(login));
    EXPECT_EQ(in.Get("Security", "AssistantPassword"), "7");
    EXPECT_EQ(in.Get("View", "ViewerZoomDefault"), "1");
    EXPECT_EQ(in.Get("View", "ViewerWidthDefault"), "520");

    // The second application of the drop-down starts AppPath1, with no arguments.
    const std::set<QString> before = x.Visible();
    x.Click(main, points.applicationsArrow);
    const QString apps = x.WaitForNew(before);
    ASSERT_FALSE(apps.isEmpty()) << "the Applications list did not drop down";
    x.Keys({"Down", "Down", "Return"});
    for (QDeadlineTimer t(kWaitMs); Text(started).empty() && !t.hasExpired();) QThread::msleep(100);
    EXPECT_EQ(Text(started), "second 0\n");

    // Exit ends the program at once and well.
    x.Click(main, points.exit);
    ASSERT_TRUE(vornak.waitForFinished(kWaitMs)) << "Exit did not end the program";
    EXPECT_EQ(vornak.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vornak.exitCode(), 0);
    EXPECT_EQ(Text(started), "second 0\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, VornakDesktop,
                         ::testing::Values(Language{"Eng", "Data analysis"},
                                           Language{"Rus", "Просмотр данных Tarvix"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace archiveviewer::testing
