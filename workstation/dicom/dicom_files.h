#pragma once
// The DICOM files the workstation writes: the export of the selected examination through
// the DICOM file writer library (`CreateDICOMFile`), its reduced 512 × 512 form and the
// start-up's test file, and one examination's file through the file-set writer
// (`CreateDICOM_File`). One object per main window; one file is written at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dicom/dcmconv.h"
#include "workstation/dicom/dicom_env.h"
#include "workstation/dicom/dicom_image.h"
#include "workstation/dicom/dicom_step_log.h"

namespace dicom {

// The storage client's data set, as far as the storage data set needs it; the DICOM
// network provides the client.
class StorageClient : public platform::dicom::DataSetTarget {
  public:
    virtual std::int32_t NewDataSet() = 0;
    virtual std::int32_t Send(std::int16_t number) = 0;
};

class DicomFiles {
  public:
    explicit DicomFiles(DicomEnv env);

    // 1 written, -1 not (after its message). `imageKind` is 6 (16-bit samples).
    std::int32_t CreateDICOMFile(const std::string& target, std::int32_t imageKind = 6);
    std::int32_t CreateDICOMSpecFile(const std::string& target);
    std::int32_t CreateTestDICOMFile();

    // 1 written; -1 nothing written (no image, no file, the writer refused the file).
    std::int32_t CreateDICOM_File(const std::string& target, std::int32_t examIndex);
    // 1 handed over and sent; -1 storage not in use or no client; -2 no image.
    std::int32_t CreateDICOM_Storage_Tobe(StorageClient* client, bool storageInUse);

    std::int32_t PutDICOMString(std::int32_t index, std::string_view text);

    DicomEnv& env() { return env_; }
    DicomImageBuffer& imageBuffer() { return image_; }

  private:
    enum class Kind { Export, Reduced };
    bool WriteExamModules(Kind kind, DicomStepLog& log, const examstore::ExamRecord& record,
                          const std::string& patientId, const platform::LocalTime& start);
    bool Module(DicomStepLog& log, std::int32_t module, const char* name);
    // The step log begun (with "FileName" when a name is given) and the file opened; false
    // after OpenDICOM failed (with its message when `tell`).
    bool Open(DicomStepLog& log, const std::string& target, const char* fileNameKey, bool tell);
    // 1 when closed and written, -1 after its message when `tell`.
    std::int32_t Close(DicomStepLog& log, bool tell);
    // CRImage's KVP and Exposure (the stored mAs, rounded from tenths), unless NoWriteDose.
    void PutKvAndExposure(const examstore::ExamRecord& record, bool distances);
    std::string SettingsPath() const;
    void Warn(const std::string& text) const;

    DicomEnv env_;
    platform::dicom::Dcmconv library_;
    DicomImageBuffer image_;
    // The export's copy of the current image and its area, kept for the next export.
    std::vector<std::uint8_t> wholeImage_;
    std::vector<std::uint16_t> area_;
};

}  // namespace dicom
