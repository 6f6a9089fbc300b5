#pragma once
// A new examination made by hand from the main window's new-exam button: a blank record with
// the station's defaults, its identifier and image number, its row, its first report and
// the data card. The main window supplies what belongs to its own controls.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace datacard {

struct NewExamHooks {
    std::function<std::int32_t()> writeTest;       // ПроверкаTestSize when unset
    std::function<void()> disableExposureButtons;  // Command_XRay and Command_AddString
    std::function<void()> enableRenumberMenu;      // Form_Menuc's Menu_NewNumString
    std::function<void(std::int32_t index)> insertRow;  // ВставитьI_тыйСнимокВСписок and redraw
    std::function<void(const std::string& examId)> createReport;  // СоздатьНачальныйПротокол
    std::function<void(const std::string& examId)> selectRow;  // the row of that id, else the last
    std::function<void()> openCard;                            // Command_DataExam_Click
    std::function<void()> showToolTab;                         // SSTab1 tab 0, Command_MedicalDisc shown
    // The refresh role of the same button, and the end of the program after code 1006.
    std::function<void()> refreshList;
    std::function<void()> endProgram;
};

enum class NewExamOutcome { Created, NumbersUsedUp, BookFull, Refreshed, Ended };

// Both roles of Command_AddString, told apart by the button's tooltip.
NewExamOutcome Command_AddString_Click(const core::AppContext& ctx, const core::StationSettings& settings,
                                       examstore::ExamStore& store, std::string_view tooltip,
                                       std::string_view newExamTip, std::string_view refreshTip,
                                       const NewExamHooks& hooks);

// The new-exam role alone.
NewExamOutcome СоздатьНовыйСнимок(const core::AppContext& ctx, const core::StationSettings& settings,
                                  examstore::ExamStore& store, const NewExamHooks& hooks);

// True when image numbers are limited and the last one leaves no room for another.
bool ImageNumbersUsedUp(const core::StationSettings& settings, std::string_view LastExamNumber);

}  // namespace datacard
