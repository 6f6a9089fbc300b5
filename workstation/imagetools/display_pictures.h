#pragma once
// The display and report pictures of the shown image: 8-bit screen-grey bitmaps written
// into the program's Temp folder. Each file is deleted before it is written; every
// procedure says whether its file was written, so that a caller never takes up an old one.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workstation/imagetools/picture_views.h"

namespace imagetools {

// A picture of rows bottom row first, `width` bytes a row.
struct GreyPicture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// The report picture: the open area between the blinds, at display scale or, when that
// area is 700 display pixels wide or more, at half scale. Empty (0 × 0) when the blinds
// leave no area.
GreyPicture ReportPicture(const PictureViews& v);
// The same from the preview, always at half scale.
GreyPicture ReportPictureFromPreview(const PictureViews& v);

// Deletes the file and writes the picture (bottom row first, `width` bytes a row) as an
// 8-bit bitmap; true when written.
bool WritePictureFile(const std::string& path, std::int32_t width, std::int32_t height,
                      std::span<const std::uint8_t> pixels);

class DisplayPictures {
  public:
    // The 1024 × 1024 display picture last made, in screen greys, bottom row first; the
    // loupe's sharpening reads it.
    const std::vector<std::uint8_t>& DisplayPicture() const { return displayPicture_; }

    // From the view (or the shown window of the full-resolution view).
    bool СоздатьКартинку1024(const PictureViews& v, const std::string& path);
    // From the preview, each preview pixel on 2 × 2 picture pixels.
    bool СоздатьКартинку512(const PictureViews& v, const std::string& path);
    bool СоздатьКартинкуДляДокумента(const PictureViews& v, const std::string& path) const;
    // In archive mode no picture is made, and an earlier file of the path does not survive.
    bool СоздатьКартинкуДляДокументаИзМаленькой(const PictureViews& v, const std::string& path) const;

  private:
    bool WriteDisplayPicture(const std::string& path) const;
    std::vector<std::uint8_t> displayPicture_ = std::vector<std::uint8_t>(1024 * 1024, 0);
};

}  // namespace imagetools
