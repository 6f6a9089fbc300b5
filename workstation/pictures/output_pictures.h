#pragma once
// The pictures of the image output's controls, laid into ICO\ by the installation: the
// print and export buttons, the second monitor's buttons, its view toggles and reset
// buttons, and its two shutter handles.
#include <QImage>
#include <vector>

#include "workstation/pictures/button_pictures.h"

namespace pictures {

inline constexpr const char* kPrintPicture = "print20.bmp";
inline constexpr const char* kExportPicture = "export20.bmp";
inline constexpr const char* kMonitorShowPicture = "monitor32.bmp";
inline constexpr const char* kMonitorCopyPicture = "monitor_copy32.bmp";
inline constexpr const char* kGammaResetPicture = "am_gamma.bmp";
inline constexpr const char* kContrastResetPicture = "am_contrast.bmp";
inline constexpr const char* kBrightnessResetPicture = "am_bright.bmp";
inline constexpr const char* kNegativePicture = "am_negative.bmp";
inline constexpr const char* kFullResolutionPicture = "am_fullres.bmp";
inline constexpr const char* kShutterTopLeftPicture = "am_shutter_tl.bmp";
inline constexpr const char* kShutterBottomRightPicture = "am_shutter_br.bmp";

// Every picture above by its file name.
std::vector<ButtonPicture> OutputPictures();
// One of them, drawn.
QImage OutputPicture(const char* file);

}  // namespace pictures
