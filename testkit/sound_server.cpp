/*
 * Runs a private PulseAudio server whose files and socket lie in the object's own folder, and
 * drives it with command-line tools that share one environment. What is played into its null sink
 * comes back as a microphone, so a recorder can be tested without sound hardware. Start must
 * succeed before Play is of use, whereas Tone needs only sox and the folder.
 */
#include "testkit/sound_server.h"

#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <fstream>

namespace testkit {

namespace {

QProcessEnvironment ServerEnv(const std::filesystem::path& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString d = QString::fromStdString(dir.string());
    env.insert("HOME", d);
    env.insert("PULSE_RUNTIME_PATH", d);
    env.insert("XDG_RUNTIME_DIR", d);
    // This must name the same socket as the configuration written in Start, or the clients will
    // not find the server.
    env.insert("PULSE_SERVER", "unix:" + d + "/native");
    return env;
}

}  // namespace

bool HaveProgram(const char* program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

bool HaveSoundTools() {
    return HaveProgram("pulseaudio") && HaveProgram("pactl") && HaveProgram("paplay") && HaveProgram("sox");
}

int RunWithEnv(const QString& program, const QStringList& args, const QProcessEnvironment& env, QByteArray* out) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // False for a program that could not start as well as for one that ran over 20 seconds; both
    // give -1 and leave `out` untouched. The second wait lets the killed process end before its
    // object is destroyed.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out) *out = p.readAll();
    return p.exitCode();
}

// `dir` has to be constructed before `env`, which is built from its path.
SoundServer::SoundServer() : env(ServerEnv(dir.path())) {}

bool SoundServer::Start() {
    // The null sink discards what it is given, but its monitor carries the same sound, and the
    // remapped source offers that monitor as "mic". The temporary stream closes with this
    // statement, so the server finds a complete file.
    std::ofstream(dir.path() / "server.pa")
        << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << (dir.path() / "native").string()
        << "\nload-module module-null-sink sink_name=tone\n"
           "load-module module-remap-source master=tone.monitor source_name=mic\n"
           "set-default-sink tone\nset-default-source mic\n";
    server.setProcessEnvironment(env);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start("pulseaudio", {"-n", "-F", QString::fromStdString((dir.path() / "server.pa").string()),
                                "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr"});
    if (!server.waitForStarted(10000)) return false;
    // Ready once it answers; each try waits on the server's own output.
    for (int i = 0; i < 100; ++i) {
        if (RunWithEnv("pactl", {"info"}, env) == 0) break;
        server.waitForReadyRead(100);
    }
    // The loop also ends when its 100 tries are used up, so the answer is asked for once more.
    if (RunWithEnv("pactl", {"info"}, env) != 0) return false;
    // `env` reaches child processes only; this points sound clients inside the test process at the
    // same server, and only once it answers.
    setenv("PULSE_SERVER", env.value("PULSE_SERVER").toUtf8().constData(), 1);
    return true;
}

SoundServer::~SoundServer() {
    server.terminate();
    // Five seconds to leave in good order, then it is killed and waited for.
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished();
    }
}

std::string SoundServer::Tone(double seconds, int hertz) {
    // The pitch alone names the file, so a second tone of 440 Hz overwrites tone440.wav even when
    // its length differs.
    const std::string file = (dir.path() / ("tone" + std::to_string(hertz) + ".wav")).string();
    const int rc = RunWithEnv("sox", {"-n", "-r", "44100", "-c", "1", QString::fromStdString(file), "synth",
                                      QString::number(seconds), "sine", QString::number(hertz), "vol", "0.5"},
                              env);
    return rc == 0 ? file : std::string();
}

bool SoundServer::Play(const std::string& file) {
    // The event loop runs meanwhile: a recorder of this process takes the sound as it comes.
    QProcess player;
    player.setProcessEnvironment(env);
    QEventLoop loop;
    // Connected before the start, so that even a very short playback ends the loop.
    QObject::connect(&player, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    player.start("paplay", {"--device=tone", QString::fromStdString(file)});
    loop.exec();
    // When the 20-second timer ended the loop, the player is still running and the result is
    // false.
    return player.state() == QProcess::NotRunning && player.exitStatus() == QProcess::NormalExit &&
           player.exitCode() == 0;
}

}  // namespace testkit
