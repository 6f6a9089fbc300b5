#pragma once
// The DICOM file of an archived examination: a computed radiography image built through
// the DICOM file writer from the examination's record, the [DICOM] settings and the pixels
// of the image library's current image between the image's blinds.
#include <cstdint>
#include <string>
#include <vector>

#include "archivewriter/selection/disc_build_env.h"
#include "platform/dicom/dcmconv.h"

namespace selection {

// The part of the 2048 × 2048 image that goes into the file, in image pixels.
struct ArchiveCrop {
    std::int32_t left = 0, top = 0;  // first column and row
    std::int32_t rows = 0, columns = 0;
};

// The crop from the four blind values of the image header (0 for a value not found, which
// takes its default), limited as the view limits them; columns rounded up to a multiple
// of 4. An area of no width or height takes the default blinds.
ArchiveCrop ArchiveCropOf(std::int32_t blind1, std::int32_t blind2, std::int32_t blind3, std::int32_t blind4);

// The crop's pixels, two bytes each, low byte first, rows one after another, from
// `image` (2048 rows of 2048 values, low byte first). `asStored` copies the values; else
// each becomes value × 32768 / high, rounded (halves to even) and limited to 65000.
void ArchivePixelBlock(const std::vector<std::uint8_t>& image, const ArchiveCrop& crop, bool asStored,
                       std::int32_t high, std::vector<std::uint8_t>& block);

// Field 1 … 14 of the examination as trimmed text, codes as their dictionary names; ""
// for any other number.
std::string ОтдатьСтрокуПоНомеруПоля(const ArcDictionaries& dictionaries, std::int32_t field,
                                     const examstore::ExamRecord& record);

// One object per build: the writer library and the buffers are reused from examination
// to examination.
class ArchivedExamDicom {
  public:
    explicit ArchivedExamDicom(DiscBuildEnv& env);

    // Writes the DICOM file of DiscExamList[index] to `outputPath` from the image
    // library's current image and env.state.DicomImagePath. No result: the caller checks
    // the file. `patientId` receives the Patient ID the file carries.
    void CreateDICOMFile(std::int32_t index, const std::string& outputPath, std::string* patientId = nullptr);

    // The Patient ID of an examination: the whole one its worklist entry received, else
    // the one every DICOM file of the workstation gives it.
    std::string PatientIdOf(const examstore::ExamRecord& record) const;

    // Rows and columns of the last file's pixel block.
    const ArchiveCrop& lastCrop() const { return crop_; }

  private:
    void PutDICOMString(std::int32_t index, std::string_view text);

    DiscBuildEnv& env_;
    platform::dicom::Dcmconv library_;
    std::vector<std::uint8_t> image_;
    std::vector<std::uint8_t> block_;
    ArchiveCrop crop_;
};

}  // namespace selection
