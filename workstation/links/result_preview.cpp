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
constexpr int kReduction = 4;
constexpr int kBandRows = 64;  // 256 KB of pixels: stays in the cache from the read to the reduction
constexpr std::size_t kPathBuffer = 256;

}  // namespace

std::int32_t CreatePreview(const std::string& imagePath, PreviewWindow w, const std::string& path) {
    // The image is not read while another program holds it for writing.
    if (path.size() >= kPathBuffer || core::FileExists(imagePath) != 1) return -1;
    // Read on its own, not through the image library's current image: the file, its
    // attributes and the image on screen stay as they are. The curve and the picture are
    // kept for the next preview: fresh ones cost more in page faults and clearing than the
    // rendering itself.
    const std::filesystem::path image = platform::ResolvePath(imagePath);
    thread_local platform::ixo::WindowLut lut;
    thread_local std::vector<std::uint8_t> picture(std::size_t(kSide) * kSide);
    platform::ixo::Error err;
    if (w.high > w.low) {
        // The image passes through the processor's cache a band at a time, read and reduced
        // there, never held whole.
        if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
        const auto reduce = [&](int firstRow, const std::uint16_t* rows) {
            platform::ixo::RenderViewBand(rows, firstRow, kBandRows, kReduction, lut, picture.data());
        };
        if (!platform::ixo::ReadIxoBands(image, kBandRows, reduce, err)) return -1;
    } else {
        // The image's own window needs all of its pixels before the first is rendered.
        thread_local platform::ixo::IxoImage whole;
        if (!platform::ixo::ReadIxoFile(image, true, whole, err)) return -1;
        const auto [lo, hi] = std::minmax_element(whole.pixels.begin(), whole.pixels.end());
        w.low = *lo;
        w.high = std::max<std::int32_t>(*hi, *lo + 1);
        if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
        platform::ixo::RenderView(whole.pixels.data(), kReduction, lut, picture.data());
    }
    return platform::SaveImage(path, kSide, kSide, picture, 0) == 1 ? 1 : -1;
}

}  // namespace links
