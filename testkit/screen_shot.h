#pragma once
// Pictures of the real program for a person to look at (run by hand under a virtual
// screen): the window system is first let draw what was just shown, then the whole screen
// goes to $XR_SCREENSHOT_DIR (default /tmp) as <name>_<language>.png. Every window shown is
// checked as it stands (testkit/window_check.h); a fault fails the test.
#include <string>

namespace testkit {

// Lets the window system draw what was just shown.
void Settle();

// Settles, saves the screen and prints the file's name; false when it could not be saved.
bool ShootScreen(const std::string& name, const std::string& language);

// The same for the whole desktop when several screens stand side by side (Xinerama):
// each screen is grabbed and placed where it stands.
bool ShootDesktop(const std::string& name, const std::string& language);

}  // namespace testkit
