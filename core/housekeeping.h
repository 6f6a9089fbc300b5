#pragma once
// Tidying of the program and data folders at start and exit, and the capture marker
// IsCapture.123 with which the capture station tells the other stations that it is
// writing an examination. Nothing here shows a message or reports a failure; every loop
// is bounded by a step limit, also when the same file cannot be removed.
#include <cstdint>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace core {

// Which data the workstation shows: an archive, a temporary archive, or the working data.
struct DataMode {
    bool ArchiveMode = false;
    bool TempArchiveMode = false;
};

void PurgeWorkTempFiles(const AppContext& ctx, DataMode mode);                              // Temp\*?.tmp
void PurgeConsoleAddFiles(const AppContext& ctx, const StationSettings& s, DataMode mode);  // Temp\Add<NN>…
void PurgeAppTempFiles(const AppContext& ctx);                                              // AppPath\Temp
void PurgePhysdatFiles(const AppContext& ctx, const StationSettings& s, DataMode mode);     // Physdat\*.psd
void PurgeOldRequestFiles(const AppContext& ctx, const StationSettings& s, DataMode mode);  // mph*.req

// The hidden temporaries that killed writes of this computer left beside settings, language
// files, logs and the examination files of the program and work folders (the list's own
// are the exam store's). Live ones of other processes and stations stay.
void RemoveLeftoverTemporaries(const AppContext& ctx, DataMode mode);

void MoveLanguageFilesIntoLang(const AppContext& ctx);  // AppPath\Form*.<LangCode> into Lang
void MoveIconsIntoIco(const AppContext& ctx);           // AppPath\*.ico into ICO
void MoveShortIconsIntoIco(const AppContext& ctx);      // only names of one to three characters

// Loose previews and report texts of the big-examinations folder into their yyyyMM folders.
void SortBmpsIntoMonthFolders(const AppContext& ctx);
void SortGifsIntoMonthFolders(const AppContext& ctx);
void SortTextsIntoMonthFolders(const AppContext& ctx);

// Counts the unprocessed originals in WorkPath\Orig; from OrigImageLimit - 300 on, deletes
// those written more than 5 day numbers before today and returns how many stay.
std::int32_t PurgeOldOriginals(const AppContext& ctx, const StationSettings& s);

// year × 366 + month × 30.5 + day, rounded half to even: orders dates, counts no days.
std::int32_t DayNumber(int year, int month, int day);

// The capture marker <WorkPath>\IsCapture.123.
void CreateCaptureMarker(const AppContext& ctx);
void DeleteCaptureMarker(const AppContext& ctx);

}  // namespace core
