#pragma once
// What the picture procedures read of the display: the views (bottom row first, indexed
// column + row × side), the lookup table of screen greys, the full-resolution window, the
// preview mode, the blinds in display pixels and whether archive data are shown.
#include <array>
#include <cstdint>
#include <span>

namespace imagetools {

struct PictureViews {
    std::span<const std::uint8_t> ViewBuffer1024;  // 1024 × 1024
    std::span<const std::uint8_t> ViewBuffer2048;  // 2048 × 2048, while full resolution is on
    std::span<const std::uint8_t> ViewBuffer512;   // 512 × 512, the preview
    std::array<std::uint8_t, 256> DisplayLut{};
    bool FullResolutionOn = false;
    float PanLeft = 0, PanTop = 0;
    bool SmallPictureShown = false;
    std::int32_t BlindLeftX = 1, BlindTopY = 1, BlindRightX = 1023, BlindBottomY = 1023;
    bool ArchiveMode = false;

    // The full-resolution window is used only while its view is there.
    bool FullResolutionUsable() const { return FullResolutionOn && ViewBuffer2048.size() == 2048u * 2048u; }
    // The window's first column and row, rounded as the display rounds them.
    std::int32_t PanColumn() const;
    std::int32_t PanRow() const;
    // A view value, 0 outside the view.
    static std::uint8_t At(std::span<const std::uint8_t> view, int side, std::int64_t column,
                           std::int64_t row) {
        if (column < 0 || row < 0 || column >= side || row >= side || view.size() < std::size_t(side) * side)
            return 0;
        return view[std::size_t(row) * std::size_t(side) + std::size_t(column)];
    }
};

}  // namespace imagetools
