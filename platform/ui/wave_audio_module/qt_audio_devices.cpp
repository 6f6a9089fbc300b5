// The audio module: recording and playing on the system's default devices (PulseAudio on
// Linux) through Qt Multimedia. Only its entry is exported.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/audio_devices.h"
#include "platform/ui/wave_file.h"

namespace platform::ui {

namespace {

// One sample of the device's format as a value in −1 … 1.
double SampleAt(const char* p, int format) {
    // Integers are divided by the size of their negative end, so Int16 -32768 gives -1 and 32767
    // just under 1. UInt8 has its silence at 128. memcpy is used because p points into a byte
    // array and need not be aligned. An unknown format reads as silence.
    switch (format) {
        case QAudioFormat::UInt8: return (static_cast<unsigned char>(*p) - 128) / 128.0;
        case QAudioFormat::Int16: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return v / 32768.0;
        }
        case QAudioFormat::Int32: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return v / 2147483648.0;
        }
        case QAudioFormat::Float: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: return 0;
    }
}

// Whatever the device delivers, kept as it comes and made mono at kWaveRate at the end.
class QtCapture final : public AudioCapture {
  public:
    // Recording starts here. start() returns a device owned by source_, or null on failure, which
    // Running reports.
    QtCapture(const QAudioDevice& device, const QAudioFormat& format)
        : source_(device, format),
          rate_(format.sampleRate()),
          channels_(format.channelCount()),
          bytesPerSample_(format.bytesPerSample()),
          sampleFormat_(format.sampleFormat()) {
        input_ = source_.start();
        if (input_) QObject::connect(input_, &QIODevice::readyRead, input_, [this] { Take(); });
    }
    ~QtCapture() override { source_.stop(); }

    bool Running() const override { return input_ != nullptr; }

    // Counts whole frames already moved into raw_: 16000 bytes of mono 16-bit at 8000 Hz are 1.0
    // second.
    double Seconds() const override {
        const int frame = channels_ * bytesPerSample_;
        return frame > 0 && rate_ > 0 ? double(raw_.size() / frame) / rate_ : 0;
    }

    std::vector<std::int16_t> Stop() override {
        // Fetches what arrived since the last readyRead; this must come before stop(), after which
        // input_ is no longer to be read.
        Take();
        source_.stop();
        input_ = nullptr;
        // Mono at the device's rate, then at 8000 Hz by linear interpolation.
        const int frame = channels_ * bytesPerSample_;
        std::vector<double> mono;
        if (frame > 0) {
            mono.reserve(std::size_t(raw_.size() / frame));
            // A trailing partial frame is dropped. Channels are averaged, not summed, to stay
            // within the range of one.
            for (qsizetype at = 0; at + frame <= raw_.size(); at += frame) {
                double sum = 0;
                for (int c = 0; c < channels_; ++c)
                    sum += SampleAt(raw_.constData() + at + c * bytesPerSample_, sampleFormat_);
                mono.push_back(sum / channels_);
            }
        }
        std::vector<std::int16_t> samples;
        if (!mono.empty() && rate_ > 0) {
            const double step = double(rate_) / kWaveRate;
            // The last position, (count - 1) * step, never passes the last mono frame. At 48000 Hz
            // the step is 6, and 48000 frames give floor(47999 / 6) + 1 = 8000 samples.
            const auto count = std::size_t(std::floor((mono.size() - 1) / step)) + 1;
            samples.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                const double x = i * step;
                const auto k = std::size_t(x);
                const double f = x - double(k);
                // At 44100 Hz the step is 5.5125, so sample 1 mixes 0.4875 of frame 5 with 0.5125
                // of frame 6. The last frame has no successor and is taken as it is.
                const double v = k + 1 < mono.size() ? mono[k] * (1 - f) + mono[k + 1] * f : mono[k];
                // Float devices can deliver values beyond 1, which would wrap in 16 bits without
                // the clamp.
                samples.push_back(std::int16_t(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)));
            }
        }
        return samples;
    }

  private:
    void Take() {
        if (input_) raw_.append(input_->readAll());
    }

    QAudioSource source_;
    QIODevice* input_ = nullptr;
    QByteArray raw_;
    int rate_, channels_, bytesPerSample_, sampleFormat_;
};

bool InputPresent() { return !QMediaDevices::audioInputs().isEmpty(); }

// Asks for the final format first, and otherwise takes the device's own and leaves the conversion
// to Stop. Null means no input device; a capture that failed to start is still returned, with
// Running false.
std::unique_ptr<AudioCapture> StartCapture() {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return nullptr;
    QAudioFormat format;
    format.setSampleRate(kWaveRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    return std::make_unique<QtCapture>(device, format);
}

void Play(const std::string& pcm, int rate, int channels, int bitsPerSample, long long ms) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(bitsPerSample == 8    ? QAudioFormat::UInt8
                           : bitsPerSample == 32 ? QAudioFormat::Int32
                                                 : QAudioFormat::Int16);
    // Returns at once without playing; PlayWaveBytesBlocking then waits out the clip's length.
    if (device.isNull() || !device.isFormatSupported(format)) return;
    QByteArray bytes = QByteArray::fromStdString(pcm);
    // The buffer reads from bytes without copying, and the sink from the buffer, so both are
    // declared before the sink and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    QEventLoop loop;
    // Idle means the sink has run out of data. Connected before start() so that no change of state
    // is missed.
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
        if (s == QAudio::IdleState || s == QAudio::StoppedState) loop.quit();
    });
    // A sink that never reports its end still ends with the clip and a margin.
    QTimer::singleShot(ms + 2000, &loop, &QEventLoop::quit);
    sink.start(&buffer);
    // If start() failed, the quit came before the loop ran and had no effect; entering it would
    // wait for the timer.
    if (sink.state() != QAudio::StoppedState) loop.exec(QEventLoop::ExcludeUserInputEvents);
    sink.stop();
}

// The order must match the fields of AudioDevices: inputPresent, startCapture, play.
const AudioDevices kQtAudioDevices{InputPresent, StartCapture, Play};

}  // namespace

}  // namespace platform::ui

// C linkage keeps the name unmangled, so the loader can find it by its plain string.
extern "C" __attribute__((visibility("default"))) const platform::ui::AudioDevices* xr_audio_devices() {
    return &platform::ui::kQtAudioDevices;
}
