#include "workstation/links/result_preview.h"

#include <algorithm>
#include <vector>

#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/sys/paths.h"

namespace links {

namespace {

constexpr std::int32_t kSide = 512;
constexpr std::size_t kPathBuffer = 256;

}  // namespace

std::int32_t CreatePreview(const std::string& imagePath, PreviewWindow w, const std::string& path) {
    if (core::FileExists(imagePath) != 1) return -1;
    // Read on its own, not through the image library's current image: the file, its
    // attributes and the image on screen stay as they are. The 8 MB pixel buffer, the
    // curve and the picture are kept for the next preview: fresh ones cost more in page
    // faults and clearing than the rendering itself.
    thread_local platform::ixo::IxoImage image;
    platform::ixo::Error err;
    if (!platform::ixo::ReadIxoFile(platform::ResolvePath(imagePath), true, image, err)) return -1;
    if (w.high <= w.low) {
        const auto [lo, hi] = std::minmax_element(image.pixels.begin(), image.pixels.end());
        w.low = *lo;
        w.high = std::max<std::int32_t>(*hi, *lo + 1);
    }
    thread_local platform::ixo::WindowLut lut;
    if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
    thread_local std::vector<std::uint8_t> picture(std::size_t(kSide) * kSide);
    platform::ixo::RenderView(image.pixels.data(), 4, lut, picture.data());
    if (path.size() >= kPathBuffer) return -1;
    return platform::SaveImage(path, kSide, kSide, picture, 0) == 1 ? 1 : -1;
}

}  // namespace links
