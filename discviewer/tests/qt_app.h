#pragma once
// The one application object of the test program, on whatever platform QT_QPA_PLATFORM names.
#include "testkit/qt_app.h"

namespace discviewer_test {

inline QApplication& App() { return testkit::QtApp(); }

}  // namespace discviewer_test
