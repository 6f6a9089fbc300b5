#include "core/form5.h"

#include <QApplication>
#include <QVBoxLayout>

namespace core {

Form5::Form5(QWidget* parent) : QDialog(parent), Label1(new QLabel(this)) {
    setObjectName("Form5");
    setWindowTitle("Tarvix");
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    setFixedSize(360, 90);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Form5::~Form5() { QApplication::restoreOverrideCursor(); }

}  // namespace core
