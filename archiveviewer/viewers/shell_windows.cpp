/*
 * Opens the viewer windows for the shell. Scope copies the shell's current values and settings
 * into the shared values_ and wraps the shell's helpers as callbacks; the image, quick view and
 * report windows are built on a fresh one, while the exam list and the preview work from the
 * Viewer directly. The callbacks capture this object, so it must outlive their use.
 */
#include "archiveviewer/viewers/shell_windows.h"

#include <QLabel>
#include <QStatusBar>

#include "archiveviewer/shell/form_arh_data.h"
#include "archiveviewer/shell/form_arh_data_commands.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "archiveviewer/viewers/quick_view_paths.h"
#include "platform/sys/process.h"

namespace viewers {

// mainWindow is held as a reference to the shell's pointer, so the callbacks see the main window
// of the moment they run, or null.
ShellViewerWindows::ShellViewerWindows(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& mainWindow,
                                       platform::ui::FileDialogs* dialogs)
    : v_(v), main_(mainWindow), dialogs_(dialogs ? dialogs : &qtDialogs_) {}

ViewerScope ShellViewerWindows::Scope() {
    const archiveviewer::ViewerSettings& s = v_.settings;
    ViewerValues& w = values_;
    w.ViewerImagePathBytes = v_.ViewerImagePathBytes;
    // Pads with zeros to at least 256 bytes; a longer path keeps its length.
    w.ViewerImagePathBytes.resize(std::max<std::size_t>(256, w.ViewerImagePathBytes.size()), 0);
    w.ViewerWindowCaption = v_.ViewerWindowCaption;
    w.ViewerRotateDefault = v_.ViewerRotateDefault;
    w.ImageFromWorkingData = v_.ImageFromWorkingData;
    w.view = v_.view;
    // The clamp keeps the copied range valid: a count of 7 takes three paths, a negative one none.
    w.LegacyStorePaths.assign(s.UxfPaths.begin(), s.UxfPaths.begin() + std::clamp(s.UxfCount, 0, 3));
    w.ViewerLogOn = s.WriteLogOn;
    w.ArcDrive = s.ArcDrive;
    w.ArchiveLocations.assign(v_.ArchivePaths.begin(), v_.ArchivePaths.end());
    w.ViewerIsReadOnly = s.ViewerIsReadOnly;
    w.PathWord = s.PathWord;
    ViewerLinks l;
    l.WaitWhileCaptureMarker = [this] { archiveviewer::WaitWhileCaptureMarker(v_, main_); };
    l.MainStatusText = [this](const std::string& text) {
        if (main_ && main_->StatusBar1) main_->StatusBar1->showMessage(QString::fromStdString(text));
    };
    l.LogViewer = [this](const std::string& key, const std::string& value) { archiveviewer::LogViewer(v_, key, value); };
    l.startProgram = [](const std::vector<std::string>& argv) { return platform::StartProgramArgs(argv, 1); };
    l.dialogs = dialogs_;
    return ViewerScope{v_.ctx, values_, l};
}

QWidget* ShellViewerWindows::CreateImageWindow() { return new Form1(Scope()); }

// Exam list

QWidget* ShellViewerWindows::CreateExamListWindow() {
    auto* w = new archiveviewer::Form_ArhData(v_, main_);
    // The commands are attached only to a list that loaded; a failed one is deleted here, as the
    // caller gets nullptr.
    if (!w->Form_Load()) {
        delete w;
        return nullptr;
    }
    archiveviewer::AttachListCommands(*w);
    return w;
}

QWidget* ShellViewerWindows::CreatePreviewWindow() { return new Form6(v_.PreviewShown); }

void ShellViewerWindows::ShowPreviewPicture(QWidget* preview, const std::string& path) {
    auto* form = dynamic_cast<Form6*>(preview);
    if (!form) return;
    if (path.empty()) form->Image1->clear();
    else form->ShowPicture(path);
}

QWidget* ShellViewerWindows::CreateQuickViewWindow(const std::string& examId) {
    // The paths must be in values_ before the window is constructed on them.
    SetQuickViewPaths(values_, v_.ctx.BigExamsPath, examId);
    return new Form_QuikView(Scope());
}

QWidget* ShellViewerWindows::CreateReportWindow(const std::string& path) {
    auto* w = new Form2(Scope());
    // A report that does not open leaves no window behind.
    if (w->OpenReport(path)) return w;
    delete w;
    return nullptr;
}

}  // namespace viewers
