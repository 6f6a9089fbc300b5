#pragma once
// The pictures of the viewer's main window, drawn by the program: the toolbar's (keys of
// ImageList4), the tree's permanent first picture and the hidden pictures other windows
// borrow (window icons and mouse pointers).
#include <QPixmap>
#include <string_view>

namespace archiveviewer {

// 32 × 32: "Arc", "Cur", "Temp", "Cal", "Exit", "Uxf", "Help", "App", "ArcData", "lt",
// "double", "Doc", "BW", "Color", "Combo", "Move", "BlackRep", "WeitRep", the diary's
// "TaskAdd" and "TaskDelete", the exam list's "NPR" (a row without an icon); an empty picture
// for any other key.
QPixmap ViewerPicture(std::string_view key);

}  // namespace archiveviewer
