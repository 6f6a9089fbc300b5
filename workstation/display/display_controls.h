#pragma once
// The main window's controls that the display pipeline drives, named as the window names
// them. The shell fills the pointers from Form_Main; CreateMissingControls makes any that
// the window does not carry, so every procedure may rely on all of them.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include "platform/ui/report_list.h"
#include <QWidget>
#include <array>

namespace display {

struct DisplayControls {
    QWidget* form = nullptr;  // the window: parent of controls made here, owner of the pointer
    platform::ui::ReportList* ListView_Exam = nullptr;

    QLabel* Picture_Main = nullptr;
    std::array<QLabel*, 4> Picture_Storka{};  // Picture_Storka1 … 4
    QLabel* Image_Storka1 = nullptr;
    QLabel* Image_Storka3 = nullptr;
    QLabel* Label_InfoFrame = nullptr;
    QPushButton* Command_OpenSmoolImage = nullptr;
    QLabel* Lbl_Pict_LM = nullptr;
    QLabel* Lbl_Pict_RM = nullptr;
    QLabel* Picture_Frame = nullptr;

    // Fine histogram strip and window/level bar.
    QGroupBox* Frame_Palette = nullptr;
    QLabel* Picture_Hist = nullptr;
    QLabel* Image_Min = nullptr;
    QLabel* Image_Max = nullptr;
    QLabel* Picture_WinLevel = nullptr;
    QLabel* Picture_ПрикрытиеWinLevel = nullptr;
    QLabel* Image_WinLevelMin = nullptr;
    QLabel* Image_WinLevelMed = nullptr;
    QLabel* Image_WinLevelMax = nullptr;
    QLabel* Line_MaxMed = nullptr;
    QLabel* Line_MedMin = nullptr;
    QLabel* Line_MaxMed1 = nullptr;
    QLabel* Line_MedMin1 = nullptr;
    std::array<QLabel*, 6> StatusPanel{};  // status-bar panels 1 … 6 at 0 … 5

    // Sliders and the view frame.
    QScrollBar* FlatScrollBar_Gamma = nullptr;
    QScrollBar* FlatScrollBar_Contrast = nullptr;
    QScrollBar* FlatScrollBar_Brigh = nullptr;
    QScrollBar* FlatScrollBar_Zoom = nullptr;
    QPushButton* Command_Gamma = nullptr;
    QLabel* Lbl_GammaValue = nullptr;
    QLabel* Lbl_ZoomValue = nullptr;
    QGroupBox* Frame_View = nullptr;
    QCheckBox* Check_Negat = nullptr;
    QCheckBox* Check_BigResolution = nullptr;
    QPushButton* Command_Rotate = nullptr;
    QCheckBox* Check_HFFrame = nullptr;

    // Tool tabs.
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command_MedicalDisc = nullptr;
    QPushButton* Command_Screen = nullptr;
    QPushButton* Command_PrintPictureSpec = nullptr;
    QPushButton* Command_ExportImageSpec = nullptr;
    QPushButton* Command_ExportImage = nullptr;
    QPushButton* Command_ShowListExam = nullptr;
    QPushButton* Command_XRay = nullptr;
    QPushButton* Command_AddString = nullptr;
    QPushButton* Command_Crop = nullptr;
    QPushButton* Command_ImageSendToServer = nullptr;
    QPushButton* Comd_2Image = nullptr;
    QPushButton* Command_Lbl_Pict_R = nullptr;
    QPushButton* Command_Lbl_Pict_L = nullptr;
    QCheckBox* Check_Text = nullptr;
    QLabel* Label_ExamInList = nullptr;
    QLabel* Label_MakingFrame = nullptr;
    QLabel* Label_PrepImage = nullptr;
    QLabel* Label_DataSize = nullptr;
    QLabel* Label_DataSizeValue = nullptr;
    QLabel* Label_CriticalSize = nullptr;
    QLabel* Label_CriticalSizeValue = nullptr;

    // Palette frame and object selection.
    QRadioButton* Option_Hist = nullptr;
    QLabel* Label_Hist = nullptr;
    QPushButton* Command_UndoPalRent = nullptr;
    QLabel* Label_RestorePalXRay = nullptr;
    QGroupBox* Frame_Binarization = nullptr;
    QScrollBar* HScroll_Binarization = nullptr;
    QScrollBar* HScroll_Binarization1 = nullptr;
    QLabel* Label_Binarization1 = nullptr;
    QLabel* Label_Binarization2 = nullptr;
    QRadioButton* Option_BC_Binarization = nullptr;
    QRadioButton* Option_WC_Binarization = nullptr;
    QCheckBox* Check_Zusamm = nullptr;
    QPushButton* Command_RestorePalBin = nullptr;
    QPushButton* Command_OnBinarization = nullptr;
};

// Makes every control still missing as a child of `form` (or of its container: the blinds
// in Picture_Main, the markers in their strips), with its objectName, design range and
// place; then sets the ranges and start values of the sliders.
void CreateMissingControls(DisplayControls& c);

}  // namespace display
