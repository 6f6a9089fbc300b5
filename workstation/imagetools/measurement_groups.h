#pragma once
// The two groups of the tools tab that take turns in one place: the measurement group
// "Рентгенометрия" with its mode buttons and their labels, and the object selection with
// its thresholds. The main window made the frame and the histogram option; the rest is
// laid out here, at the places of the window's design.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/app_context.h"
#include "workstation/display/display_controls.h"

namespace imagetools {

struct MeasurementControls {
    QGroupBox* Frame_XRayMess = nullptr;
    QRadioButton* Option_MessDist = nullptr;
    QRadioButton* Option_MessAngle = nullptr;
    QRadioButton* Option_MessPlatz = nullptr;
    QRadioButton* Option_MessColor = nullptr;
    QRadioButton* Option_Binarization = nullptr;
    QRadioButton* Option_Hist = nullptr;
    QRadioButton* Option_OffXRayMess = nullptr;
    QPushButton* Command_UndoPalRent = nullptr;
    QGroupBox* Frame_Binarization = nullptr;
    QRadioButton* Option_BC_Binarization = nullptr;
    QRadioButton* Option_WC_Binarization = nullptr;
    QScrollBar* HScroll_Binarization = nullptr;
    QScrollBar* HScroll_Binarization1 = nullptr;
    QLabel* Label_Binarization1 = nullptr;
    QLabel* Label_Binarization2 = nullptr;
    QCheckBox* Check_Zusamm = nullptr;
    QPushButton* Command_CloseBin = nullptr;
};

// Lays both groups out in the measurement frame's place; the object selection starts
// closed. `closeBin` is the window's close button of the object selection.
MeasurementControls LayOutMeasurementGroups(const core::AppContext& ctx, QGroupBox& frameXRayMess,
                                            display::DisplayControls& c, QPushButton& closeBin);

}  // namespace imagetools
