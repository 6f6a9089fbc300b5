#include "workstation/links/result_preview.h"

#include <algorithm>
#include <atomic>
#include <thread>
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
constexpr int kGivenUp = -1;

// The image passes through the processor's cache a band at a time, read and reduced there
// on a helper thread, never held whole, while this thread compresses the picture's rows as
// they come: the picture is encoded in the time the reading takes anyway.
std::int32_t ReadAndSaveTogether(const std::filesystem::path& image, const platform::ixo::WindowLut& lut,
                                 std::vector<std::uint8_t>& picture, const std::string& path) {
    std::atomic<int> topRows = 0;  // of the picture, in place; kGivenUp when the read failed
    std::jthread reader([&] {
        platform::ixo::Error err;
        const auto reduce = [&](int firstRow, const std::uint16_t* rows) {
            platform::ixo::RenderViewBand(rows, firstRow, kBandRows, kReduction, lut, picture.data());
            topRows.store((firstRow + kBandRows) / kReduction, std::memory_order_release);
            topRows.notify_all();
        };
        if (!platform::ixo::ReadIxoBands(image, kBandRows, reduce, err)) {
            topRows.store(kGivenUp, std::memory_order_release);
            topRows.notify_all();
        }
    });
    const auto made = [&](int rows) {
        int now = topRows.load(std::memory_order_acquire);
        while (now != kGivenUp && now < rows) {
            topRows.wait(now, std::memory_order_acquire);
            now = topRows.load(std::memory_order_acquire);
        }
        return now != kGivenUp;
    };
    return platform::SaveGreyImageAsMade(path, kSide, kSide, picture, made) == 1 ? 1 : -1;
}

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
    if (w.high > w.low) {
        if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
        return ReadAndSaveTogether(image, lut, picture, path);
    }
    // The image's own window needs all of its pixels before the first is rendered.
    thread_local platform::ixo::IxoImage whole;
    platform::ixo::Error err;
    if (!platform::ixo::ReadIxoFile(image, true, whole, err)) return -1;
    const auto [lo, hi] = std::minmax_element(whole.pixels.begin(), whole.pixels.end());
    w.low = *lo;
    w.high = std::max<std::int32_t>(*hi, *lo + 1);
    if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
    platform::ixo::RenderView(whole.pixels.data(), kReduction, lut, picture.data());
    return platform::SaveImage(path, kSide, kSide, picture, 0) == 1 ? 1 : -1;
}

}  // namespace links
