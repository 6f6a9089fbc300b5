#pragma once
// The values of the main window that its load sets and other subsystems read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/imagetools/sharpen_settings.h"

namespace shell {

using SharpenParameters = imagetools::SharpenParameters;

struct RectValues {
    std::int32_t Left = 50;
    std::int32_t Top = 50;
    std::int32_t Width = 1948;
    std::int32_t Height = 1948;
};

struct MainWindowValues {
    // Start values of ПодготовитьНачальныеЗначенияПеременных.
    bool FrameCaptured = false;
    std::string TempPicturePath;
    std::string LoupePicturePath;
    std::vector<std::uint8_t> LoupePicturePathBytes;
    bool LoupeRestart = true;
    std::string CurTemplateName;
    std::int32_t ListInsertState = 1;
    bool ExamSentFlag = false;
    SharpenParameters SharpenParams;
    RectValues ImageRect;
    RectValues FineHistRect;
    std::string ShowListExamTip0, ShowListExamTip1;
    std::string OvLupTip0, OvLupTip1;
    std::string AddStringTip0, AddStringTip1;
    std::array<std::string, 3> StatusPanelText;

    // Set by the load.
    std::int32_t RequestListsReady = 0;
    std::string SexText1, SexText2;
    std::array<std::string, 6> ExamTypeTexts;
    examstore::PatExamNames PatExamNames;
    bool boolWklstSCUUse = false;
    bool StorageInUse = false;
    bool StorageReady = false;
    bool WorklistDatabaseReady = false;
    bool boolWklstSCUSend = false;
    bool boolWklstItemTake = false;
    bool PrintModuleReady = false;
    bool JoystickOn = false;
    std::int32_t JoystickRestX = 0;
    std::int32_t JoystickRestY = 0;
    bool DarkFrameDue = false;
    bool DarkFramePending = false;
    std::string CurImagePath;
    // Another station holds the lock of the examination shown (the station-lock test sets it).
    bool ExamLockedElsewhere = false;
};

// ПодготовитьНачальныеЗначенияПеременных: the start values above, the archive choice reset,
// and the alternate tooltips and status texts of the main window's language file.
void ПодготовитьНачальныеЗначенияПеременных(const core::AppContext& ctx, examstore::ExamStore& store,
                                            MainWindowValues& v);

}  // namespace shell
