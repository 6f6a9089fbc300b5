/*
 * Writes the current image to a file the user names, either as DICOM or as an eight-bit grey
 * picture passed through the display table. Both buttons end in Export, which asks for the name,
 * takes the tools' views and then branches on the name's ending, the preview flag and the chosen
 * filter. Cut pictures go through ExportCut, and WritePicture reports any that come out empty or
 * cannot be saved.
 */
#include "workstation/imagetools/image_export.h"

#include <QApplication>
#include <algorithm>

#include "core/event_log.h"
#include "platform/bitmap/save_image.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/main_window_texts.h"

namespace imagetools {

namespace {

// Rounds up to a multiple of four, for widths of zero or more: 1021 gives 1024, and 1024 stays.
std::int32_t RoundUpTo4(std::int32_t w) { return (w + 3) / 4 * 4; }

}  // namespace

// L, T, R and B are in pixels of the 1024 view, with T and B counted downwards, while the rows of
// rendered run bottom first; scale converts to its pixels. With side 2048, scale 2, L 100, R 611,
// T 50 and B 1000, the cut is 1022 by 1900, widened to 1024, starting at column 200 and row 47.
GreyPicture ExportCut(std::span<const std::uint8_t> rendered, std::int32_t side, std::int32_t scale,
                      const std::array<std::uint8_t, 256>& lut, std::int32_t L, std::int32_t T, std::int32_t R,
                      std::int32_t B) {
    GreyPicture out;
    const std::int32_t w = (R - L) * scale, h = (B - T) * scale;
    // Crossed or touching edges and a short buffer, including the empty one from an absent Render
    // link, give back a picture without pixels.
    if (w <= 0 || h <= 0 || rendered.size() < std::size_t(side) * std::size_t(side)) return out;
    out.width = RoundUpTo4(w);
    out.height = h;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    const std::int32_t left = scale * L, bottom = side - 1 - scale * B;
    for (std::int32_t j = 0; j < out.height; ++j) {
        const std::int32_t r = bottom + j;
        // Rows outside the source stay 0. With B at 1024, bottom is -1, so the first output row is
        // skipped.
        if (r < 0 || r >= side) continue;
        const std::uint8_t* row = rendered.data() + std::size_t(r) * std::size_t(side);
        std::uint8_t* to = out.pixels.data() + std::size_t(j) * std::size_t(out.width);
        // The raised width may reach past the right edge: those columns stay 0.
        const std::int32_t from = std::max(0, -left), end = std::min(out.width, side - left);
        // When left is negative, from starts at -left so that the source index never falls below
        // 0.
        for (std::int32_t i = from; i < end; ++i) to[i] = lut[row[left + i]];
    }
    return out;
}

// Copies what the main view shows, panned if full resolution is in use. The values are still raw;
// ExportCut applies the table afterwards.
std::vector<std::uint8_t> ShownView(const PictureViews& v) {
    std::vector<std::uint8_t> view(1024 * 1024, 0);
    const bool full = v.FullResolutionUsable();
    const std::int64_t pc = full ? v.PanColumn() : 0, pr = full ? v.PanRow() : 0;
    for (int r = 0; r < 1024; ++r)
        for (int c = 0; c < 1024; ++c)
            view[std::size_t(r) * 1024 + std::size_t(c)] =
                full ? PictureViews::At(v.ViewBuffer2048, 2048, pc + c, pr + r) : PictureViews::At(v.ViewBuffer1024, 1024, c, r);
    return view;
}

bool NamesDicomFile(const std::string& name) {
    if (name.size() < 3) return false;
    std::string end = name.substr(name.size() - 3);
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // non-ASCII name bytes can have.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return end == "dcm";
}

ImageExport::ImageExport(core::AppContext& ctx, ImageTools& tools, ImageExportLinks links)
    : ctx_(ctx), tools_(tools), links_(std::move(links)) {}

void ImageExport::Command_ExportImage_Click() { Export(false); }
void ImageExport::Command_ExportImageSpec_Click() { Export(true); }

void ImageExport::Warn(const std::string& text) const { examstore::ShowBox(ctx_, text, platform::ui::MsgIcon::Warning); }

void ImageExport::WritePicture(const std::string& name, const GreyPicture& picture) {
    if (picture.width <= 0 ||
        platform::SaveImage(name, picture.width, picture.height, picture.pixels, 0) < 1) {
        core::LogError(ctx_, "exported picture not written", name);
        Warn(MainWindowText(ctx_, "PictureNotWritten", "The picture file could not be written: ") + name);
    }
}

void ImageExport::Export(bool preview) {
    // The picture stays drawn while the dialog covers it.
    const bool held = tools_.HoldMainPicture(preview);
    // Gives the hold back on every return path, but only if it was obtained.
    struct Release {
        ImageTools& tools;
        bool held;
        ~Release() {
            if (held) tools.ReleaseMainPicture();
        }
    } release{tools_, held};
    const std::optional<std::string> chosen =
        links_.SaveFileName ? links_.SaveFileName(preview ? kPreviewExportFilter : kExportFilter, filterIndex_)
                            : std::nullopt;
    // Cancelling ends quietly, before the wait cursor is set.
    if (!chosen || chosen->empty()) return;
    const std::string& name = *chosen;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so the one set above needs exactly one restore, whichever
    // branch returns.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const PictureViews v = tools_.Views();
    // The name's ending outranks the filter: a dcm name goes to DICOM even under a picture filter.
    if (NamesDicomFile(name)) {
        // Starting at -1 makes an absent link count as a failure in the check below.
        std::int32_t r = -1;
        if (preview) {
            r = links_.CreateDICOMSpecFile ? links_.CreateDICOMSpecFile(name) : -1;
        } else {
            core::LogDicomStore(ctx_, "CreateDICOM_File: Begin");
            r = links_.CreateDICOM_File ? links_.CreateDICOM_File(name) : -1;
            core::LogDicomStore(ctx_, "CreateDICOM_File: End=" + std::to_string(r));
        }
        if (r < 1) Warn("Error of DICOM file creating!");
        return;
    }
    if (preview) {
        GreyPicture p;
        // The preview is written whole, without the shutter cut. A buffer of another size leaves p
        // empty, which WritePicture reports.
        if (v.ViewBuffer512.size() == 512u * 512u) {
            p.width = p.height = 512;
            p.pixels.resize(512 * 512);
            std::transform(v.ViewBuffer512.begin(), v.ViewBuffer512.end(), p.pixels.begin(),
                           [&](std::uint8_t b) { return v.DisplayLut[b]; });
        }
        WritePicture(name, p);
        return;
    }
    const std::int32_t L = v.BlindLeftX, T = v.BlindTopY, R = v.BlindRightX, B = v.BlindBottomY;
    // The filter picks the source: 1 and 3 render at 2048, 2 and 4 at 1024, and 5 takes the view
    // as shown. The shutters stay in 1024 units, hence scale 2 for the first pair only.
    switch (filterIndex_) {
        case 1:
        case 3: {
            const std::vector<std::uint8_t> full = links_.Render ? links_.Render(1) : std::vector<std::uint8_t>{};
            WritePicture(name, ExportCut(full, 2048, 2, v.DisplayLut, L, T, R, B));
            break;
        }
        case 2:
        case 4: {
            const std::vector<std::uint8_t> half = links_.Render ? links_.Render(2) : std::vector<std::uint8_t>{};
            WritePicture(name, ExportCut(half, 1024, 1, v.DisplayLut, L, T, R, B));
            break;
        }
        case 5:
            WritePicture(name, ExportCut(ShownView(v), 1024, 1, v.DisplayLut, L, T, R, B));
            break;
        // Any other filter arrives here only with a name that failed the dcm test, so nothing is
        // written.
        default:
            Warn(MainWindowText(ctx_, "DicomNameNeeded", "A DICOM file is written only under a name ending in .dcm: ") +
                 name);
            break;
    }
}

}  // namespace imagetools
