#include "workstation/links/result_preview.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace links {

namespace {

constexpr std::int32_t kSide = 512;
constexpr int kReduction = 4;
constexpr std::size_t kPathBuffer = 256;

}  // namespace

std::int32_t CreatePreview(const std::string& imagePath, PreviewWindow w, const std::string& path) {
    if (path.size() >= kPathBuffer) return -1;
    // Read on its own, not through the image library's current image: the file, its
    // attributes and the image on screen stay as they are. It is held open for reading
    // throughout, so no other program writes it meanwhile.
    const int fd = platform::OpenFileFd(imagePath, platform::OpenMode::Read);
    if (fd < 0) return -1;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    platform::ixo::IxoImage image;
    platform::ixo::Error err;
    if (!platform::ixo::ReadIxoFile(platform::ResolvePath(imagePath), true, image, err)) return -1;
    if (w.high <= w.low) {
        // The image's own window.
        const auto [lo, hi] = std::minmax_element(image.pixels.begin(), image.pixels.end());
        w.low = *lo;
        w.high = std::max<std::int32_t>(*hi, *lo + 1);
    }
    platform::ixo::WindowLut lut;
    lut.Build(w.low, w.high);
    std::vector<std::uint8_t> picture(std::size_t(kSide) * kSide);
    platform::ixo::RenderView(image.pixels.data(), kReduction, lut, picture.data());
    return platform::SaveImage(path, kSide, kSide, picture, 0) == 1 ? 1 : -1;
}

}  // namespace links
