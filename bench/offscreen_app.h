#pragma once
// The one Qt application of a bench program whose subjects are widgets, on the offscreen
// platform unless the caller chose a screen.
#include <QApplication>

namespace bench {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

}  // namespace bench
