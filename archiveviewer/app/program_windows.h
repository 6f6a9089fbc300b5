#pragma once
// The windows of other folders as this program builds them, for the shell's commands.
#include <QPointer>

#include "archiveviewer/search/search_windows.h"
#include "archiveviewer/shell/form_calendar.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "archiveviewer/viewers/shell_windows.h"

namespace archiveviewer {

class ProgramWindows final : public ViewerWindows {
  public:
    // `dialogs`: the file dialogs of the windows' commands; nullptr for the program's own.
    ProgramWindows(Viewer& v, MDIForm1*& mainWindow, platform::ui::FileDialogs* dialogs = nullptr)
        : v_(v), main_(mainWindow), dialogs_(dialogs ? dialogs : &qtDialogs_), viewers_(v, mainWindow, dialogs_),
          search_(v) {}

    bool Available(ViewerWindowKind kind) const override;
    QWidget* CreateImageWindow() override;
    QWidget* CreateExamListWindow() override;
    QWidget* CreateAllArchivesWindow() override;
    QWidget* CreateLegacyStoreWindow() override;
    void ShowCalendar() override;

    // Exam list
    QWidget* CreatePreviewWindow() override;
    void ShowPreviewPicture(QWidget* preview, const std::string& path) override;
    QWidget* CreateQuickViewWindow(const std::string& examId) override;
    QWidget* CreateReportWindow(const std::string& path) override;

    // Search
    bool FindInExamList(const std::string& folder, const std::string& listCaption, QWidget* parent) override;
    QWidget* CreateExamDataWindow(const examstore::ExamRecord& exam, const selection::ArchiveIndexRecord& row) override;

  private:
    Viewer& v_;
    MDIForm1*& main_;
    platform::ui::QtFileDialogs qtDialogs_;
    platform::ui::FileDialogs* dialogs_;  // the exports' save dialogs
    viewers::ShellViewerWindows viewers_;  // the image, bitmap, report and quick-view windows
    // Notes and diary
    QPointer<Form_Calendar> calendar_;
    // Search
    search::SearchWindows search_;  // the search dialogs and the examination card
};

}  // namespace archiveviewer
