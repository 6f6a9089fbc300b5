// The audio module is found beside the program, as the install lays it out, and a program
// whose module is missing or broken acts as a machine without audio devices, says why on
// stderr, and does not crash. With the sound tools a sound server with an input runs, so
// "no device" can only come from the module.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/wave_file.h"
#include "testkit/module_probe.h"
#include "testkit/sound_server.h"

namespace {

// The outcome: whether the program hears the sound server's devices.
using ModuleCase = testkit::BesideCase<bool>;

class WaveAudioModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(WaveAudioModule, DecidesWhatTheProgramHears) {
    const ModuleCase& c = GetParam();
    const bool sound = testkit::HaveSoundTools();
    if (c.outcome && !sound)
        GTEST_SKIP() << "pulseaudio, pactl, paplay and sox are needed (scripts/install-deps.sh)";
    testkit::SoundServer pa;
    if (sound) {
        ASSERT_TRUE(pa.Start());
    }
    const std::string clip = (pa.dir.path() / "clip.wav").string();
    std::ofstream(clip, std::ios::binary) << platform::ui::PcmWave(std::vector<std::int16_t>(4000, 3000));

    const testkit::ToolRun run =
        testkit::RunBesideModule(XR_MODULE_PROBE, XR_PROBED_MODULE, c.beside, {clip});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& said = run.output;
    const bool hears = c.outcome && sound;
    EXPECT_NE(said.find(std::string("input ") + (hears ? "1" : "0")), std::string::npos) << said;
    EXPECT_NE(said.find(std::string("record ") + (hears ? "1" : "0")), std::string::npos) << said;
    const auto played = said.find("played 1 ");
    ASSERT_NE(played, std::string::npos) << said;
    EXPECT_GE(std::stol(said.substr(played + 9)), 500) << "half a second of sound, heard or not";
    EXPECT_TRUE(testkit::ModuleFailureSaid(said, "xr_wave_audio.so", c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Beside, WaveAudioModule,
    ::testing::Values(ModuleCase{"Absent", testkit::Beside::Nothing, false, "cannot open shared object file"},
                      ModuleCase{"NotALibrary", testkit::Beside::NotALibrary, false, "invalid ELF header"},
                      ModuleCase{"Real", testkit::Beside::TheModule, true, ""}),
    testkit::kBesideCaseName);

}  // namespace
