#pragma once
// Hands work from any thread to the main (user-interface) thread: it runs there from the event
// loop, in the order handed over, and is destroyed there after it ran, or unrun when the
// program ends first. Nothing runs when there is no application object.
#include <functional>

class QEvent;

namespace platform::ui {

void RunOnMainThread(std::function<void()> work);

// For an application-wide event filter, which sees the handed work's event before it runs:
// called first, it lets the thread sanitizer see the hand-over too (nothing in a normal build).
void SeeHandOver(const QEvent* event);

}  // namespace platform::ui
