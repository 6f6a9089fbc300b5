#pragma once
// Loading the examination list file into the table, with its repairs: a missing file is
// replaced by the temporary file or the safety copy (after asking) or started empty; a
// file of the wrong size is kept aside, then replaced once by the safety copy or rebuilt
// from the records its end markers still show.
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// What the main window does for the load; every hook may be left empty.
struct ExamListLoadHooks {
    std::function<void(std::int32_t index)> insertRow;  // ВставитьI_тыйСнимокВСписок
    std::function<bool()> selectLastRow;                // false when there is no row to select
    std::function<void()> startNewExam;                 // Command_AddString_Click
    std::function<void()> restoreFromImages;            // Menu_RestoreCurDatFile_Click
    std::function<void(bool busy)> waitCursor;
};

// How the program goes on after the load.
enum class LoadEnd {
    GoOn,
    EndProgram,              // the message has been shown; end at once
    UnloadMainWindowAndEnd,  // unload the main window (its unload runs), then end
};

struct ExamListLoadResult {
    std::int32_t result = 1;  // 1 loaded (or an empty list started a new exam), −1 failed
    LoadEnd end = LoadEnd::GoOn;
};

// ЗагрузитьСписокСнимков. The hooks' exceptions count as failures of the row filling.
ExamListLoadResult ЗагрузитьСписокСнимков(const core::AppContext& ctx, const core::StationSettings& settings,
                                          ExamStore& store, const ExamListLoadHooks& hooks = {});

// Records found by their end markers in damaged list bytes, in file order: every window of
// 1116 bytes that ends in "endp" and begins with a good identifier. Stops after `limit`
// records; `more` tells whether further ones were there.
std::int32_t ScanForRecords(std::string_view bytes, platform::CodePage cp, ExamRecord* out,
                            std::int32_t limit, bool& more);

}  // namespace examstore
