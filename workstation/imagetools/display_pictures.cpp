/*
 * Makes 8-bit grey pictures of the shown image for the display and for the report. Raw view values
 * are picked or averaged first and go through DisplayLut last, and the result is written by
 * WritePictureFile. The report functions crop to the blinds and choose a scale; the display
 * functions fill the whole 1024 × 1024 picture and keep it in displayPicture_. Rows run bottom
 * first throughout, while the blinds' Y counts from the top, hence the 1023 − B.
 */
#include "workstation/imagetools/display_pictures.h"

#include <algorithm>

#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"

namespace imagetools {

namespace {

constexpr int kSide = 1024;

// 401 becomes 404 and 400 stays; bitmap rows take multiples of four bytes, so such a width needs
// no padding.
std::int32_t RoundUpTo4(std::int32_t w) { return (w + 3) / 4 * 4; }

// The display-scale picture: a 1024 × 1024 window of the view or of the full-resolution view.
std::uint8_t DisplayValue(const PictureViews& v, int c, int r) {
    if (v.FullResolutionUsable())
        return PictureViews::At(v.ViewBuffer2048, 2048, std::int64_t(v.PanColumn()) + c,
                                std::int64_t(v.PanRow()) + r);
    return PictureViews::At(v.ViewBuffer1024, kSide, c, r);
}

// The half-scale picture: the rounded-down mean of each 2 × 2 block.
std::uint8_t HalfScaleValue(const PictureViews& v, int c, int r) {
    int sum = 0;
    for (int b = 0; b < 2; ++b)
        for (int a = 0; a < 2; ++a) {
            if (v.FullResolutionUsable())
                sum += PictureViews::At(v.ViewBuffer2048, 2048, std::int64_t(v.PanColumn()) + 2 * c + a,
                                        std::int64_t(v.PanRow()) + 2 * r + b);
            else
                sum += PictureViews::At(v.ViewBuffer1024, kSide, 2 * c + a, 2 * r + b);
        }
    // Values 10, 11, 11, 11 sum to 43 and give 10. The mean is taken before the lookup table is
    // applied.
    return std::uint8_t(sum / 4);
}

}  // namespace

GreyPicture ReportPicture(const PictureViews& v) {
    const std::int32_t L = v.BlindLeftX, T = v.BlindTopY, R = v.BlindRightX, B = v.BlindBottomY;
    std::int32_t w = R / 2 - L / 2, h = B / 2 - T / 2 - 1;
    // The half-scale width decides. Blinds at 200 and 600 give 200, below 350, so the picture is
    // made 400 wide at display scale; blinds at 100 and 900 give 400 and stay at half scale.
    const bool displayScale = w < 350;
    if (displayScale) {
        w *= 2;
        h *= 2;
    }
    GreyPicture out;
    if (w <= 0 || h + 1 <= 0) return out;
    out.width = RoundUpTo4(w);
    out.height = h + 1;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    const int side = displayScale ? kSide : kSide / 2;
    // With B = 500 at display scale the picture's first row is view row 523, the lowest open one.
    const std::int32_t left = displayScale ? L : L / 2, bottom = displayScale ? 1023 - B : (1023 - B) / 2;
    for (std::int32_t y = 0; y < out.height; ++y) {
        const std::int32_t r = bottom + y;
        for (std::int32_t x = 0; x < out.width; ++x) {
            const std::int32_t c = left + x;
            // The rounding of the width can reach past the picture's right edge.
            if (c < 0 || r < 0 || c >= side || r >= side) continue;
            const std::uint8_t value = displayScale ? DisplayValue(v, c, r) : HalfScaleValue(v, c, r);
            out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = v.DisplayLut[value];
        }
    }
    return out;
}

GreyPicture ReportPictureFromPreview(const PictureViews& v) {
    const std::int32_t L = v.BlindLeftX, T = v.BlindTopY, R = v.BlindRightX, B = v.BlindBottomY;
    GreyPicture out;
    // No row is taken off here and added back as in ReportPicture; at half scale both come to the
    // same height.
    const std::int32_t w = R / 2 - L / 2, h = B / 2 - T / 2;
    if (w <= 0 || h <= 0) return out;
    out.width = RoundUpTo4(w);
    out.height = h;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    for (std::int32_t y = 0; y < out.height; ++y)
        for (std::int32_t x = 0; x < out.width; ++x) {
            const std::int32_t c = L / 2 + x, r = (1023 - B) / 2 + y;
            if (c < 0 || r < 0 || c >= 512 || r >= 512) continue;
            out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] =
                v.DisplayLut[PictureViews::At(v.ViewBuffer512, 512, c, r)];
        }
    return out;
}

bool WritePictureFile(const std::string& path, std::int32_t width, std::int32_t height,
                      std::span<const std::uint8_t> pixels) {
    // Deleted before the size is checked, so an empty report picture (0 × 0) also removes the old
    // file.
    core::DeleteFileForce(path);
    if (width <= 0 || height <= 0) return false;
    // A work picture, made again from the image each time it is needed.
    return platform::SaveImage(path, width, height, pixels, 0, platform::Durability::Cached) > 0;
}

bool DisplayPictures::СоздатьКартинку1024(const PictureViews& v, const std::string& path) {
    const std::array<std::uint8_t, 256>& lut = v.DisplayLut;
    if (v.FullResolutionUsable()) {
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                displayPicture_[std::size_t(r) * kSide + c] = lut[DisplayValue(v, c, r)];
    } else if (v.ViewBuffer1024.size() == std::size_t(kSide) * kSide) {
        for (std::size_t i = 0; i < displayPicture_.size(); ++i)
            displayPicture_[i] = lut[v.ViewBuffer1024[i]];
    } else {
        std::fill(displayPicture_.begin(), displayPicture_.end(), lut[0]);
    }
    // displayPicture_ is already replaced at this point, whatever becomes of the file.
    return WriteDisplayPicture(path);
}

bool DisplayPictures::СоздатьКартинку512(const PictureViews& v, const std::string& path) {
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            displayPicture_[std::size_t(r) * kSide + c] =
                v.DisplayLut[PictureViews::At(v.ViewBuffer512, 512, c / 2, r / 2)];
    return WriteDisplayPicture(path);
}

bool DisplayPictures::СоздатьКартинкуДляДокумента(const PictureViews& v, const std::string& path) const {
    const GreyPicture p = ReportPicture(v);
    return WritePictureFile(path, p.width, p.height, p.pixels);
}

bool DisplayPictures::СоздатьКартинкуДляДокументаИзМаленькой(const PictureViews& v,
                                                             const std::string& path) const {
    if (v.ArchiveMode) {
        // A report insertion must not take up the picture of an examination shown before.
        core::DeleteFileForce(path);
        return false;
    }
    const GreyPicture p = ReportPictureFromPreview(v);
    return WritePictureFile(path, p.width, p.height, p.pixels);
}

bool DisplayPictures::WriteDisplayPicture(const std::string& path) const {
    return WritePictureFile(path, kSide, kSide, displayPicture_);
}

}  // namespace imagetools
