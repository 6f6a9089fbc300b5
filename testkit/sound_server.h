#pragma once
// A PulseAudio server of the test's own: a null sink "tone" whose monitor is remapped as the
// default input "mic" (Qt lists no monitors), so that a tone played into the sink is what
// a recorder hears, and nothing reaches a loudspeaker. From Start() on, this process's Qt
// reaches that server.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "testkit/temp_dir.h"

namespace testkit {

// Whether the program is on the PATH.
bool HaveProgram(const char* program);
// pulseaudio, pactl, paplay and sox are all there.
bool HaveSoundTools();

// Runs a program to its end under `env`; its exit code, −1 when it did not end.
int RunWithEnv(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               QByteArray* out = nullptr);

struct SoundServer {
    SoundServer();
    ~SoundServer();
    bool Start();
    // A sine tone of `seconds` written with sox into the server's folder; its path.
    std::string Tone(double seconds, int hertz);
    // Plays a file into the sink; runs until the file has played.
    bool Play(const std::string& file);

    TempDir dir;
    QProcess server;
    QProcessEnvironment env;
};

}  // namespace testkit
