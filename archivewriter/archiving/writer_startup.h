#pragma once
// The archive writer's start-up: settings, language files, program folders, the drive and
// label checks, the refusal beside a running workstation or a second archive writer, the
// backup offer, the DICOM folder, the switches, the transliteration table and the user font,
// then the login window. Every refusal shows one message and ends the start before any
// window exists.
#include <functional>
#include <string>
#include <vector>

#include "archivewriter/archiving/archive_writer.h"

namespace archivewriter {

inline constexpr const char* kWriterLockName = "STELMO.EXE.lock";

struct WriterStartupHooks {
    std::string appPath;  // empty: the running program's folder
    std::function<std::vector<std::string>()> fontFamilies;
    std::function<void(const std::string&)> languageKnown;  // the language, once read
    std::function<void()> openLogin;
    // Starts another program (argv[0] its path) and gives its process id, -1 when it could
    // not be started; empty: the platform's start.
    std::function<int(const std::vector<std::string>& argv)> startProgram;
};

enum class WriterStartResult { Running, Ended };

WriterStartResult WriterMain(ArchiveWriter& w, const WriterStartupHooks& hooks);

// Removes the hidden temporaries that killed writes of ended processes left in the program
// folder, the index folders, the work folder's lists and all through the disc image.
void RemoveWriterLeftovers(const core::AppContext& ctx, const WriterSettings& s);

// Moves <AppPath>\Form*.<LangCode> into <AppPath>\Lang, at most 30 files (a file that cannot
// be moved, because Lang holds one of that name, is met again on every pass and stays).
void MoveLanguageFilesToLang(const core::AppContext& ctx);

// The transliteration table of <AppPath>\<LangCode>.eng, switched on when that file exists.
void LoadTransliterationArchival(core::AppContext& ctx);

// True when the workstation of this program folder is running: it holds its instance lock
// from start to the unload of its main window, whatever its language.
bool WorkstationRunning(const core::AppContext& ctx);

}  // namespace archivewriter
