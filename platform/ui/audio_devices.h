#pragma once
// What the audio module (wave_audio_module/) gives the wave recorder and player: the
// system's audio devices through Qt Multimedia. The module is opened on the first
// recording or playing, so Qt Multimedia and the sound server's libraries are not loaded
// with every program at its start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

// The module, and its entry: a function taking nothing that gives the table below.
inline constexpr const char* kAudioModuleFile = "xr_wave_audio.so";
inline constexpr const char* kAudioModuleSymbol = "xr_audio_devices";

// A recording from the default input.
class AudioCapture {
  public:
    virtual ~AudioCapture() = default;
    // False when the device refused to start.
    virtual bool Running() const = 0;
    // Seconds recorded so far, as the device counts them.
    virtual double Seconds() const = 0;
    // Stops, and gives what was recorded as mono samples at kWaveRate.
    virtual std::vector<std::int16_t> Stop() = 0;
};

struct AudioDevices {
    bool (*inputPresent)();
    // A recording from the default input; null without one.
    std::unique_ptr<AudioCapture> (*startCapture)();
    // Plays PCM on the default output, if there is one and it takes the format, until it
    // has played; `ms`, the clip's length, bounds the wait for a sink that never ends.
    void (*play)(const std::string& pcm, int rate, int channels, int bitsPerSample, long long ms);
};


}  // namespace platform::ui
