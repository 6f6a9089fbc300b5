// Recording and playback on a real sound server: a PulseAudio server of the test's own
// with a null sink whose monitor is remapped as the input (Qt lists no monitors), a tone
// played into the sink while the recorder listens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include "platform/ui/wave_audio.h"
#include "platform/ui/wave_file.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test has its own application, as the other tests of this program do.
struct WithApp {
    int argc = 0;
    QApplication app{argc, nullptr};
};

bool Have(const char* program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QProcessEnvironment ServerEnv(const fs::path& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString d = QString::fromStdString(dir.string());
    env.insert("HOME", d);
    env.insert("PULSE_RUNTIME_PATH", d);
    env.insert("XDG_RUNTIME_DIR", d);
    env.insert("PULSE_SERVER", "unix:" + d + "/native");
    return env;
}

// Runs a program to its end under the server's environment; its exit code, −1 when it did not end.
int RunTool(const QString& program, const QStringList& args, const QProcessEnvironment& env, QByteArray* out = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out) *out = p.readAll();
    return p.exitCode();
}

struct SoundServer {
    testkit::TempDir dir;
    QProcess server;
    QProcessEnvironment env = ServerEnv(dir.path());

    bool Start() {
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
            if (RunTool("pactl", {"info"}, env) == 0) break;
            server.waitForReadyRead(100);
        }
        if (RunTool("pactl", {"info"}, env) != 0) return false;
        // This process's Qt reaches the server from now on.
        setenv("PULSE_SERVER", env.value("PULSE_SERVER").toUtf8().constData(), 1);
        return true;
    }
    ~SoundServer() {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished();
        }
    }
};

#define NEED_SOUND_TOOLS()                                                                   \
    if (!Have("pulseaudio") || !Have("pactl") || !Have("paplay") || !Have("sox"))            \
    GTEST_SKIP() << "pulseaudio, pactl, paplay and sox are needed (scripts/install-deps.sh)"

TEST(WaveAudio, RecordsAToneAs8000HzMonoPcm) {
    NEED_SOUND_TOOLS();
    WithApp app;
    SoundServer pa;
    ASSERT_TRUE(pa.Start());
    ASSERT_TRUE(platform::ui::AudioInputPresent());
    const fs::path tone = pa.dir.path() / "tone.wav";
    ASSERT_EQ(RunTool("sox", {"-n", "-r", "44100", "-c", "1", QString::fromStdString(tone.string()), "synth", "1.5",
                          "sine", "440", "vol", "0.5"},
                  pa.env),
              0);
    const fs::path recorded = pa.dir.path() / "exam.wav";
    platform::ui::WaveRecorder recorder;
    recorder.Open(recorded.string());
    ASSERT_TRUE(recorder.Record());
    QProcess player;
    player.setProcessEnvironment(pa.env);
    QEventLoop loop;
    QObject::connect(&player, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    player.start("paplay", {"--device=tone", QString::fromStdString(tone.string())});
    loop.exec();
    ASSERT_EQ(player.exitStatus(), QProcess::NormalExit);
    ASSERT_TRUE(recorder.Save());

    // Read by hand, not by our own reader.
    std::ifstream f(recorded, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GT(b.size(), 58u + 8000u);
    auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(u16(20), 1u);
    EXPECT_EQ(u16(22), 1u);
    EXPECT_EQ(u32(24), 8000u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(b.substr(50, 4), "data");
    EXPECT_EQ(u32(54), b.size() - 58);
    // The tone's frequency from the rising zero crossings of its loud part.
    std::vector<int> s;
    for (std::size_t at = 58; at + 1 < b.size(); at += 2) s.push_back(std::int16_t(u16(at)));
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > 3000) first = std::min(first, i), last = i;
    ASSERT_LT(first, last) << "the recording holds the tone";
    int rising = 0;
    for (std::size_t i = first + 1; i <= last; ++i) rising += s[i - 1] < 0 && s[i] >= 0;
    const double seconds = double(last - first) / 8000.0;
    EXPECT_GT(seconds, 1.0);
    EXPECT_NEAR(rising / seconds, 440.0, 15.0);
}

TEST(WaveAudio, PlaybackReturnsOnceTheClipHasPlayed) {
    NEED_SOUND_TOOLS();
    WithApp app;
    SoundServer pa;
    ASSERT_TRUE(pa.Start());
    const fs::path clip = pa.dir.path() / "clip.wav";
    std::vector<std::int16_t> samples(4000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(i % 20 < 10 ? 6000 : -6000);
    std::ofstream(clip, std::ios::binary) << platform::ui::PcmWave(samples);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(platform::ui::PlayWaveBlocking(clip.string()));
    EXPECT_GE(clock.elapsed(), 500) << "half a second of sound";
    EXPECT_FALSE(platform::ui::PlayWaveBlocking((pa.dir.path() / "none.wav").string()));
}

}  // namespace
