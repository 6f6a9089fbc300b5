#pragma once
// The DICOM file writer library: a file opened with its settings file, filled module by
// module with elements (the element index is the attribute's position in the module's
// attribute table of the DICOM standard), given its image and closed. One file at a time;
// an OpenDICOM drops a file started and never closed. Texts arrive as single-byte texts in
// the station's code page and go out in the character set the caller declares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dicom/data_set.h"
#include "platform/sys/codepage.h"

namespace platform::dicom {

enum DcmconvModule : std::int32_t {
    kModulePatient = 30,
    kModuleGeneralStudy = 14,
    kModuleGeneralSeries = 75,
    kModuleCRSeries = 72,
    kModuleGeneralEquipment = 9,
    kModuleGeneralImage = 13,
    kModuleVOILUT = 62,
    kModuleCRImage = 71,
    kModuleCRM_ImagePlane = 63,
};

enum DcmconvCode : std::int32_t {
    kNoSettingsFile = 41,  // OpenDICOM: the settings file is missing
    kTargetUnusable = 42,  // OpenDICOM: no folder for the target
    kNotOpen = 43,         // CloseDICOM or PutElement without an open file
    kNoSuchElement = 44,   // PutElement: the module has no attribute at that index
    kMalformedPixels = 45, // CreateImage: bits other than 8 or 16, or a high bit not bits stored − 1
};

// The attribute of (module, index), as group × 65536 + element; nothing when none.
std::optional<std::uint32_t> DcmconvElementTag(std::int32_t module, std::int32_t index);

class Dcmconv {
  public:
    // The code page of the texts passed in and the character set the file declares.
    platform::CodePage codePage = platform::CodePage::Cp1251;
    std::string characterSet = "ISO_IR 144";

    // Paths in the stored form. 0: started; above 0: failure.
    std::int32_t OpenDICOM(std::string_view target, std::string_view settings, std::int32_t);
    // 0: failure (no file open, unknown module); otherwise the module's number.
    std::int32_t CreateModule(std::int32_t module);
    // 0: set; above 0: refused (value_forms.h codes or DcmconvCode).
    std::int32_t PutElement(std::int32_t index, std::string_view bytes);
    // Samples row after row, 1 byte each for 8 bits allocated, else 2 (low byte first).
    // The maximum is not kept: the written window describes the samples. 0: set.
    std::int32_t CreateImage(std::int32_t rows, std::int32_t columns, std::int32_t bitsAllocated,
                             std::int32_t bitsStored, std::int32_t highBit, std::int32_t maximum,
                             const std::uint8_t* pixels);
    // 0: the file is written whole; above 0 (cr_file.h or DcmconvCode): nothing written.
    std::int32_t CloseDICOM();

  private:
    std::optional<DataSet> set_;
    std::string target_;
    std::int32_t module_ = 0;
};

}  // namespace platform::dicom
