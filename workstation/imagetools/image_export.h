#pragma once
// The export of the shown picture to a file the user names: an 8-bit BMP or GIF picture
// in screen greys cut to the blinds, at full or half resolution or as the view shows it,
// the preview when only the preview is shown, or a DICOM file for a name ending in "dcm".
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "workstation/imagetools/display_pictures.h"

namespace imagetools {

class ImageTools;

inline constexpr const char* kExportFilter =
    "Bitmap 2048x2048|*.bmp|Bitmap 1024x1024|*.bmp|Image GIF 2048x2048|*.gif|Image GIF 1024x1024|*.gif|"
    "View Bitmap|*.bmp|DICOM 3.0 |*.dcm";
inline constexpr const char* kPreviewExportFilter = "Bitmap 512x512|*.bmp|Image GIF 512x512|*.gif|DICOM 3.0 |*.dcm";

// The part between the blinds of a rendered picture (`side` × `side`, rows bottom first),
// through the lookup table, `scale` picture pixels to a display pixel: width raised to a
// multiple of 4, the columns past the picture's edge 0.
GreyPicture ExportCut(std::span<const std::uint8_t> rendered, std::int32_t side, std::int32_t scale,
                      const std::array<std::uint8_t, 256>& lut, std::int32_t L, std::int32_t T, std::int32_t R,
                      std::int32_t B);

// The view values as shown, 1024 × 1024: the panned window of the full
// resolution, or the reduced view.
std::vector<std::uint8_t> ShownView(const PictureViews& v);

// Whether a name makes a DICOM file rather than a picture.
bool NamesDicomFile(const std::string& name);

struct ImageExportLinks {
    // The save dialog: the chosen name, or nothing for Cancel; the entry (from 1) is kept
    // from one use to the next and comes back chosen.
    std::function<std::optional<std::string>(const std::string& filter, std::int32_t& filterIndex)> SaveFileName;
    std::function<std::int32_t(const std::string& target)> CreateDICOM_File;  // of the selected exam
    std::function<std::int32_t(const std::string& target)> CreateDICOMSpecFile;
    // The current image rendered again (reduction 1 or 2) with the main view's window.
    std::function<std::vector<std::uint8_t>(std::int32_t reduction)> Render;
};

class ImageExport {
  public:
    ImageExport(core::AppContext& ctx, ImageTools& tools, ImageExportLinks links);

    void Command_ExportImage_Click();
    // Writes the preview; the button is hidden by the caller afterwards.
    void Command_ExportImageSpec_Click();

    std::int32_t FilterIndex() const { return filterIndex_; }

  private:
    void Export(bool preview);
    void WritePicture(const std::string& name, const GreyPicture& picture);
    void Warn(const std::string& text) const;

    core::AppContext& ctx_;
    ImageTools& tools_;
    ImageExportLinks links_;
    std::int32_t filterIndex_ = 1;  // the dialog's FilterIndex
};

}  // namespace imagetools
