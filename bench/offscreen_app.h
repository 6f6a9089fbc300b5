#pragma once
// The one Qt application of a bench program whose subjects are widgets, on the offscreen
// platform unless the caller chose a screen.
#include "testkit/qt_app.h"

namespace bench {

inline QApplication& App() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return testkit::QtApp();
}

}  // namespace bench
