// Compiled into every test program that links the window check: its windows are watched.
#include "testkit/window_watch.h"

namespace {
const bool kWatching = (testkit::WatchShownWindows(), true);
}
