#pragma once
// The one application object of the test program, on whatever platform QT_QPA_PLATFORM names.
#include <QApplication>

namespace discviewer_test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "discviewer_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
                                   ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

}  // namespace discviewer_test
