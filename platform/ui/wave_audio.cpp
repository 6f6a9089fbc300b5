#include "platform/ui/wave_audio.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cmath>

#include "platform/sys/files.h"
#include "platform/sys/on_demand_module.h"
#include "platform/sys/paths.h"
#include "platform/ui/audio_devices.h"
#include "platform/ui/wave_file.h"

namespace platform::ui {

namespace {

// The audio module's devices, opened at the first call; null when it cannot be loaded.
const AudioDevices* Devices() {
    static const AudioDevices* const devices =
        platform::OpenModuleTable<AudioDevices>(kAudioModuleFile, kAudioModuleSymbol);
    return devices;
}

}  // namespace

bool AudioInputPresent() {
    const AudioDevices* devices = Devices();
    return devices && devices->inputPresent();
}

WaveRecorder::WaveRecorder() = default;
WaveRecorder::~WaveRecorder() = default;

bool WaveRecorder::Record() {
    const AudioDevices* devices = Devices();
    std::unique_ptr<AudioCapture> capture = devices ? devices->startCapture() : nullptr;
    if (!capture) return false;
    recorded_.clear();
    recordedSeconds_ = 0;
    if (!capture->Running()) {
        capture_.reset();
        return false;
    }
    capture_ = std::move(capture);
    return true;
}

double WaveRecorder::Seconds() const { return capture_ ? capture_->Seconds() : recordedSeconds_; }

bool WaveRecorder::Save() {
    if (capture_) {
        recordedSeconds_ = capture_->Seconds();
        recorded_ = capture_->Stop();
        capture_.reset();
    }
    if (path_.empty()) return false;
    return platform::WriteFileAtomic(path_, PcmWave(recorded_));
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
    if (const AudioDevices* devices = Devices())
        devices->play(clip->pcm, clip->rate, clip->channels, clip->bitsPerSample, ms);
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
