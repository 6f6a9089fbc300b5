#pragma once
// The frames of the viewer's child windows inside the main window's MDI area: they open
// whole, stay inside the area's visible part however their window grows, and go with
// their window.
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace archiveviewer {

// Puts the window into a new frame of the area and shows it. The frame is at least
// `designOuter` (the window's outer design size, pixels; empty: none given) and at least
// large enough to hold the window at its own size, then clamped to the area's visible part,
// and cascaded from the top left so that it lies wholly inside.
QMdiSubWindow* OpenChildFrame(QMdiArea& area, QWidget* window, QSize designOuter);

// Gives the window an inner size of `inner`, as far as the visible part of its area allows;
// the frame is moved back inside where it would cross the area's right or lower edge.
// A window without a frame is simply resized.
void ResizeChild(QWidget& window, QSize inner);

// Closes the window's frame with it (the window alone when it has none), so no empty
// captioned frame stays behind.
void CloseChild(QWidget& window);

}  // namespace archiveviewer
