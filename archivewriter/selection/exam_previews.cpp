/*
 * Renders an examination's image into a 512 × 512 bitmap and finds or writes that bitmap in the
 * work folder and on the temporary drives. Each public function first trims the identifier and has
 * it checked before building a path from it, then uses the file name "m" + identifier + ".bmp".
 * The two that write share RenderPreview, whose empty result means failure, and SavePreview.
 */
#include "archivewriter/selection/exam_previews.h"

#include <vector>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "workstation/datacard/analysis_result_file.h"

namespace selection {

namespace {

// Must stay the source side divided by the reduction passed to IxoMakeBmpBits: 2048 / 4 = 512.
constexpr std::int32_t kPreviewSide = 512;

// The image reduced by 4 into 512 × 512 bytes; empty when it cannot be opened or rendered.
// Nothing is drawn from whatever image the library held before.
std::vector<std::uint8_t> RenderPreview(const core::AppContext& ctx, const std::string& id) {
    const std::string image = ctx.WorkPath + "\\IXO\\" + id + ".ixo";
    // The render call names no file and works on the image opened here, so a failed open has to
    // return first.
    if (core::FileExists(image) < 0 || platform::IxoOpenFile(image, 0) < 1) return {};
    std::vector<std::uint8_t> buffer(std::size_t(kPreviewSide) * kPreviewSide);
    std::int32_t low = 0, high = 0, mid = 0, resolution = 0;
    if (platform::IxoMakeBmpBits(buffer, 2048, 2048, 4, 1, low, high, mid, resolution) < 1) return {};
    return buffer;
}

// Written whole beside the old one and renamed over it.
bool SavePreview(const std::string& path, const std::vector<std::uint8_t>& pixels) {
    platform::SetAttributes(path, platform::kAttrArchive);
    // The save alone decides the result; what SetAttributes returns is ignored.
    return platform::SaveImage(path, kPreviewSide, kPreviewSide, pixels, 0) >= 1;
}

}  // namespace

std::string WorkPreviewOf(const core::AppContext& ctx, std::string_view id) {
    const std::string name = core::TrimAtControl(id);
    if (!datacard::ExamIdNamesFile(name)) return {};
    const std::string path = ctx.WorkPath + "\\BMP\\m" + name + ".bmp";
    return core::FileExists(path) > 0 ? path : std::string();
}

bool Image1_DblClick(const core::AppContext& ctx, std::string_view id) {
    const std::string name = core::TrimAtControl(id);
    if (!datacard::ExamIdNamesFile(name)) return false;
    const std::vector<std::uint8_t> pixels = RenderPreview(ctx, name);
    return !pixels.empty() && SavePreview(ctx.WorkPath + "\\BMP\\m" + name + ".bmp", pixels);
}

std::int32_t ВосстановитьPreview(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                 std::string_view id, std::int32_t& status) {
    // Set first, so that each early return below leaves the status at −1.
    status = -1;
    const std::string name = core::TrimAtControl(id);
    if (!datacard::ExamIdNamesFile(name)) return -1;
    const std::vector<std::uint8_t> pixels = RenderPreview(ctx, name);
    const std::string first = s.TempDrive + "\\BMP\\m" + name + ".bmp";
    if (pixels.empty() || !SavePreview(first, pixels)) return -1;
    status = 1;
    // A failed second copy lowers the status alone: the function still returns 1 because the first
    // preview exists. With UseDualTempDrive other than 1 the status stays 1.
    if (s.UseDualTempDrive == 1 &&
        !platform::CopyFileTo(first, s.SecondaryTempDrive + "\\BMP\\m" + name + ".bmp", false))
        status = -1;
    return 1;
}

}  // namespace selection
