#pragma once
// The look of the side markers and the text label, and the pictures of the text tool, the
// copy button and the text pointer. The pictures come from the program folder's ICO\ when
// the installation laid them there, else they are drawn.
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include "core/app_context.h"

namespace imagetools {

// File names under ICO\.
inline constexpr const char* kTextToolPicture = "text20.bmp";
inline constexpr const char* kCopyPicture = "copy20.bmp";
inline constexpr const char* kTextPointerPicture = "pointer_text.png";

// "L" and "R": Arial 36 bold, black, transparent with a single border, 35 × 57 and
// 36 × 57; the label: 18-point bold white on black, 237 × 93.
void LookOfMarkersAndLabel(QLabel& markerL, QLabel& markerR, QLabel& label);
void SetToolPictures(const core::AppContext& ctx, QCheckBox& textTool, QPushButton& copy);
QCursor TextPointer(const core::AppContext& ctx);

}  // namespace imagetools
