#pragma once
// The viewer windows as the archive viewer opens them: the shell's hand-over values and
// settings become a window's values, its helpers the window's links; the values the viewer
// windows share (display window, filter sets) live here for the program's run.
#include <QWidget>

#include "archiveviewer/shell/viewer.h"
#include "archiveviewer/viewers/viewer_values.h"
#include "platform/ui/file_dialog.h"

namespace archiveviewer {
class MDIForm1;
}

namespace viewers {

class ShellViewerWindows {
  public:
    // `dialogs` answers the windows' save dialogs (the Qt ones when none is given).
    ShellViewerWindows(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& mainWindow,
                       platform::ui::FileDialogs* dialogs = nullptr);

    // A new image viewer on the hand-over values of the Viewer, loaded.
    QWidget* CreateImageWindow();

    // Exam list
    // The list window of the kind the Viewer's pending flags name; nullptr when its load
    // failed (it has shown its message).
    QWidget* CreateExamListWindow();
    QWidget* CreatePreviewWindow();
    void ShowPreviewPicture(QWidget* preview, const std::string& path);
    QWidget* CreateQuickViewWindow(const std::string& examId);
    QWidget* CreateReportWindow(const std::string& path);

    ViewerValues& Values() { return values_; }
    ViewerScope Scope();

  private:
    archiveviewer::Viewer& v_;
    archiveviewer::MDIForm1*& main_;
    platform::ui::QtFileDialogs qtDialogs_;
    platform::ui::FileDialogs* dialogs_;
    ViewerValues values_;
};

}  // namespace viewers
