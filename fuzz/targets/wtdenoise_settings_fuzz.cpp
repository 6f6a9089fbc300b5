// The denoiser's settings file as the workstation leaves it beside the program. Whatever it
// says, a job that is accepted names files inside the program folder only, and its values
// run the processing on a small plane without fault.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/targets/fuzz_station.h"
#include "tools/wtdenoise/denoise.h"
#include "tools/wtdenoise/denoise_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const fuzz::fs::path ini = st.App() / "WtDenoise.ini";
    fuzz::FuzzStation::Write(ini, fuzz::AsText(data, size));
    std::string reason;
    const auto job = wtdenoise::ReadDenoiseJob(ini, st.App(), reason);
    if (!job) return 0;
    const std::string app = fuzz::fs::weakly_canonical(st.App()).string() + "/";
    const auto source = fuzz::fs::weakly_canonical(job->source),
               result = fuzz::fs::weakly_canonical(job->result);
    if (source == result || source.string().rfind(app, 0) != 0 || result.string().rfind(app, 0) != 0)
        std::abort();
    std::vector<std::uint16_t> plane(48 * 40);
    for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = std::uint16_t(i * 2654435761u >> 16);
    wtdenoise::Denoise(plane, 48, 40, job->params);
    return 0;
}
