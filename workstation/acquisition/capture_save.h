#pragma once
// The capture proper: the wait for the frame (or the ring buffer), the save of the frame as
// the examination's image with its preview, the window of the new image, the exposure values
// from the generator and the dose chamber, the dose text, the organ program's processing,
// the raw copy, the backup copies and the small preview.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/catalogue_lookup.h"
#include "core/station_settings.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/form_capture.h"
#include "workstation/acquisition/xray_links.h"
#include "workstation/acquisition/xray_state.h"
#include "workstation/display/display_state.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/exposure_devices.h"

namespace acquisition {

// Everything the exposure road works on; the program owns each part.
struct XRayScope {
    core::AppContext& ctx;
    core::StationSettings& s;
    AcquisitionState& acq;
    XRayState& st;
    exposure::ExposureDevices& devices;
    examstore::ExamStore& store;
    display::DisplayState& view;
    const core::CaptionCatalogue& captions;
    XRayLinks& links;
    Form_Capture* capture = nullptr;  // loaded with the main window; made for the press when null
};

// The files of one capture.
struct CapturePaths {
    std::string image, preview, smallPreview;
    std::string backupImage, backupPreview, backupSmallPreview;
    std::string raw, demoFrame, parking, sound;
};
CapturePaths MakeCapturePaths(const core::AppContext& ctx, const core::StationSettings& s,
                              const examstore::ExamRecord& record, std::string_view examId);

// The dose text of the record's exposure ("NAK" when it cannot be computed), at most six
// characters; `today` gives the patient's age.
std::string ComputeDoseText(const core::AppContext& ctx, const exposure::ExposureTables& tables,
                            const examstore::ExamRecord& record, const platform::LocalTime& today);

// The window read from the current image (1000 … 32000 when none is stored), its low limit
// moved to the lowest value of the histogram, at least 12 wide, never negative; stored back.
void WindowFromHistogram(display::DisplayState& view);

// 1 when the frame was captured and saved as the examination's image, else 0.
std::int32_t ВыполнитьЗахват(XRayScope& x, std::string_view examId);

}  // namespace acquisition
