#pragma once
// The one application object of this test program: a second one, made and destroyed by a
// test, leaves the first to crash at the program's exit.
#include <QApplication>

namespace selection_test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "archivewriter_selection_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace selection_test
