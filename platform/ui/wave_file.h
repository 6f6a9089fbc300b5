#pragma once
// RIFF WAVE files of the voice notes and console messages: PCM, mono, 16 bit, 8000
// samples a second, with a fact chunk, as the 58-byte empty template lays them out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

inline constexpr int kWaveRate = 8000;
inline constexpr std::size_t kWaveHeaderSize = 58;

// The empty template (data size 0).
std::string EmptyWaveTemplate();
// The template's layout around these samples.
std::string PcmWave(const std::vector<std::int16_t>& samples);

struct WaveClip {
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    std::string pcm;  // the data chunk's bytes
    double Seconds() const;
};

// Any PCM RIFF WAVE file (chunks in any order, odd chunks padded); nothing for a file that
// is not one or whose data chunk reaches beyond its end.
std::optional<WaveClip> ParseWave(std::string_view bytes);

}  // namespace platform::ui
