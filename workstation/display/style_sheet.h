#pragma once
// A control's style sheet set only when it differs from the one it has: setting one restyles
// the control even when the text is the same, and every shown image sets several.
#include <QLatin1String>
#include <QWidget>

namespace display {

// A red label's text, in one spelling wherever a label turns red, so that the same red is
// not set again as other text.
inline constexpr char kRedText[] = "color: rgb(255, 0, 0);";

inline void SetStyleSheetIfOther(QWidget* w, const char* sheet) {
    if (w && w->styleSheet() != QLatin1String(sheet)) w->setStyleSheet(sheet);
}

}  // namespace display
