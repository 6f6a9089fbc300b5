#pragma once
// The module-wide values of the display pipeline: views, lookup table, window, histograms,
// markers and blinds of the shown image. One object per main window; the shell owns it.
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "workstation/display/auto_window.h"
#include "workstation/display/blinds.h"
#include "workstation/display/display_lut.h"
#include "workstation/display/window_level.h"

namespace display {

struct HistogramRect {
    std::int32_t Left = 50, Top = 50, Width = 1948, Height = 1948;
};

struct DisplayState {
    std::vector<std::uint8_t> ViewBuffer1024 = std::vector<std::uint8_t>(1024 * 1024, 64);
    std::vector<std::uint8_t> ViewBuffer2048;  // only while full resolution is on
    std::vector<std::uint8_t> ViewBuffer512;   // only while the preview is shown
    bool FullResolutionOn = false;
    bool FullResolutionShown = false;
    bool SmallPictureShown = false;
    // Another console holds the shown examination: its blinds and window stay as they are.
    bool PictureEditingHeld = false;
    bool StripMarkersWanted = false;  // shown unless the editing is held
    // While held, the pixels of the picture and the fine histogram are drawn once at the
    // release instead of after every image (a run of images nobody looks at one by one).
    bool PicturesHeld = false;
    bool PicturePaintOwed = false, FineHistogramOwed = false;
    float PanLeft = 0, PanTop = 0;

    DisplayWindow window;

    LogTableArray LogTable{};
    LutArray DisplayLut{};
    ViewParams view;

    std::vector<std::int32_t> ImageHistogram = std::vector<std::int32_t>(65536, 0);
    std::vector<std::int32_t> OrganHistogram = std::vector<std::int32_t>(65536, 0);
    Curve AutoLevelCurve{};
    Curve CoarseHistogram{};
    std::int32_t HistogramScale = 1;
    std::int32_t AutoLevelTreshDiv = 0, AutoLevelRatio = 0, AutoLevelEmission = 0;
    HistogramRect FineHistRect;
    FineHistogramArray FineHistogram{};

    MarkerGeometry markers;
    bool MaxMarkerDrag = false, MinMarkerDrag = false, WinMaxDrag = false, WinMinDrag = false,
         LevelDrag = false;
    float MaxMarkerPressX = 0, MinMarkerPressX = 0, WinMaxPressY = 0, WinMinPressY = 0, LevelPressY = 0;

    BlindPositions blinds;  // BlindLeftX, BlindTopY, BlindRightX, BlindBottomY
    BlindGeometry blindGeometry;
    bool BlindHandle1Drag = false, BlindHandle3Drag = false;
    float BlindHandle1PressX = 0, BlindHandle1PressY = 0, BlindHandle3PressX = 0, BlindHandle3PressY = 0;

    std::int32_t ThresholdGap = 0;
    std::int64_t DataVolume = 0;
    bool OverCriticalWarned = false;
    bool ToolViewReset = false;

    // What the screen shows: Picture_Main and the two histogram controls.
    QImage picture = QImage(1024, 1024, QImage::Format_RGB32);
    // The picture before the one shown: the next paint draws into it and swaps, because the
    // shown pixmap still shares the picture's pixels and drawing into them would copy all
    // 4 MiB first.
    QImage pictureBehind = QImage(1024, 1024, QImage::Format_RGB32);
    QImage histStrip = QImage(1053, 19, QImage::Format_RGB32);
    QImage winLevelBar = QImage(25, 1025, QImage::Format_RGB32);
};

}  // namespace display
