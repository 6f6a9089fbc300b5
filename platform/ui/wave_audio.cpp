#include "platform/ui/wave_audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/ui/wave_file.h"

namespace platform::ui {

namespace {

// One sample of the device's format as a value in −1 … 1.
double SampleAt(const char* p, int format) {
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

}  // namespace

bool AudioInputPresent() { return !QMediaDevices::audioInputs().isEmpty(); }

WaveRecorder::WaveRecorder() = default;
WaveRecorder::~WaveRecorder() {
    if (source_) source_->stop();
}

bool WaveRecorder::Record() {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kWaveRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    rate_ = format.sampleRate();
    channels_ = format.channelCount();
    bytesPerSample_ = format.bytesPerSample();
    sampleFormat_ = format.sampleFormat();
    raw_.clear();
    source_ = std::make_unique<QAudioSource>(device, format);
    input_ = source_->start();
    if (!input_) {
        source_.reset();
        return false;
    }
    connect(input_, &QIODevice::readyRead, this, [this] { Take(); });
    return true;
}

void WaveRecorder::Take() {
    if (input_) raw_.append(input_->readAll());
}

double WaveRecorder::Seconds() const {
    const int frame = channels_ * bytesPerSample_;
    return frame > 0 && rate_ > 0 ? double(raw_.size() / frame) / rate_ : 0;
}

bool WaveRecorder::Save() {
    if (source_) {
        Take();
        source_->stop();
        source_.reset();
        input_ = nullptr;
    }
    // Mono at the device's rate, then at 8000 Hz by linear interpolation.
    const int frame = channels_ * bytesPerSample_;
    std::vector<double> mono;
    if (frame > 0) {
        mono.reserve(std::size_t(raw_.size() / frame));
        for (qsizetype at = 0; at + frame <= raw_.size(); at += frame) {
            double sum = 0;
            for (int c = 0; c < channels_; ++c) sum += SampleAt(raw_.constData() + at + c * bytesPerSample_, sampleFormat_);
            mono.push_back(sum / channels_);
        }
    }
    std::vector<std::int16_t> samples;
    if (!mono.empty() && rate_ > 0) {
        const double step = double(rate_) / kWaveRate;
        const auto count = std::size_t(std::floor((mono.size() - 1) / step)) + 1;
        samples.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double x = i * step;
            const auto k = std::size_t(x);
            const double f = x - double(k);
            const double v = k + 1 < mono.size() ? mono[k] * (1 - f) + mono[k + 1] * f : mono[k];
            samples.push_back(std::int16_t(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)));
        }
    }
    if (path_.empty()) return false;
    return platform::WriteFileAtomic(path_, PcmWave(samples));
}

bool PlayWaveBlocking(const std::string& path) {
    QFile f(QString::fromStdString(platform::ResolvePath(path).string()));
    if (!f.open(QIODevice::ReadOnly)) return false;
    return PlayWaveBytesBlocking(f.readAll().toStdString());
}

bool PlayWaveBytesBlocking(const std::string& bytes) {
    const std::optional<WaveClip> clip = ParseWave(bytes);
    if (!clip) return false;
    const auto ms = qint64(std::ceil(clip->Seconds() * 1000));
    QElapsedTimer clock;
    clock.start();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(clip->rate);
    format.setChannelCount(clip->channels);
    format.setSampleFormat(clip->bitsPerSample == 8 ? QAudioFormat::UInt8
                           : clip->bitsPerSample == 32 ? QAudioFormat::Int32
                                                       : QAudioFormat::Int16);
    if (!device.isNull() && device.isFormatSupported(format)) {
        QByteArray bytes = QByteArray::fromStdString(clip->pcm);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QAudioSink sink(device, format);
        QEventLoop loop;
        QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
            if (s == QAudio::IdleState || s == QAudio::StoppedState) loop.quit();
        });
        // A sink that never reports its end still ends with the clip and a margin.
        QTimer::singleShot(ms + 2000, &loop, &QEventLoop::quit);
        sink.start(&buffer);
        if (sink.state() != QAudio::StoppedState) loop.exec(QEventLoop::ExcludeUserInputEvents);
        sink.stop();
    }
    // Without a device the caller still waits for the clip's length, as it would listening,
    // and its windows are drawn and its timers run meanwhile, as with a device.
    if (const qint64 left = ms - clock.elapsed(); left > 0) {
        QEventLoop wait;
        QTimer::singleShot(left, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

}  // namespace platform::ui
