#pragma once
// What the DICOM writers take from the rest of the workstation: the core context, the exam
// store, the catalogue's captions, the display values of the shown image and the report
// of an examination. The shell fills it from the running main window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "workstation/display/blinds.h"
#include "workstation/display/display_lut.h"
#include "workstation/display/window_level.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/exam_catalogue.h"

namespace dicom {

// The display of the image shown in the main window.
struct DisplayValues {
    display::DisplayWindow window;  // DisplayMin, DisplayMax, DisplayMid, ImageResolution
    display::BlindPositions blinds;
    display::LutArray lut{};
    std::vector<std::uint8_t> smallPicture;  // 512 rows of 512 bytes; empty when none
};

struct DicomEnv {
    DicomEnv(core::AppContext& c, examstore::ExamStore& s, const exposure::ExamCatalogue& cat)
        : ctx(c), store(s), catalogue(cat) {}

    core::AppContext& ctx;
    examstore::ExamStore& store;
    const exposure::ExamCatalogue& catalogue;
    // [DICOM] DICOMViewer as read at start.
    std::int32_t DicomViewerMode = 0;
    std::int32_t versionMajor = 1;
    std::int32_t versionMinor = 0;

    // The main window shows the current examination's image (image view, no text over it).
    std::function<bool()> imageOnScreen;
    std::function<DisplayValues()> displayValues;
    // The plain text of an examination's report.
    std::function<std::string(const examstore::ExamRecord&)> reportText;
    // The wait cursors of the main window and the data card back to the default.
    std::function<void()> restoreCursors;
};

}  // namespace dicom
