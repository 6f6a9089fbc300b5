/*
 * Builds the set of callbacks through which the legacy-store windows reach the rest of the
 * program. The callbacks hold references to the viewer, the main window pointer and the viewer
 * windows, so all three must outlive the returned links. The main window pointer is read at each
 * call, not when the links are made, so it may still be null at that time.
 */
#include "archiveviewer/search/form_arh_data_mdb_uxf_links.h"

#include <QLabel>

#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form11.h"
#include "archiveviewer/viewers/form2.h"
#include "platform/sys/process.h"

namespace archiveviewer::search {

namespace {

QIcon KindIcon(archiveviewer::MDIForm1* main, int kind) {
    if (!main) return QIcon();
    // Any kind other than the two image kinds takes the document picture. A missing main window or
    // picture gives an empty icon.
    const QLabel* picture = kind == kUxfImages ? main->Image_BW : kind == kUxfColourImages ? main->Image_Color : main->Image_Doc;
    return picture ? QIcon(picture->pixmap()) : QIcon();
}

}  // namespace

LegacyLinks ProgramLegacyLinks(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& main,
                               viewers::ShellViewerWindows& viewerWindows, platform::ui::FileDialogs* dialogs) {
    LegacyLinks l;
    l.showChild = [&main](QWidget* w, const std::string& caption) {
        if (main) main->ShowChild(w, caption, 0, 0);
    };
    l.icon = [&main](int kind) { return KindIcon(main, kind); };
    // Each opening is another window.
    l.openViewer = [&v, &main, &viewerWindows](int kind, const std::string& path, const std::string& caption) {
        // Caption and path are set before the window is created, so they are already in place
        // while its constructor runs.
        v.ViewerWindowCaption = caption;
        viewerWindows.Values().LegacyObjectPath = path;
        QWidget* w = nullptr;
        if (kind == kUxfImages) {
            w = new viewers::Form1(viewerWindows.Scope());
        } else if (kind == kUxfColourImages) {
            w = new viewers::Form11(viewerWindows.Scope());
        } else {
            auto* report = new viewers::Form2(viewerWindows.Scope());
            // The report window is handed its path directly.
            report->OpenReport(path);
            w = report;
        }
        w->setWindowIcon(KindIcon(main, kind));
        // The image windows size themselves to their picture; the report takes a page's width.
        if (main) main->ShowChild(w, caption, kind == kUxfDocuments ? 9600 : 0, kind == kUxfDocuments ? 7800 : 0);
    };
    l.dialogs = dialogs;
    l.startProgram = [](const std::vector<std::string>& argv) { return platform::StartProgramArgs(argv, 1); };
    return l;
}

}  // namespace archiveviewer::search
