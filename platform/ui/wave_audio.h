#pragma once
// Recording into and playing from the wave files of voice notes and console messages, on
// the system's default audio devices (PulseAudio on Linux). A recording is kept as 8000 Hz
// mono 16-bit PCM whatever the device delivers. The devices are reached through the audio
// module (audio_devices.h), opened on first use; a program whose module cannot be loaded
// acts as a machine without audio devices.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class AudioCapture;

// Whether the system has an audio input to record from.
bool AudioInputPresent();

class WaveRecorder : public QObject {
  public:
    WaveRecorder();
    ~WaveRecorder() override;
    // The recording file; its old content is replaced at Save.
    void Open(const std::string& path) { path_ = path; }
    // False without an audio input.
    bool Record();
    // Stops and writes the file (through a checked temporary file); false when nothing
    // could be written.
    bool Save();
    bool Recording() const { return capture_ != nullptr; }
    // Seconds recorded so far, as the device counts them (after Save, of the last recording).
    double Seconds() const;

  private:
    std::string path_;
    std::unique_ptr<AudioCapture> capture_;
    // The last recording once stopped; Save writes it again until the next Record.
    std::vector<std::int16_t> recorded_;
    double recordedSeconds_ = 0;
};

// Plays the file and returns once it has been played (the length of the clip also when no
// output device is present); false when the file is no wave file.
bool PlayWaveBlocking(const std::string& path);
// The same for the bytes of a wave file (a sound embedded in a report).
bool PlayWaveBytesBlocking(const std::string& bytes);

}  // namespace platform::ui
