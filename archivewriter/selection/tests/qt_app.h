#pragma once
// The one application object of this test program: a second one, made and destroyed by a
// test, leaves the first to crash at the program's exit.
#include "testkit/qt_app.h"

namespace selection_test {

inline QApplication& QtApp() { return testkit::QtApp(); }

}  // namespace selection_test
