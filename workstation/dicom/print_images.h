#pragma once
// The image the DICOM print module asks for: the current examination's picture, cut to the
// blinds when it is on screen or whole from its file, with the examination's attributes
// and a second, readable set of dates, times and the name for the film's annotation.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dicom/data_set.h"
#include "workstation/dicom/dicom_env.h"
#include "workstation/dicom/dicom_image.h"

namespace dicom {

// Where the main view stands: the blinds in 1024-view pixels, full resolution and its pan.
struct PrintView {
    display::BlindPositions blinds;
    bool fullResolution = false;
    double panX = 0, panY = 0;
};

struct CropArea {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// The cut-out of the 2048 × 2048 image the view shows, clipped to the image; nullopt when no
// area is left.
std::optional<CropArea> PrintCropArea(const PrintView& view);

// The cut-out's pixels: h rows of 2 × w bytes from the 2048-row, 4096-byte image.
std::vector<std::uint8_t> CropPixels(const std::vector<std::uint8_t>& image, const CropArea& area);

// day.month.year; empty for a blank year, "01" for a blank month or day.
std::string JoinDateDot(const std::string& month, const std::string& day, const std::string& year);

// The film's forms of the name, dates, times and exposure, after SetDICOM_Tag.
void SetDICOM_TagPrint(DicomEnv& env, platform::dicom::DataSetTarget& object, std::int32_t index,
                       std::int16_t number);

// Fills image `number` of the print module with the current examination and tells it
// ready. 1 supplied; -2 the image file is unreadable; -3 the cut-out left no area (its
// warning shown): then nothing is sent and the module gets no ImageReady.
std::int32_t SupplyPrintImage(DicomEnv& env, DicomImageBuffer& buffer, platform::dicom::DataSetTarget& object,
                              std::int16_t number, const PrintView& view,
                              const std::function<void(std::int16_t)>& imageReady);

}  // namespace dicom
