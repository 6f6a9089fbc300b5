#pragma once
// The archive viewer's program-wide values that its viewer windows read and share: what an
// opener hands the next window, the display window of the image rendered last, the filter
// set letters, and the settings read at start. The shell holds one of these for the run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archiveviewer/shell/viewer.h"
#include "core/app_context.h"
#include "platform/ui/file_dialog.h"

class QDialog;

namespace viewers {

// [View] as read at start, already kept within its limits: the shell's values.
using ViewDefaults = archiveviewer::ViewerViewDefaults;

struct ViewerValues {
    // Handed over by the command that opens a window.
    std::string ViewerFilePath;
    std::vector<std::uint8_t> ViewerImagePathBytes = std::vector<std::uint8_t>(256, 0);
    std::string ViewerWindowCaption;
    std::int32_t ViewerRotateDefault = 0;
    bool ImageFromWorkingData = false;
    std::string LegacyObjectPath;
    std::string QuickBmpPath, QuickBmpMonthPath, QuickGifPath, QuickGifMonthPath, QuickTxtPath, QuickTxtMonthPath;

    // Shared by every image viewer window.
    std::int32_t MinHistRW = 0, MaxHistRW = 0, MedHistRW = 0;
    std::string EnhanceSetLetter = "L", SmoothSetLetter = "L";

    // Settings of the start.
    ViewDefaults view;
    std::vector<std::string> LegacyStorePaths;  // store k is entry k − 1
    bool ViewerLogOn = false;
    std::string ArcDrive = "a:";
    std::vector<std::string> ArchiveLocations;  // the archive roots; empty entries are unused
    std::int32_t ViewerIsReadOnly = 0;
    std::string PathWord;
};

// What the windows ask of the shell around them.
struct ViewerLinks {
    std::function<void()> WaitWhileCaptureMarker;
    // Panel 3 of the main window's status bar.
    std::function<void(const std::string&)> MainStatusText;
    std::function<void(const std::string& key, const std::string& value)> LogViewer;
    // Starts a program by argument vector; the result is not awaited.
    std::function<int(const std::vector<std::string>&)> startProgram;
    platform::ui::FileDialogs* dialogs = nullptr;
    // Shows a modal box and returns when it is closed (tests close it themselves).
    std::function<void(QDialog&)> runModal;
};

// The running program's values and the shell's links, as each window takes them.
struct ViewerScope {
    core::AppContext& ctx;
    ViewerValues& values;
    ViewerLinks links;
};

}  // namespace viewers
