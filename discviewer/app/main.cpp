// Dovex, the disc viewer: the examinations of the disc it lies on, or of the folder given.
#include <QApplication>

#include "discviewer/dovex.h"
#include "platform/ui/message_box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dovex");
    platform::ui::QtMessageBoxes boxes;
    return discviewer::RunDovex(QApplication::arguments(), boxes);
}
