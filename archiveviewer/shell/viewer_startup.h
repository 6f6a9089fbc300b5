#pragma once
// The viewer's start: the shared settings file checked and read, the language, the test
// switches, its folders, older language and icon files moved in place, the check that the
// archive writer's and the login window's language files are installed, the texts of the
// critical messages, then the login window. Every refusal shows one fixed message and
// ends the start before any window exists.
#include <functional>
#include <string>

#include "archiveviewer/shell/viewer.h"
#include "core/station_settings.h"

class QWidget;

namespace archiveviewer {

struct ViewerStartupHooks {
    std::string appPath;  // empty: the running program's folder
    std::function<void(const std::string&)> languageKnown;  // the language, once read
    std::function<void()> openLogin;
};

enum class ViewerStartResult { Running, Ended };

ViewerStartResult Main(Viewer& v, const ViewerStartupHooks& hooks);

// The steps of Main that read the settings; EndProgram after the refusal's message.
core::SettingsResult CheckIniAndLoadSettings(Viewer& v);

// 1 when the probe file <folder>\1234567890987654321.321 can be made anew and read; the
// probe stays in the folder. 0 for an empty folder text or one that cannot be written.
int FolderWritableNoCleanup(std::string_view folder);

// After the login: the working folder's catalogue tables, the sex marks and result names,
// and the image window's start values; the wait box stands meanwhile (when a parent for it
// is given).
void LoadSettingsAfterLogin(Viewer& v, QWidget* waitBoxParent);

}  // namespace archiveviewer
