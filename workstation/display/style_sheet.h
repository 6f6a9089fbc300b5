#pragma once
// A control's style sheet set only when it differs from the one it has: setting one restyles
// the control even when the text is the same, and every shown image sets several.
#include <QLatin1String>
#include <QWidget>

namespace display {

// A red label's text, in one spelling wherever a label turns red, so that the same red is
// not set again as other text.
inline constexpr char kRedText[] = "color: rgb(255, 0, 0);";

void SetStyleSheetIfOther(QWidget* w, const char* sheet);

// While a hold is open (on the GUI thread), SetStyleSheetIfOther only notes the sheet each
// control is to have, and the last hold's end gives every control still there its last one:
// showing image after image turns a label green and black again at each, and nothing is
// painted in between. A sheet set on the control directly after the last note stays.
class HeldStyleSheets {
  public:
    HeldStyleSheets();
    ~HeldStyleSheets();
    HeldStyleSheets(const HeldStyleSheets&) = delete;
    HeldStyleSheets& operator=(const HeldStyleSheets&) = delete;
};

}  // namespace display
