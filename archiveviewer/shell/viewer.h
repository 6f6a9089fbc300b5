#pragma once
// The archive viewer's program-wide state: the start-up values, the tables loaded after the
// login, the archive locations and the open-once flags of the list windows, and the values
// an opener hands to the window it creates. One object per program, so tests can start one
// afresh on a temporary folder.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archivewriter/selection/archive_index_record.h"
#include "core/app_context.h"
#include "viewernotes/viewer_note_record.h"

namespace archiveviewer {

class ViewerWindows;

inline constexpr int kArchiveLocations = 100;
inline constexpr int kLegacyStores = 3;

struct ViewerSettings {
    std::int32_t ConsoleNum = 1;
    std::int32_t ConsoleCur = 1;
    std::int32_t UserMode = 1;  // [MAIN] User, then the role of the login
    std::int32_t ExtendedArc = 0;
    std::int32_t ViewerIsReadOnly = 0;
    bool UseReadControl = false;
    std::string ArcDrive;
    std::string TempDrive;
    std::string PathExcel, PathAccess, PathWord;
    std::int32_t ViewerSecNameOrID = 0;  // 1: the second-name field holds the case-history number
    std::int32_t UxfCount = 0;           // 0 … 3: the store table holds three
    std::array<std::string, kLegacyStores> UxfPaths;
    bool LoadingTimingOn = false;  // [TEST] ViewerLoadingCDTest
    std::int32_t ViewerTestCreateDb = 0;
    bool WriteLogOn = false;  // [TEST] ViewerWriteLog = 1
};

// Start values of the image window, clamped as read.
struct ViewerViewDefaults {
    std::int32_t ZoomDefault = 1;
    std::int32_t ZoomNoResize = 0;
    std::int32_t WidthDefault = 520;
    std::int32_t HeigthDefault = 587;
    std::int32_t LeftDefault = 0;
    std::int32_t TopDefault = 0;
    std::int32_t NegativeDefault = 0;
};

// Names and icon codes of one examination catalogue.
struct CatalogueTables {
    std::array<std::array<std::string, 10>, 100> icons;  // 3 characters, "NPR" for none
    std::array<std::string, 100> examCaptions;           // entry 0 "! No data"
    std::int32_t examCount = 0;
    std::array<std::string, 10> projectionCaptions;  // entry 0 "! No data"
    std::int32_t projectionCount = 0;
};

struct Viewer {
    Viewer() { ctx.LangCode = "Eng"; }

    core::AppContext ctx;
    ViewerSettings settings;
    ViewerViewDefaults view;

    // After the login.
    std::array<std::string, 3> SexTexts;     // one character each: unset, female, male
    std::array<std::string, 6> ResultTexts;  // analysis results 0 … 5
    CatalogueTables work;                    // the working folder's catalogue
    CatalogueTables location;                // the catalogue of the list last loaded elsewhere

    // Archive locations and the list windows' open-once and pending flags.
    std::array<std::string, kArchiveLocations> ArchivePaths;
    std::string CurrentLocation;
    bool AllArchivesShown = false;
    bool CurrentListOpen = false, TemporaryListOpen = false;
    std::array<bool, kArchiveLocations> ArchiveListOpen{};
    bool CurrentListPending = false, TemporaryListPending = false;
    std::array<bool, kArchiveLocations> ArchiveListPending{};

    // Legacy stores.
    std::int32_t CurrentUxfStore = 0;  // 1 … 3
    std::array<bool, kLegacyStores> UxfStoreOpen{};

    // Handed to the image window created next.
    std::vector<std::uint8_t> ViewerImagePathBytes;  // zero-terminated single-byte path
    std::string ViewerWindowCaption;
    std::int32_t ViewerRotateDefault = 0;
    bool ImageFromWorkingData = false;  // the image lies in <WorkPath>\IXO

    // The current list's preview window is open; its own closing clears it.
    bool PreviewShown = false;

    // The search of the list windows: filled by the search dialog.
    selection::ArchiveIndexRecord FindCriteria = NoFindCriteria();
    bool SurnamePrefixMatch = false;  // the surname as a beginning, not the whole name
    std::int16_t FindConfirmed = 0;   // −1 after a search dialog's Find, 0 after its Cancel
    std::string FindListFolder;       // the data folder whose lists the exam search dialog shows

    static selection::ArchiveIndexRecord NoFindCriteria() {
        selection::ArchiveIndexRecord r;
        r.sex = 3;             // any sex
        r.analysisResult = 6;  // any result
        r.imageTaken = 2;      // taken or not
        return r;
    }

    // Notes and diary: the note the list window hands to the note window.
    viewernotes::ViewerNoteRecord PendingViewerNote;

    ViewerWindows* windows = nullptr;  // set by the program

    // Ends the program at once (the real program leaves its event loop); set by the program.
    std::function<void()> endProgram;
    bool ended = false;
    void EndProgram() {
        ended = true;
        if (endProgram) endProgram();
    }
};

}  // namespace archiveviewer
