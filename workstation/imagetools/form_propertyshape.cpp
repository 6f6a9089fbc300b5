/*
 * Offers a small dialog in which one of two sharpening sets is picked, and writes the pick
 * straight into the SharpenParameters the caller passed by reference. The constructor builds and
 * connects the controls, then Form_Load marks the button that matches the current Kind. Each pick
 * takes effect at once, so OK merely closes the window and closing it otherwise undoes nothing.
 */
#include "workstation/imagetools/form_propertyshape.h"

#include "core/apply_language.h"
#include "platform/ui/make_control.h"

namespace imagetools {

using platform::ui::Make;

Form_PropertyShape::Form_PropertyShape(const core::AppContext& ctx, SharpenParameters& params,
                                       QWidget* parent)
    : QDialog(parent), ctx_(ctx), params_(params) {
    setObjectName("Form_PropertyShape");
    setWindowTitle("Tools Property");
    // A fixed tool window: no minimise, no maximise, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(262, 226);
    // Radio buttons exclude each other only among siblings, so each pair has its own frame as
    // parent.
    Frame_Sharp = Make<QGroupBox>(this, "Frame_Sharp", 8, 6, 246, 80, "Sharpening");
    Option_SmallStructures = Make<QRadioButton>(Frame_Sharp, "Option_SmallStructures", 10, 22, 230, 24,
                                                "Small structures sharpening");
    Option_BigStructures =
        Make<QRadioButton>(Frame_Sharp, "Option_BigStructures", 10, 48, 230, 24, "Middle structures viewing");
    Frame_Smooth = Make<QGroupBox>(this, "Frame_Smooth", 8, 92, 246, 80, "Smoothing");
    Option_Lowfrequency =
        Make<QRadioButton>(Frame_Smooth, "Option_Lowfrequency", 10, 22, 230, 24, "Lowfrequency noise");
    Option_Middlefrequency =
        Make<QRadioButton>(Frame_Smooth, "Option_Middlefrequency", 10, 48, 230, 24, "Middlefrequency noise");
    // The smoothing has no function; its frame only shows the choice it would have.
    Option_Lowfrequency->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(Frame_Smooth), static_cast<QWidget*>(Option_Lowfrequency),
                       static_cast<QWidget*>(Option_Middlefrequency)})
        w->setEnabled(false);
    Command_OK = Make<QPushButton>(this, "Command_OK", 86, 184, 90, 30, "OK");
    Command_OK->setDefault(true);
    // Switching choice emits toggled from both buttons; the test on the flag ignores the one being
    // switched off.
    connect(Option_SmallStructures, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_SmallStructures_Click();
    });
    connect(Option_BigStructures, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_BigStructures_Click();
    });
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    // Must follow the connections: checking a button here emits toggled, so merely opening the
    // window reads the set again and overwrites params_.
    Form_Load();
}

void Form_PropertyShape::Form_Load() {
    core::ApplyLanguage(ctx_, *this);
    (params_.Kind == "L" ? Option_SmallStructures : Option_BigStructures)->setChecked(true);
}

// "L" is the key of the small structures and "S" of the big ones, the same pairing Form_Load
// tests. The whole struct is replaced.
void Form_PropertyShape::Option_SmallStructures_Click() {
    if (Option_SmallStructures->isChecked()) params_ = ReadSharpenSet(ctx_, "L");
}

void Form_PropertyShape::Option_BigStructures_Click() {
    if (Option_BigStructures->isChecked()) params_ = ReadSharpenSet(ctx_, "S");
}

}  // namespace imagetools
