#pragma once
// The refresh and the pauses of the main window's load. The load runs on the user-interface
// thread without returning to the event loop, so a window it shows is exposed and painted
// only where the load lets the window system's paint requests through.
#include "platform/sys/clock.h"

namespace shell {

// Paints now what changed in the shown windows since they were last painted, as far as the
// window system has exposed them, and hands the picture to the screen. Only paint, layout
// and expose requests are served: no timer ticks, no socket is read and user input waits.
void RefreshWindows();

// A pause of `ms` on the clock during which the windows are refreshed as soon as the window
// system exposes them; timers, sockets and user input wait as in a plain sleep.
void PauseRefreshing(platform::Clock& clock, int ms);

}  // namespace shell
