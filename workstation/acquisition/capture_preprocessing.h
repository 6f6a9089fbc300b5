#pragma once
// The capture settings of an examination and projection: what the save of a frame and its
// post-grab filters receive, the source field and resolution, and the binning and read
// frequency the grabber is armed with. They come from the organ program when there is one,
// else from [Preprocessing] of the main settings file; missing keys are written back as the
// readers say. The filter parameters are pushed into the camera library on the way.
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/catalogue_lookup.h"
#include "core/station_settings.h"
#include "platform/grabber/grava.h"
#include "workstation/acquisition/acquisition_state.h"

namespace acquisition {

// The organ program of the capture settings: the pair's own file, that of projection 1, then
// OrganAutoOther.ini (no step from projection 4 to 3 here).
enum class CaptureOrganKind { None, Own, Projection1, Other };
struct CaptureOrganProgram {
    CaptureOrganKind kind = CaptureOrganKind::None;
    std::string path;
};
CaptureOrganProgram FindCaptureOrganProgram(const core::AppContext& ctx, std::int32_t exam,
                                            std::int32_t projection);

// Everything the settings readers need of the station.
struct CaptureScope {
    const core::AppContext& ctx;
    const core::StationSettings& s;  // MeasureMaxSizeMm (MaxSizeMm), FilterIniPath
    AcquisitionState& st;
};

// The out values of ReadOrganPreprocessing; the mask is added to, not replaced.
struct OrganPreprocessing {
    std::int32_t square = 0;
    std::int32_t threshold = 0;
    std::int32_t histMode = 0;
    std::int32_t autoWindowMode = 0;
    std::int32_t histThreshold = 0;
    std::int32_t histEmission = 0;
    std::int32_t mask = 0;
    std::int32_t filterCode = 0;
};

// The organ branch of ReadCapturePreprocessing on the file `organPath`.
void ReadOrganPreprocessing(CaptureScope& sc, const std::string& organPath, OrganPreprocessing& out);

// The ten values in the order the capture passes them on. `captions` names the
// examination and projection in the organ program's [MAIN].
void ReadCapturePreprocessing(CaptureScope& sc, const core::CaptionCatalogue& captions, std::int32_t exam,
                              std::int32_t projection, std::int32_t& square, std::int32_t& threshold,
                              std::int32_t& histMode, std::int32_t& autoWindowMode,
                              std::int32_t& histThreshold, std::int32_t& histEmission, std::int32_t& mask,
                              std::int32_t& filterCode, platform::grabber::GrabRect& field,
                              std::int32_t& resolution);

// [Measurement] ResolutionPicselPer1000mm, with 5400 written over a value outside
// 2000 … 320000; also kept as CaptureResolution.
std::int32_t ReadCaptureResolution(CaptureScope& sc);

// Pixels per 1000 mm for the organ program's field.
std::int32_t FieldResolution(CaptureScope& sc, std::int32_t exam, std::int32_t projection);

std::int32_t OrganBinning(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection);  // 1 … 4
std::int32_t OrganReadFrequency(const core::AppContext& ctx, std::int32_t exam,
                                std::int32_t projection);  // 1, 2, 4, 8

}  // namespace acquisition
