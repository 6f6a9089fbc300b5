/*
 * Takes the archive writer from its program folder to the login, or stops on the way. WriterMain
 * runs the steps in a fixed order and fills the context and settings inside the caller's
 * ArchiveWriter, which the later steps and the windows then read. Paths, settings and language
 * come first because the messages depend on them. The checks for a running workstation and a
 * second writer come before the cleaning and the repairs, which would otherwise disturb files in
 * use. The run lock belongs to the ArchiveWriter and outlasts the call.
 */
#include "archivewriter/archiving/writer_startup.h"

#include <filesystem>
#include <system_error>

#include "archivewriter/archiving/run_commit.h"
#include "archivewriter/common/drive_checks.h"
#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/settings_readers.h"
#include "archivewriter/common/user_font.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_messages.h"
#include "core/backup_swap.h"
#include "core/settings_reading.h"
#include "core/startup.h"
#include "core/transliteration.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/station_codepage.h"
#include "platform/sys/temp_files.h"

namespace archivewriter {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// The case of the code does not matter; a language other than Rus gets the English texts.
bool Russian(const core::AppContext& ctx) { return platform::UpperText(ctx.LangCode) == "RUS"; }

// A switch read directly: a number counts as itself, anything else as 0; nothing is written.
std::int32_t DirectSwitch(const core::AppContext& ctx, std::string_view section, std::string_view key) {
    return core::SettingTextToInt(core::ReadSettingText(ctx, section, key, "0")).value_or(0);
}

// True means that the start must end. On success the lock stays in w.instance, so it is held after
// this returns. The lock file lies in Temp, so the folders have to be made first.
bool OtherWriterRefused(ArchiveWriter& w) {
    const std::string lockFile = w.ctx.AppPath + "\\Temp\\" + kWriterLockName;
    if (w.instance.Acquire(platform::ResolvePath(lockFile).string(), "Stelmo")) return false;
    ShowWriterMessage(w.ctx, Russian(w.ctx) ? "Архиватор уже запущен!" : "The archive writer is already running!",
                      MsgIcon::Warning);
    return true;
}

// Yes to the backup question starts the backup tool of the program folder and ends the
// start: the operator runs the backup first.
bool BackupChosen(const core::AppContext& ctx, const WriterStartupHooks& hooks) {
    // Only 1 switches the offer on; 2 or a text that is no number goes on without a question.
    if (DirectSwitch(ctx, "BACKUP", "UseBackup") != 1) return false;
    const std::string question =
        LangTextSaveArchival(ctx, "Messages", "String1043", "To execute  previously Backup?", "Form_Arh");
    if (ShowWriterMessage(ctx, question, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return false;
    const std::string program = ctx.AppPath + "\\backup.exe";
    int pid = -1;
    // pid stays -1 when the program cannot be found, which leads to the same message as a failed
    // start. A hook, where set, replaces the real start.
    if (!platform::ResolveProgram(program).empty())
        pid = hooks.startProgram ? hooks.startProgram({program}) : platform::StartProgramArgs({program}, 1);
    if (pid <= 0)
        ShowWriterMessage(ctx,
                          LangTextSaveArchival(ctx, "Messages", "BackupNotStarted",
                                               "The backup tool could not be started:", "Form_Arh") +
                              " " + program,
                          MsgIcon::Critical);
    // Also reached when the tool did not start: the operator wanted the backup first, so the
    // writer does not go on without it.
    return true;
}

// The hidden temporaries of ended processes below `folder`, a few levels down.
void RemoveLeftoversBelow(const std::string& folder, int levels) {
    // levels counts the folders below this one: with 3, F:\a\b\c is still cleaned and F:\a\b\c\d
    // is not. The entries . and .. are passed over below, as they would lead back into this folder
    // or out above it.
    platform::RemoveLeftoverTemporaries(folder);
    if (levels == 0) return;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\*"))
        if ((e.attributes & platform::kAttrDirectory) && e.name != "." && e.name != "..")
            RemoveLeftoversBelow(folder + "\\" + e.name, levels - 1);
}

}  // namespace

// Needs the paths and drive settings loaded, and must run only after both running checks. The
// program and work folders are cleaned one by one without descending; only the image drives are
// searched in depth.
void RemoveWriterLeftovers(const core::AppContext& ctx, const WriterSettings& s) {
    for (const char* sub : {"", "\\Temp", "\\Error", "\\SaveConfig", "\\Lang"})
        platform::RemoveLeftoverTemporaries(ctx.AppPath + sub);
    // The index's own temporary (bigexams.tmp) lies beside its folders.
    for (const char* sub : {"", "\\BibExams", "\\SaveBibExams"})
        platform::RemoveLeftoverTemporaries(ctx.BigExamsPath + sub);
    for (const char* sub : {"\\Exams", "\\SaveExams"}) platform::RemoveLeftoverTemporaries(ctx.WorkPath + sub);
    // The disc image is burned as it stands: nothing of a killed write may stay in it.
    RemoveLeftoversBelow(s.TempDrive, 3);
    // The second drive is touched only when the setting is exactly 1.
    if (s.UseDualTempDrive == 1) RemoveLeftoversBelow(s.SecondaryTempDrive, 3);
}

void MoveLanguageFilesToLang(const core::AppContext& ctx) {
    CreateFolderRepairing(ctx, ctx.AppPath + "\\Lang", false);
    const std::string pattern = ctx.AppPath + "\\Form*." + ctx.LangCode;
    // Searches anew each time, as a moved file no longer matches. A file that cannot be moved is
    // found again and again, and the limit of 30 ends that; it also caps the files moved in one
    // start.
    for (int pass = 0; pass < 30; ++pass) {
        const auto found = platform::FindFirst(pattern);
        if (!found) break;
        const std::string from = ctx.AppPath + "\\" + found->name;
        platform::SetAttributes(from, platform::kAttrArchive);
        platform::MoveFileTo(from, ctx.AppPath + "\\Lang\\" + found->name);
    }
}

void LoadTransliterationArchival(core::AppContext& ctx) {
    core::LoadTransliteration(ctx);
    // No setting has a say here: the conversion is on exactly when a table was loaded.
    ctx.Transliteration.TranslitEnabled = ctx.Transliteration.TranslitTableLoaded;
}

// Only looks at the lock and does not take it; the title found is not compared.
bool WorkstationRunning(const core::AppContext& ctx) {
    return platform::ReadHeldLockTitle(platform::ResolvePath(core::DefaultInstanceLockFile(ctx)).string())
        .has_value();
}

// Expects a new ArchiveWriter, with its message boxes set by the caller. After an Ended that comes
// later than the lock, w still holds it until w is destroyed.
WriterStartResult WriterMain(ArchiveWriter& w, const WriterStartupHooks& hooks) {
    core::AppContext& ctx = w.ctx;
    WriterSettings& s = w.settings;
    // Everything below builds its paths from AppPath, so this comes first; a path from the hooks
    // wins over the program's own.
    core::SetProgramPaths(ctx, hooks.appPath.empty() ? core::GetAppPath() : hooks.appPath);
    ctx.codePage = platform::StationCodePage(platform::ResolvePath(ctx.AppPath));
    std::error_code ec;
    // The error code form does not throw, so a failed change of folder does not stop the start.
    std::filesystem::current_path(platform::ResolvePath(ctx.AppPath), ec);

    if (CheckIniAndLoadSettings(ctx, s) == core::SettingsResult::EndProgram) return WriterStartResult::Ended;

    ctx.LangCode = IniGetStrSaveIfMissing(ctx, "Main", "Lang", "Eng");
    if (hooks.languageKnown) hooks.languageKnown(ctx.LangCode);
    // Before the check for missing files, so that a file still lying beside the program is in Lang
    // when it is looked for.
    MoveLanguageFilesToLang(ctx);
    CheckLanguageFilesArchival(ctx);
    LoadGlobalTextsArchival(ctx);
    CreateWriterFolders(ctx);
    if (CheckArchiveVolumeLabels(ctx, s) == core::SettingsResult::EndProgram) return WriterStartResult::Ended;
    PrepareBlindTagNames(ctx, w.blindTags);

    if (WorkstationRunning(ctx)) {
        ShowWriterMessage(ctx, Russian(ctx) ? "Выгрузите главную программу!" : "Unload Tarvix software!",
                          MsgIcon::Warning);
        return WriterStartResult::Ended;
    }
    if (OtherWriterRefused(w)) return WriterStartResult::Ended;
    // Only this writer and no workstation is at work here now: what killed runs left goes.
    RemoveWriterLeftovers(ctx, s);
    // A backup or restore killed in the middle is completed before any list is read.
    core::CompleteInterruptedBackup(ctx);

    if (BackupChosen(ctx, hooks)) return WriterStartResult::Ended;

    // Every disc carries the viewer: its size comes off each disc's capacity once, here.
    s.MaxSize -= s.ViewerFileSize;
    // Equal sizes pass. The subtraction above changes the loaded value itself, so running it twice
    // on the same settings would take the viewer off twice.
    if (s.MaxSize < s.MinSize) {
        ShowWriterMessage(ctx, "Invalid value of key \"MinSize\" in section [Archive] of \"Lumbra.Ini\".",
                          MsgIcon::Critical);
        return WriterStartResult::Ended;
    }

    s.UseDICOMArchive = DirectSwitch(ctx, "DICOM", "UseDICOMArchive") == 1 ? 1 : 0;
    s.ServerDICOMPath = IniGetStrSaveIfMissing(ctx, "DICOM", "ServerDICOMPath", "");
    // The folder is tested only with the archive switched on, so an empty path does no harm
    // otherwise.
    if (s.UseDICOMArchive == 1 && FolderWritableArchival(s.ServerDICOMPath) != 1) {
        ShowWriterMessage(ctx, "DICOM Server is not found!", MsgIcon::Critical);
        return WriterStartResult::Ended;
    }
    s.DICOMViewer = IniGetIntSaveIfMissing(ctx, "DICOM", "DICOMViewer", 0);
    LoadTransliterationArchival(ctx);
    s.MessageOnlyCriticalError = IniGetIntSaveIfMissing(ctx, "Archive", "MessageOnlyCriticalError", 1);
    s.CreateLogFile = IniGetIntSaveIfMissing(ctx, "Archive", "CreateLogFile", 1);
    LoadUserFont(ctx, hooks.fontFamilies ? hooks.fontFamilies() : std::vector<std::string>{});

    // An archiving commit killed on its way is settled before the login can start a run.
    SettleInterruptedCommit(ctx, s);

    // Without a hook the start still counts as running; no window is opened.
    if (hooks.openLogin) hooks.openLogin();
    return WriterStartResult::Running;
}

}  // namespace archivewriter
