#pragma once
// A control's style sheet set only when it differs from the one it has: setting one restyles
// the control even when the text is the same, and every shown image sets several.
#include <QLatin1String>
#include <QWidget>

namespace display {

inline void SetStyleSheetIfOther(QWidget* w, const char* sheet) {
    if (w && w->styleSheet() != QLatin1String(sheet)) w->setStyleSheet(sheet);
}

}  // namespace display
