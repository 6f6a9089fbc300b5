#pragma once
// The small "Tools Property" window that chooses which of the two sharpening sets the
// loupe uses. It works on the main window's sharpening values; nothing is saved.
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/app_context.h"
#include "workstation/imagetools/sharpen_settings.h"

namespace imagetools {

class Form_PropertyShape : public QDialog {
  public:
    Form_PropertyShape(const core::AppContext& ctx, SharpenParameters& params, QWidget* parent = nullptr);

    void Form_Load();
    void Option_SmallStructures_Click();
    void Option_BigStructures_Click();
    void Command_OK_Click() { accept(); }

    QGroupBox* Frame_Sharp;
    QRadioButton* Option_SmallStructures;
    QRadioButton* Option_BigStructures;
    QGroupBox* Frame_Smooth;
    QRadioButton* Option_Lowfrequency;
    QRadioButton* Option_Middlefrequency;
    QPushButton* Command_OK;

  private:
    const core::AppContext& ctx_;
    SharpenParameters& params_;
};

}  // namespace imagetools
