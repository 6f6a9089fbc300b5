#pragma once
// The legacy-store windows' links as the program makes them: children of the main window,
// store objects opened in new image, bitmap and report windows with the main window's
// pictures as icons, the save dialogs and the start of the database program.
#include "archiveviewer/search/form_list_image_uxf.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/viewers/shell_windows.h"

namespace archiveviewer::search {

LegacyLinks ProgramLegacyLinks(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& main,
                               viewers::ShellViewerWindows& viewerWindows, platform::ui::FileDialogs* dialogs);

}  // namespace archiveviewer::search
