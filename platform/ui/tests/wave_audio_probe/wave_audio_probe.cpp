// Reports on stdout whether an audio input is present, whether a recording starts, and how
// long the wave file given as the argument took to play, as `input 1`, `record 0`,
// `played 1 512`.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/ui/wave_audio.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    std::printf("input %d\n", int(platform::ui::AudioInputPresent()));
    platform::ui::WaveRecorder recorder;
    std::printf("record %d\n", int(recorder.Record()));
    QElapsedTimer clock;
    clock.start();
    const bool played = platform::ui::PlayWaveBlocking(argv[1]);
    std::printf("played %d %lld\n", int(played), static_cast<long long>(clock.elapsed()));
    return 0;
}
