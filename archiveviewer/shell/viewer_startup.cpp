/*
 * Brings the viewer from nothing to its login, then loads what the list and image windows need.
 * Main sets the paths and code page, has the INI file checked and read, prepares the folders and
 * language files and calls the login hook; LoadSettingsAfterLogin belongs after that, as it relies
 * on the paths, language and code page set there. A check that fails shows its message and returns
 * EndProgram, which Main turns into Ended. The results are kept in the Viewer passed through all
 * steps.
 */
#include "archiveviewer/shell/viewer_startup.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <filesystem>
#include <system_error>

#include "archiveviewer/shell/catalogue_tables.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "core/backup_swap.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/housekeeping.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/settings_reading.h"
#include "core/startup.h"
#include "platform/helper/ff_calls.h"
#include "workstation/examstore/text_field.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/station_codepage.h"

namespace archiveviewer {

namespace {

using core::SettingsResult;
using platform::ui::MsgIcon;

// FolderWritableNoCleanup deletes any file of this name before it writes its own, so it must stay
// a name nobody uses for data.
constexpr const char* kProbeName = "1234567890987654321.321";

// Returns EndProgram so that a check can show its message and leave in one statement.
SettingsResult Refuse(const Viewer& v, const std::string& text, MsgIcon icon = MsgIcon::Critical) {
    ShowViewerMessage(v.ctx, text, icon);
    return SettingsResult::EndProgram;
}

std::string InvalidKey(const char* key) {
    return std::string("Invalid value of key \"") + key + "\" in initialization file \"Lumbra.Ini\".";
}

// A text value as the start reads it: cut at its first control character, left-trimmed.
std::string Text(const Viewer& v, const char* section, const char* key, std::string_view def) {
    return core::ReadSettingText(v.ctx, section, key, def);
}

SettingsResult ValidateWorkPath(Viewer& v) {
    const std::string work = Text(v, "MAIN", "WorkPath", v.ctx.AppPath);
    // Only checked here; ReadMainSettings reads the path again and stores it in the context.
    if (FolderWritableNoCleanup(work) == 0)
        return Refuse(v, InvalidKey("WorkPath") +
                             " Possible \"Lumbra.Ini\" is absent in folder, defined by \"WorkPath\".");
    // Any value but 0 counts as 1.
    v.settings.ViewerSecNameOrID = core::IniGetIntSave(v.ctx, "VIEW", "ViewerSecNameOrID", 0) != 0 ? 1 : 0;
    return SettingsResult::Continue;
}

void ReadUxfFolders(Viewer& v) {
    // The store table holds three entries: a larger count reads no path beyond them.
    v.settings.UxfCount = std::clamp(core::IniGetIntSave(v.ctx, "UXF", "UXFNum", 0), 0, kLegacyStores);
    // Entries past the count stay empty; with a count of 2 only UXFPath0 and UXFPath1 are read.
    v.settings.UxfPaths.fill("");
    for (int i = 0; i < v.settings.UxfCount; ++i)
        v.settings.UxfPaths[std::size_t(i)] = core::IniGetStrSave(v.ctx, "UXF", "UXFPath" + std::to_string(i), "");
}

SettingsResult ValidateArcTempDrives(const Viewer& v) {
    // The shortest value accepted is a letter and a colon. The empty default makes a missing key
    // fail, which the "a:" given in ReadMainSettings would not.
    if (Text(v, "MAIN", "ArcDrive", "").size() < 2) return Refuse(v, InvalidKey("ArcDrive"));
    if (Text(v, "MAIN", "TempDrive", "").size() < 2) return Refuse(v, InvalidKey("TempDrive"));
    return SettingsResult::Continue;
}

SettingsResult ReadMainSettings(Viewer& v) {
    ViewerSettings& s = v.settings;
    bool ok = true;
    // An unreadable number gives 0 and clears ok. The flag is looked at after a group of keys, so
    // one message stands for all of them.
    auto number = [&](const char* section, const char* key, const char* def) {
        const auto n = core::SettingTextToInt(Text(v, section, key, def));
        if (!n) ok = false;
        return n.value_or(0);
    };
    // Preferens and XRay are read only for the check: their values are dropped, but an unreadable
    // one still ends the start.
    number("MAIN", "Preferens", "1");
    s.ConsoleNum = number("MAIN", "ConsoleNum", "1");
    s.ConsoleCur = number("MAIN", "ConsoleCur", "1");
    s.UserMode = number("MAIN", "User", "1");
    number("MAIN", "XRay", "0");
    if (!ok) return Refuse(v, "Invalid section \"Main\" in initialization file \"Lumbra.Ini\".");
    s.ViewerIsReadOnly = core::IniGetIntSave(v.ctx, "MAIN", "ViewerIsReadOnly", 0);
    core::IniGetIntSave(v.ctx, "MAIN", "ViewerTresDB", 10000);
    v.ctx.WorkPath = Text(v, "MAIN", "WorkPath", v.ctx.AppPath);
    const std::string big = Text(v, "MAIN", "BigExamsPath", "");
    // Falls back to the work folder when the index folder is empty or cannot be written, so
    // WorkPath has to be set first.
    v.ctx.BigExamsPath = FolderWritableNoCleanup(big) == 1 ? big : v.ctx.WorkPath;
    s.UseReadControl = core::IniGetIntSave(v.ctx, "Network", "UseReadControl", 0) == 1;
    s.ArcDrive = Text(v, "MAIN", "ArcDrive", "a:");
    s.TempDrive = Text(v, "MAIN", "TempDrive", "a:");
    s.ExtendedArc = number("MAIN", "ExtendedArc", "0");
    // The flag was still true after the first group, so this can only be about ExtendedArc.
    if (!ok) return Refuse(v, "Invalid section \"Main\" in initialization file \"Lumbra.Ini\".");
    s.PathExcel = Text(v, "External", "PathExcel", "");
    s.PathAccess = Text(v, "External", "PathAccess", "");
    s.PathWord = Text(v, "External", "PathWord", "");
    return SettingsResult::Continue;
}

void CreateFolderQuietly(const std::string& path) {
    std::error_code ec;
    // With the error code passed in, a folder that cannot be made does not throw and the start
    // goes on; one that exists already is no error.
    std::filesystem::create_directories(platform::ResolvePath(path), ec);
}

void CreateViewerFolders(const Viewer& v) {
    for (const char* f : {"Calendar", "Report", "Template", "Temp", "Lang", "ICO"})
        CreateFolderQuietly(v.ctx.AppPath + "\\" + f);
}

// The two files bind the viewer to the installation of the archive writer.
SettingsResult CheckViewerLanguageFiles(const Viewer& v) {
    // With the language "Rus" these are Form_Arh.Rus and Form_UserArhView.Rus.
    for (const char* form : {"Form_Arh", "Form_UserArhView"}) {
        const std::string name = std::string(form) + "." + v.ctx.LangCode;
        if (core::FileExists(v.ctx.AppPath + "\\Lang\\" + name) != 1)
            return Refuse(v, "File " + name + " is not found");
    }
    return SettingsResult::Continue;
}

void LoadErrorTexts(Viewer& v) {
    auto global = [&](const char* key) { return core::LangTextNoFallback(v.ctx, "Form_ArhData", "Global", key); };
    // The blanks belong to the texts, because ShowViewerCritical puts the code between ErrorText
    // and RebootText without adding its own.
    v.ctx.ErrorText = examstore::FitText(global("Error") + " ", 8);
    v.ctx.AddressText = examstore::FitText(" " + global("AddressToDevelopers") + " ", 27);
    v.ctx.RebootText = examstore::FitText(" " + global("RebootComputer") + " ", 26);
}

}  // namespace

// Tests by really creating a file, which stays in the folder until the next test deletes it. Gives
// 1 or 0, not the 1 and −1 of PathExistsByFind.
int FolderWritableNoCleanup(std::string_view folder) {
    // With an empty folder the probe path would begin with the backslash and name a place nobody
    // asked about.
    if (core::TrimAtControl(folder).empty()) return 0;
    const std::string probe = std::string(folder) + "\\" + kProbeName;
    // An old probe goes first, so that finding the file at the end shows that this call made it.
    platform::DeleteFile(probe);
    int created = core::CreateFileWrite(probe);
    if (created <= 0) return 0;
    platform::FfClose(created);
    return core::FileExists(probe) == 1 ? 1 : 0;
}

// The first refusal ends the chain, and the steps after it read nothing. ReadMainSettings comes
// last because it relies on the work path and drives having been checked.
SettingsResult CheckIniAndLoadSettings(Viewer& v) {
    if (core::FileExists(v.ctx.MainIniPath) != 1)
        return Refuse(v, "File \"Lumbra.Ini\" is absent or corrupted.", MsgIcon::None);
    if (ValidateWorkPath(v) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    ReadUxfFolders(v);
    if (ValidateArcTempDrives(v) == SettingsResult::EndProgram) return SettingsResult::EndProgram;
    return ReadMainSettings(v);
}

// Openings that end early never reach the login hook; the user has then been given the reason by
// the check that failed.
ViewerStartResult Main(Viewer& v, const ViewerStartupHooks& hooks) {
    core::AppContext& ctx = v.ctx;
    core::SetProgramPaths(ctx, hooks.appPath.empty() ? core::GetAppPath() : hooks.appPath);
    ctx.MainIniPath = ctx.AppPath + "\\lumbra.ini";
    // Set before the first INI text is read and before any log is written, since both work with
    // the context's code page.
    ctx.codePage = platform::StationCodePage(platform::ResolvePath(ctx.AppPath));
    std::error_code ec;
    std::filesystem::current_path(platform::ResolvePath(ctx.AppPath), ec);

    if (CheckIniAndLoadSettings(v) == SettingsResult::EndProgram) return ViewerStartResult::Ended;
    ctx.LangCode = core::IniGetStrSave(ctx, "Main", "Lang", "Eng");
    // "RUS" and "rus" become "Rus", the spelling used as a file ending and in later comparisons;
    // other codes stay as written.
    if (platform::UpperText(ctx.LangCode) == "RUS") ctx.LangCode = "Rus";
    // Comes before the language files are checked, so the hook runs even when a missing file then
    // ends the start.
    if (hooks.languageKnown) hooks.languageKnown(ctx.LangCode);

    v.settings.LoadingTimingOn = core::IniGetIntSave(ctx, "TEST", "ViewerLoadingCDTest", 0) > 0;
    if (v.settings.LoadingTimingOn && !platform::PathExists(ctx.AppPath + "\\time.ini"))
        core::CreateEmptyFile(ctx.AppPath + "\\time.ini");
    v.settings.ViewerTestCreateDb = core::IniGetIntSave(ctx, "TEST", "ViewerTestCreateDb", 0);
    v.settings.WriteLogOn = core::IniGetIntSave(ctx, "TEST", "ViewerWriteLog", 0) == 1;
    if (v.settings.LoadingTimingOn) LogTiming(v, "Begin application load");

    // The folder must exist before anything is logged. The log itself is deleted at each start and
    // covers one run, whereas time.ini is kept.
    CreateFolderQuietly(ctx.AppPath + "\\Error");
    platform::DeleteFile(ctx.AppPath + "\\Error\\Vornak.log");
    // Makes Lang and ICO, into which the two moves below put their files.
    CreateViewerFolders(v);
    RemoveAllArchivesWorkingCopy(v);
    core::MoveLanguageFilesIntoLang(ctx);
    core::MoveShortIconsIntoIco(ctx);
    // A backup or restore killed in the middle is completed before any list is read.
    core::CompleteInterruptedBackup(ctx);

    // Checked only after the move into Lang, or files still lying elsewhere would count as
    // missing.
    if (CheckViewerLanguageFiles(v) == SettingsResult::EndProgram) return ViewerStartResult::Ended;
    // From here on critical messages have their wording; the refusals above carry their own
    // English text.
    LoadErrorTexts(v);
    ctx.UserFont = core::IniGetStrSave(ctx, "MAIN", "UserFont", "MS Sans Serif");
    // Logged before the login opens, so the time the user spends there is not counted as loading.
    if (v.settings.LoadingTimingOn) LogTiming(v, "End application load");

    if (hooks.openLogin) hooks.openLogin();
    return ViewerStartResult::Running;
}

void LoadSettingsAfterLogin(Viewer& v, QWidget* waitBoxParent) {
    // Lives until the function returns, which keeps the box on screen during the whole load.
    std::unique_ptr<Form5> box;
    // A widget cannot exist without a QApplication, so a caller without one gets the data and no
    // box.
    if (waitBoxParent || QApplication::instance()) {
        box = std::make_unique<Form5>(waitBoxParent);
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
        // The box must not take the keyboard focus from the window the user is in.
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        box->ShowNow(v.ctx.LangCode == "Rus" ? "Загрузка данных. Подождите..." : "Data loading. Please wait...");
    }
    LoadWorkCatalogue(v);

    auto global = [&](const char* key) { return core::LangTextNoFallback(v.ctx, "Form_ArhData", "Global", key); };
    const char* sex[] = {"Sex0", "Sex1", "Sex2"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string t = global(sex[i]);
        // The first character is cut in the single-byte code page: in UTF-8 a Cyrillic letter has
        // two bytes, and one byte of it would be no letter.
        v.SexTexts[i] = t.empty() ? "" : platform::FromAnsi(platform::ToAnsi(t, v.ctx.codePage).substr(0, 1), v.ctx.codePage);
    }
    const char* results[] = {"ResultNoWrite", "ResultReport", "ResultNorm", "ResultTechCont", "ResultContPat",
                             "ResultPatology"};
    // The position in the list is the result's code: code 3 shows the text of ResultTechCont.
    // Reordering the keys would mislabel results.
    for (std::size_t i = 0; i < 6; ++i) v.ResultTexts[i] = global(results[i]);

    // The value read is written back before the clamp.
    auto view = [&](const char* key, std::int32_t def, std::int32_t lo, std::int32_t hi) {
        // For the width, limited to 260 … 1035, a stored 200 gives 260 and 2000 gives 1035.
        return std::clamp(core::IniGetIntSave(v.ctx, "View", key, def), lo, hi);
    };
    ViewerViewDefaults& d = v.view;
    d.ZoomDefault = view("ViewerZoomDefault", 1, 0, 3);
    // Not clamped like its neighbours: only exactly 1 switches it on, so 2 gives 0, while
    // ViewerNegativeDefault turns 2 into 1.
    d.ZoomNoResize = core::IniGetIntSave(v.ctx, "View", "ViewerZoomNoResize", 0) == 1 ? 1 : 0;
    d.WidthDefault = view("ViewerWidthDefault", 520, 260, 1035);
    d.HeigthDefault = view("ViewerHeigthDefault", 587, 335, 1107);
    d.LeftDefault = view("ViewerLeftDefault", 0, 0, 1023);
    d.TopDefault = view("ViewerTopDefault", 0, 0, 1023);
    d.NegativeDefault = view("ViewerNegativeDefault", 0, 0, 1);
}

}  // namespace archiveviewer
