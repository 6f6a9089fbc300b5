#pragma once
// What the display pipeline takes from the other subsystems: values and procedures that
// the shell wires to the exam book, the exposure catalogue, the image tools and the main
// window frames. The shell connects every one (the main window refuses to be assembled
// otherwise); an empty one does nothing (or gives the neutral value) in the display's own
// tests.
#include <cstdint>
#include <functional>
#include <string>

namespace display {

struct DisplayNeighbours {
    // Exam book (subsystem 2).
    std::function<std::string()> CurImagePath;  // WorkPath\IXO\<id>.ixo of the selected exam
    std::function<bool()> ExamLockedByOther;
    std::function<bool()> ExamBookShown;
    std::function<void()> RefreshPreview;
    // Exposure catalogue (subsystem 4).
    std::function<std::int32_t(const std::string& imagePath, std::int32_t exam, std::int32_t projection)>
        ImageOrOrganRotation;
    std::function<std::int32_t(std::int32_t exam, std::int32_t projection)> OrganGammaDefault;
    std::function<bool(std::int32_t exam, std::int32_t projection)> OrganNegativeDefault;
    std::function<std::int32_t(std::int32_t exam, std::int32_t projection)> OrganHfDefault;
    std::function<void(std::int32_t exam, std::int32_t projection, std::int32_t& apert, std::int32_t& koefS,
                       std::int32_t& koefHF, std::int32_t& shift)>
        OrganConvolutionParams;
    // Image tools (subsystem 8) and main window frames (subsystem 3).
    std::function<void()> ВыключитьЛупу;
    std::function<void()> ГруппуРентгенометрияДеАктивировать;
    std::function<void()> ГруппыРентгенометрииДеАктивировать;
    std::function<void()> ГруппуРентгенометрияВИсходноеСостояние;
    std::function<void(bool)> FrameOvLupEnabled;
    std::function<void(bool)> FrameServiseEnabled;
    std::function<void(bool)> FrameXRayMessEnabled;
    // DICOM (subsystem 11).
    std::function<bool()> StorageReady;
};

}  // namespace display
