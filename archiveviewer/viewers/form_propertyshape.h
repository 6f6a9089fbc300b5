#pragma once
// The image viewer's "Tools Property" box: which of the two parameter sets the sharpening
// ("L" small structures, "S" middle structures) and the smoothing ("L" low-frequency, "M"
// middle-frequency noise) use. A click stores the set letter at once; the box has no OK.
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

#include "archiveviewer/viewers/viewer_values.h"

namespace viewers {

class Form_PropertyShape : public QDialog {
  public:
    Form_PropertyShape(ViewerValues& values, QWidget* parent = nullptr);

    void Form_Load();

    QGroupBox* Frame1;
    QRadioButton* Option_SmallStructures;
    QRadioButton* Option_BigStructures;
    QGroupBox* Frame2;
    QRadioButton* Option_Lowfrequency;
    QRadioButton* Option_Middlefrequency;

  private:
    ViewerValues& v_;
};

}  // namespace viewers
