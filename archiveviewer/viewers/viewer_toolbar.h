#pragma once
// The viewer windows' toolbars: buttons named by their keys, with the drawn pictures of the
// installation's ICO folder ("Viewer<key>.bmp"); the tooltip stands in for a missing picture.
#include <QToolBar>
#include <functional>
#include <string>

namespace viewers {

struct ToolbarEntry {
    const char* key;  // nullptr: a separator
    bool check;
    const char* tooltip;
};

void AddToolbarEntries(QToolBar& bar, std::initializer_list<ToolbarEntry> entries, const std::string& appPath,
                       const std::function<void(const std::string&)>& click);
QAction* ToolbarButton(const QToolBar& bar, const std::string& key);

// Gives a window's inside the size, through the frame of the main window's child window
// when it has one.
void ResizeWindow(QWidget& window, int width, int height);

}  // namespace viewers
