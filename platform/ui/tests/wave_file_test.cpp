// The wave files of voice notes: the empty template byte for byte, recordings in its
// layout, and the reader's refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/wave_file.h"

namespace {

using platform::ui::ParseWave;

TEST(WaveFile, EmptyTemplateIsThe58BytesOfAPcmMonoFile) {
    const unsigned char expected[58] = {
        'R', 'I', 'F', 'F', 50, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18, 0, 0, 0,
        1,   0,   1,   0,   0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0, 0, 0,
        'f', 'a', 'c', 't', 4, 0, 0, 0, 0, 0, 0, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
    // The length is given because the bytes hold zeros, at which a string built from the pointer
    // alone would end.
    EXPECT_EQ(platform::ui::EmptyWaveTemplate(), std::string(reinterpret_cast<const char*>(expected), 58));
}

// One second of a 440 Hz tone goes out through PcmWave and back through ParseWave. The samples
// must come back byte for byte as everything after the 58-byte header.
TEST(WaveFile, RecordingKeepsTheTemplateLayoutAndReadsBack) {
    std::vector<std::int16_t> tone(8000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::int16_t(10000 * std::sin(2 * M_PI * 440 * i / 8000.0));
    const std::string wave = platform::ui::PcmWave(tone);
    // 8000 samples of two bytes make 16000 bytes of data. The RIFF size leaves out its own first 8
    // bytes: 16058 - 8 = 16050. That and the sample count fit in 16 bits, so the two low bytes of
    // each field are enough to check.
    ASSERT_EQ(wave.size(), 58u + 16000u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(static_cast<unsigned char>(wave[4]) | static_cast<unsigned char>(wave[5]) << 8, 16050);
    EXPECT_EQ(wave.substr(38, 4), "fact");
    EXPECT_EQ(static_cast<unsigned char>(wave[46]) | static_cast<unsigned char>(wave[47]) << 8, 8000);
    const auto clip = ParseWave(wave);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->rate, 8000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(clip->Seconds(), 1.0);
    EXPECT_EQ(clip->pcm, wave.substr(58));
}

TEST(WaveFile, ReaderRefusesWhatIsNoWholeWaveFile) {
    const std::string good = platform::ui::PcmWave(std::vector<std::int16_t>(100, 7));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Byte 20 starts the format tag, which is 1 for PCM; any other value must be refused though
    // the rest is intact.
    std::string notPcm = good;
    notPcm[20] = 3;
    const Case cases[] = {
        {"empty", ""},
        {"no RIFF", "RIFX" + good.substr(4)},
        {"data beyond the end", good.substr(0, good.size() - 1)},
        {"no format chunk", std::string("RIFF\x04\x00\x00\x00WAVE", 12)},
        {"not PCM", notPcm},
    };
    // Each case spoils one thing in a wave that parses, as the last check shows, so a refusal
    // comes from that change alone. Cutting one byte leaves 199 of the 200 data bytes announced.
    for (const Case& c : cases) EXPECT_FALSE(ParseWave(c.bytes)) << c.name;
    EXPECT_TRUE(ParseWave(good));
}

}  // namespace
