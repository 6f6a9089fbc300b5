// The audio module is found beside the program, as the install lays it out, and a program
// whose module is missing or broken acts as a machine without audio devices, says why on
// stderr, and does not crash. A probe program is copied into a folder of its own with or
// without a module beside it; with the sound tools, a sound server with an input runs, so
// "no device" can only come from the module.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>

#include "platform/ui/wave_file.h"
#include "testkit/sound_server.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ModuleCase {
    const char* name;
    // What lies beside the program as its module: nothing, other bytes, the real module.
    enum { Absent, NotALibrary, Real } beside;
    bool devices;
    const char* reason;  // a part of the stderr line on the module, "" when none is due
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

class WaveAudioModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(WaveAudioModule, DecidesWhatTheProgramHears) {
    const ModuleCase& c = GetParam();
    const bool sound = testkit::HaveSoundTools();
    if (c.beside == ModuleCase::Real && !sound)
        GTEST_SKIP() << "pulseaudio, pactl, paplay and sox are needed (scripts/install-deps.sh)";
    testkit::SoundServer pa;
    if (sound) {
        ASSERT_TRUE(pa.Start());
    }
    testkit::TempDir dir;
    const fs::path program = dir.path() / "probe";
    fs::copy_file(XR_WAVE_AUDIO_PROBE, program);
    const fs::path module = dir.path() / "xr_wave_audio.so";
    if (c.beside == ModuleCase::NotALibrary) std::ofstream(module) << std::string(4096, 'x');
    if (c.beside == ModuleCase::Real) fs::copy_file(XR_WAVE_AUDIO_MODULE, module);
    const fs::path clip = dir.path() / "clip.wav";
    std::ofstream(clip, std::ios::binary) << platform::ui::PcmWave(std::vector<std::int16_t>(4000, 3000));

    QProcessEnvironment env = sound ? pa.env : QProcessEnvironment::systemEnvironment();
    QByteArray out;
    ASSERT_EQ(testkit::RunWithEnv(QString::fromStdString(program.string()),
                                  {QString::fromStdString(clip.string())}, env, &out),
              0)
        << out.toStdString();
    const std::string said = out.toStdString();
    const bool hears = c.devices && sound;
    EXPECT_NE(said.find(std::string("input ") + (hears ? "1" : "0")), std::string::npos) << said;
    EXPECT_NE(said.find(std::string("record ") + (hears ? "1" : "0")), std::string::npos) << said;
    const auto played = said.find("played 1 ");
    ASSERT_NE(played, std::string::npos) << said;
    EXPECT_GE(std::stol(said.substr(played + 9)), 500) << "half a second of sound, heard or not";
    if (*c.reason) {
        const auto line = said.find("module xr_wave_audio.so not loaded: ");
        ASSERT_NE(line, std::string::npos) << said;
        EXPECT_NE(said.substr(line, said.find('\n', line) - line).find(c.reason), std::string::npos) << said;
    } else {
        EXPECT_EQ(said.find("module"), std::string::npos) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beside, WaveAudioModule,
    ::testing::Values(ModuleCase{"Absent", ModuleCase::Absent, false, "cannot open shared object file"},
                      ModuleCase{"NotALibrary", ModuleCase::NotALibrary, false, "invalid ELF header"},
                      ModuleCase{"Real", ModuleCase::Real, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
