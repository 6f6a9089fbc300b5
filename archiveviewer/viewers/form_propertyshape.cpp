/*
 * Shows two independent pairs of radio buttons and keeps two setting letters in the shared
 * ViewerValues in step with them. The constructor builds the groups, lets Form_Load select the
 * buttons for the current letters, then connects the clicks that write new letters back.
 */
#include "archiveviewer/viewers/form_propertyshape.h"

#include "platform/ui/make_control.h"

namespace viewers {

using platform::ui::Make;

// Only a reference to the values is kept, so they must outlive the box.
Form_PropertyShape::Form_PropertyShape(ViewerValues& values, QWidget* parent) : QDialog(parent), v_(values) {
    setObjectName("Form_PropertyShape");
    setWindowTitle("Tools Property");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(190, 142);  // 2850 × 2130 twips
    Frame1 = Make<QGroupBox>(this, "Frame1", 6, 4, 178, 64, "Sharpening");
    Option_SmallStructures =
        Make<QRadioButton>(Frame1, "Option_SmallStructures", 8, 18, 166, 20, "Small structures sharpening");
    Option_BigStructures = Make<QRadioButton>(Frame1, "Option_BigStructures", 8, 40, 166, 20, "Middle structures viewing");
    Frame2 = Make<QGroupBox>(this, "Frame2", 6, 72, 178, 64, "Smoothing");
    // Radio buttons exclude each other within one parent, so parenting to Frame2 keeps this choice
    // separate from the one in Frame1.
    Option_Lowfrequency = Make<QRadioButton>(Frame2, "Option_Lowfrequency", 8, 18, 166, 20, "Lowfrequency noise");
    Option_Middlefrequency =
        Make<QRadioButton>(Frame2, "Option_Middlefrequency", 8, 40, 166, 20, "Middlefrequency noise");
    Form_Load();
    // The letter is captured by reference and refers to the field in ViewerValues, so it stays
    // valid after this constructor returns. Using the button as context ends the connection with
    // the button.
    auto store = [](QRadioButton* option, std::string& letter, const char* value) {
        QObject::connect(option, &QRadioButton::clicked, option, [option, &letter, value] {
            if (option->isChecked()) letter = value;
        });
    };
    store(Option_SmallStructures, v_.EnhanceSetLetter, "L");
    store(Option_BigStructures, v_.EnhanceSetLetter, "S");
    store(Option_Lowfrequency, v_.SmoothSetLetter, "L");
    store(Option_Middlefrequency, v_.SmoothSetLetter, "M");
}

// Any letter other than "L", an empty one included, selects the second button, and the stored
// letter itself is not corrected.
void Form_PropertyShape::Form_Load() {
    (v_.EnhanceSetLetter == "L" ? Option_SmallStructures : Option_BigStructures)->setChecked(true);
    (v_.SmoothSetLetter == "L" ? Option_Lowfrequency : Option_Middlefrequency)->setChecked(true);
}

}  // namespace viewers
