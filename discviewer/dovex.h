#pragma once
// The program Dovex as its start-up builds it: the program folder becomes the current
// directory, the window loads its list (so any message comes before the window) and shows.
#include <QStringList>
#include <string>

#include "discviewer/form_view.h"

namespace discviewer {

// The folder to list: the one argument when given, else the program folder.
std::string DovexFolder(const QStringList& arguments, const std::string& appPath);

// Runs the program on a QApplication that exists, until its window is unloaded; the exit code.
int RunDovex(const QStringList& arguments, platform::ui::MessageBoxes& messages);

}  // namespace discviewer
