// A voice note or console message from the shared folder: read without harm; what reads as
// our own format writes back to a file that reads to the same samples.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/ui/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::ui;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto clip = ParseWave(bytes);
    if (!clip) return 0;
    if (clip->pcm.size() > size) std::abort();
    (void)clip->Seconds();
    if (clip->channels == 1 && clip->bitsPerSample == 16 && clip->rate == kWaveRate) {
        std::vector<std::int16_t> samples(clip->pcm.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::int16_t(std::uint8_t(clip->pcm[2 * i]) | std::uint8_t(clip->pcm[2 * i + 1]) << 8);
        const auto back = ParseWave(PcmWave(samples));
        if (!back || back->pcm != clip->pcm.substr(0, samples.size() * 2)) std::abort();
    }
    return 0;
}
