// WtDenoise: the wavelet denoiser the workstation starts for organ programs that ask for
// noise suppression (denoise_job.h has its settings, denoise.h its processing). It lies in
// the program folder and takes its settings file from beside itself, by its own name.
#include <filesystem>
#include <system_error>

#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "tools/wtdenoise/denoise_job.h"

int main(int, char** argv) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv[0];
    platform::SystemClock clock;
    return wtdenoise::RunDenoiser(platform::ExecutableFolder(), self.stem().string(), clock);
}
