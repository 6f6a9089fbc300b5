#include "core/form5.h"

#include <QApplication>
#include <QFont>

namespace core {

// A fixed tool window of 7740 × 765 twips at 7050, 7590 (15 twips to the pixel), grey, with
// one centred line of large bold text.
Form5::Form5(QWidget* parent) : QDialog(parent), Label1(new QLabel(this)) {
    setObjectName("Form5");
    setWindowTitle("Tarvix");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(157, 157, 159));
    setPalette(palette);
    setGeometry(470, 506, 516, 51);
    setFixedSize(516, 51);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 0, 516, 51);
    QFont font("MS Sans Serif");
    font.setPointSize(18);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setText("Data unloading. Please wait...");
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Form5::~Form5() { QApplication::restoreOverrideCursor(); }

}  // namespace core
