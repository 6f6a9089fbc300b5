#pragma once
// The one application object of a test or bench program: the one some part of the program
// made already, or a new one at the first call. A second one, made and destroyed beside the
// first, leaves that one to crash at the program's exit.
#include <QApplication>

namespace testkit {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "xr_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
                                   ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

}  // namespace testkit
