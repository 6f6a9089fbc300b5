#pragma once
// The module-wide values of the exposure road, held for the run by the program (the main
// window's owner) next to AcquisitionState.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "platform/grabber/grava.h"

namespace acquisition {

struct XRayState {
    // [Demo] Demo as the main window's tab preparation takes it; the capture repeat sets 1 for
    // one run.
    std::int32_t DemoMode = 0;
    bool FrameCaptured = false;
    bool CaptureRepeatFlag = false;
    std::string DemoFilePath;
    // The raw copy the capture repeat hands to its one capture in place of the organ
    // program's demonstration image; empty otherwise.
    std::string RepeatSourcePath;
    std::int32_t ListTimeFormat = 0;      // [VIEW] DD_HHOrMM.dd
    std::int32_t ChamberCheckResult = 0;  // CheckChamber at the last press
    std::int32_t OrigImageLimit = 600;
    platform::grabber::GrabRect HistogramRect{50, 50, 1948, 1948};  // counted by the save of a frame
};

// The values of the main settings file that the road reads once at start.
void LoadXRaySettings(const core::AppContext& ctx, XRayState& st);

}  // namespace acquisition
