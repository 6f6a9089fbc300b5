#pragma once
// The workstation's start-up sequence, step by step, with what depends on the machine (the
// screen, the fonts) and on later subsystems (the organ-program template, the grabber, the
// windows) handed in, so every step can be run on a temporary folder.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/instance_lock.h"

namespace core {

inline constexpr std::string_view kScreenSettingsMessage =
    "Screen settings must by: Widht=1600, Height=1200, Color=True Color, Font=Small Font";

struct ScreenMetrics {
    double dpiX = 96;
    double dpiY = 96;
    int width = 1600;
    int height = 1200;  // pixels
    int depth = 24;     // bits per pixel
};

// The windows are laid out for 1200 lines at 96 dpi (15 twips a pixel) in both directions;
// the width is not tested.
bool ScreenLayoutAccepted(const ScreenMetrics& m);
bool ColourDepthAccepted(const ScreenMetrics& m);  // 24 or 32 bits a pixel

// The folder of the running program without a trailing separator.
std::string GetAppPath();

// [MAIN] Lang as the language code: any letter case of "RUS" becomes "Rus"; a missing or
// empty value has already given "Rus"; anything else stays as read.
std::string NormalizeLangCode(std::string_view lang);

// AppPath, WorkPath (= AppPath until the settings say otherwise) and MainIniPath.
void SetProgramPaths(AppContext& ctx, std::string_view appPath);

void CreateProgramFolders(const AppContext& ctx);
void CreateDataFolders(const AppContext& ctx, const StationSettings& s, std::string_view root);
void CreateLegacyStoreFolders(const AppContext& ctx, std::string_view root);

// ErrorText, AddressText and RebootText from [Global] of the main window's language file,
// cut or blank-padded to 8, 27 and 26 characters.
void LoadGlobalTexts(AppContext& ctx);

// The installed screen font named exactly [MAIN] UserFont (letter case counts), else "".
void CheckUserFont(AppContext& ctx, const std::vector<std::string>& installedFamilies);

// The lock "LUMBRA.EXE" of the program folder: true when it was taken; otherwise the
// warning in the chosen language has been shown and the program is to end.
bool SingleInstanceGuard(const AppContext& ctx, platform::InstanceLock& lock, std::string_view lockFile);
// <AppPath>\Temp\LUMBRA.EXE.lock: one lock for every user of the program folder, so the
// archive writer finds a running workstation whoever started it.
std::string DefaultInstanceLockFile(const AppContext& ctx);

struct StartupHooks {
    std::string appPath;           // empty: GetAppPath()
    std::string instanceLockFile;  // empty: DefaultInstanceLockFile
    std::function<ScreenMetrics()> screenMetrics;
    std::function<std::vector<std::string>()> fontFamilies;
    std::function<void(const std::string&)> languageKnown;  // the station's language, once read
    std::function<void()> createOrganTemplate;  // the exam catalogue's template file
    std::function<void()> startGrabber;         // the capture station's camera
    std::function<void()> openMainWindow;       // [TEST] Define = 0
    std::function<void()> openLogin;
};

enum class StartupResult { Running, Ended };

// The start-up procedure: Running once the first window is open, Ended when a step has
// refused the start (its message has been shown). The instance lock stays in `instance`.
StartupResult Main(AppContext& ctx, StationSettings& s, platform::InstanceLock& instance,
                   const StartupHooks& hooks);

}  // namespace core
