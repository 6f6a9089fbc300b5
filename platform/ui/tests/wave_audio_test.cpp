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
#include "testkit/sound_server.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test has its own application, as the other tests of this program do.
struct WithApp {
    int argc = 0;
    QApplication app{argc, nullptr};
};

#define NEED_SOUND_TOOLS()                                                                   \
    if (!testkit::HaveSoundTools())                                                          \
    GTEST_SKIP() << "pulseaudio, pactl, paplay and sox are needed (scripts/install-deps.sh)"

TEST(WaveAudio, RecordsAToneAs8000HzMonoPcm) {
    NEED_SOUND_TOOLS();
    WithApp app;
    testkit::SoundServer pa;
    ASSERT_TRUE(pa.Start());
    ASSERT_TRUE(platform::ui::AudioInputPresent());
    const std::string tone = pa.Tone(1.5, 440);
    ASSERT_FALSE(tone.empty());
    const fs::path recorded = pa.dir.path() / "exam.wav";
    platform::ui::WaveRecorder recorder;
    recorder.Open(recorded.string());
    ASSERT_TRUE(recorder.Record());
    ASSERT_TRUE(pa.Play(tone));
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
    testkit::SoundServer pa;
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
