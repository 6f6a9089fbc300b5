#pragma once
// The windows of other folders as this program builds them, for the shell's commands.
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "archiveviewer/viewers/shell_windows.h"

namespace archiveviewer {

class ProgramWindows final : public ViewerWindows {
  public:
    ProgramWindows(Viewer& v, MDIForm1*& mainWindow) : v_(v), main_(mainWindow), viewers_(v, mainWindow) {}

    bool Available(ViewerWindowKind kind) const override;
    QWidget* CreateImageWindow() override;
    QWidget* CreateExamListWindow() override;
    QWidget* CreateAllArchivesWindow() override;
    QWidget* CreateLegacyStoreWindow() override;
    void ShowCalendar() override;

  private:
    Viewer& v_;
    MDIForm1*& main_;
    viewers::ShellViewerWindows viewers_;  // the image, bitmap, report and quick-view windows
};

}  // namespace archiveviewer
