/*
 * Changes the stored pixel values of an examination's image and moves its display window by the
 * same rule, so that the picture keeps its look. Both entry points work in the same order: rewrite
 * the pixels, compute the new window on a copy, store it in the file, and only then hand it to the
 * caller. When the pixels cannot be rewritten they return false and the caller's window stays as
 * it was.
 */
#include "workstation/acquisition/image_value_rewrite.h"

#include <cmath>
#include <functional>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/exposure/organ_image_params.h"

namespace acquisition {

namespace {

namespace ixo = platform::ixo;

std::int32_t RoundEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Reads the stored pixels, changes them and writes the file back through a checked
// temporary file. The header is kept byte for byte except its length field, which is made
// to tell the truth (old files may say 512 for a 1024-byte header).
bool RewritePixels(const std::string& path, const std::function<std::uint16_t(std::uint16_t)>& change) {
    const auto file = platform::ResolvePath(path);
    ixo::IxoImage image;
    ixo::Error err;
    if (!ixo::ReadIxoFile(file, true, image, err)) return false;
    // A reduced file is not 2048² pixels on disk: nothing of ours to rewrite.
    if (image.reduced || image.header.size() < ixo::kMinHeader) return false;
    ixo::PutU32(image.header, 8, static_cast<std::uint32_t>(image.header.size()));
    for (auto& v : image.pixels) v = change(v);
    return ixo::WriteIxoFile(file, image.header, image.pixels, false, err);
}

// The examination's file as the current image, holding the new window.
void StoreWindow(const std::string& path, const display::DisplayWindow& w) {
    // The second call takes no path and works on the library's current image, so the file has to
    // be opened first.
    platform::IxoOpenFile(path, 1);
    platform::IxoSetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
}

}  // namespace

// Halves go to the even neighbour: 5 gives 2, 7 gives 4. The largest value, 65535, becomes 32768
// and still fits.
std::uint16_t HalvedValue(std::uint16_t v) { return static_cast<std::uint16_t>(RoundEven(v / 2.0)); }

// Mode 1 divides, any other mode multiplies. The product is formed in 64 bits and held at 65535
// before narrowing, so 30000 times 3 saturates and does not wrap round.
std::uint16_t ScaledValue(std::uint16_t v, std::int32_t mode, std::int32_t factor) {
    if (factor <= 0) return v;
    if (mode == 1) return static_cast<std::uint16_t>(RoundEven(static_cast<double>(v) / factor));
    const std::int64_t m = std::int64_t(v) * factor;
    return static_cast<std::uint16_t>(m > 65535 ? 65535 : m);
}

// Compares the sum with twice the limit, which avoids rounding the centre: 25400 and 40000 add up
// to 65400 and are still accepted.
bool WindowCentreTooHigh(const display::DisplayWindow& w) {
    return std::int64_t(w.DisplayMax) + w.DisplayMin > 2 * 32700;
}

void HalveWindow(display::DisplayWindow& w) {
    w.DisplayMin = RoundEven(w.DisplayMin / 2.0);
    w.DisplayMax = RoundEven(w.DisplayMax / 2.0);
}

void ScaleWindow(display::DisplayWindow& w, std::int32_t mode, std::int32_t factor) {
    if (factor <= 0) return;
    if (mode == 1) {
        w.DisplayMin = RoundEven(static_cast<double>(w.DisplayMin) / factor);
        w.DisplayMax = RoundEven(static_cast<double>(w.DisplayMax) / factor);
        return;
    }
    const std::int64_t lo = std::int64_t(w.DisplayMin) * factor;
    const std::int64_t hi = std::int64_t(w.DisplayMax) * factor;
    // The low limit saturates one below the high one, so a window pushed past the top keeps a
    // width of 1: 35000 to 40000 times 2 becomes 65534 to 65535.
    w.DisplayMax = static_cast<std::int32_t>(hi > 65535 ? 65535 : hi);
    w.DisplayMin = static_cast<std::int32_t>(lo > 65535 ? 65534 : lo);
    if (w.DisplayMin >= w.DisplayMax) w.DisplayMin = w.DisplayMax - 1;
    if (w.DisplayMin < 0) w.DisplayMin = 0;
}

std::string ExamImagePath(const core::AppContext& ctx, std::string_view examId) {
    return examstore::ExamFilePath(ctx.WorkPath + "/IXO", examId, "", ".ixo");
}

bool HalveImageValues(const core::AppContext& ctx, std::string_view examId, display::DisplayWindow& w) {
    const std::string path = ExamImagePath(ctx, examId);
    if (!RewritePixels(path, HalvedValue)) return false;
    display::DisplayWindow next = w;
    HalveWindow(next);
    StoreWindow(path, next);
    w = next;
    return true;
}

bool ScaleImageValues(const core::AppContext& ctx, std::string_view examId, std::int32_t exam,
                      std::int32_t projection, display::DisplayWindow& w) {
    std::int32_t mode = 0, factor = 0;
    // A factor below 2 ends here, before the file is touched; a factor of 1 would rewrite the
    // image without changing a pixel.
    if (exposure::OrganKoeffDivMult(ctx, exam, projection, mode, factor) == 0 || factor < 2) return false;
    if (mode != 1 && mode != 2) return false;
    const std::string path = ExamImagePath(ctx, examId);
    if (!RewritePixels(path, [&](std::uint16_t v) { return ScaledValue(v, mode, factor); })) return false;
    display::DisplayWindow next = w;
    ScaleWindow(next, mode, factor);
    StoreWindow(path, next);
    w = next;
    return true;
}

}  // namespace acquisition
