#pragma once
// The image half of every DICOM data set: the 16-bit samples of an examination's image
// file with their description, window and pixel spacing.
#include <cstdint>
#include <vector>

#include "platform/dicom/data_set.h"
#include "workstation/dicom/dicom_env.h"

namespace dicom {

// One image from loading to the DICOM object; filled anew for every data set.
struct DicomImageBuffer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bits = 0;
    std::vector<std::uint8_t> pixels;  // height rows of 2 × width bytes
    std::int32_t windowLow = 0;
    std::int32_t windowHigh = 0;
    std::int32_t gamma = 0;
    std::int32_t resolution = 0;
};

// <WorkPath>\IXO\<ExamId>.ixo of the examination at `index` into the buffer, with its
// stored window, or the display's window while it shows that examination and has one.
// False after the warning "'ixo' file is bad!".
bool LoadDicomImage(DicomEnv& env, DicomImageBuffer& buffer, std::int32_t index);

// The image attributes and the pixels of the buffer. False when the pixels were refused
// (after the warning), so that the caller writes or sends nothing. A window whose high is
// not above its low goes out as 1000 … 16000, the pictures' default.
bool SetDICOM_Image(DicomEnv& env, const DicomImageBuffer& buffer, platform::dicom::DataSetTarget& object,
                    std::int16_t number);
bool SetDICOM_CropImage(DicomEnv& env, platform::dicom::DataSetTarget& object, std::int16_t number,
                        const std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::int32_t windowHigh,
                        std::int32_t windowLow, std::int32_t resolution);

// The path of an examination's image file.
std::string ImageFilePath(const core::AppContext& ctx, const std::string& examId);

}  // namespace dicom
