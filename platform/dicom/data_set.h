#pragma once
// One DICOM data set filled the way the workstation fills every data set: attribute by
// attribute, each tag one number (group × 65536 + element), each value a text in the forms
// of value_forms.h; a tag set twice keeps its last value. Texts are UTF-8 until the data
// set is finished, then go out in the character set it declares, whenever that was set.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DcmDataset;
class DcmFileFormat;

namespace platform::dicom {

// What the storage client, the print module and the file-set writer have alike: the
// numbered image or file that the attributes and pixels go to.
class DataSetTarget {
  public:
    virtual ~DataSetTarget() = default;
    // 0 or below: set; above 0: refused (value_forms.h codes).
    virtual std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) = 0;
    // Below 1: accepted. 16-bit samples, low byte first, rows × columns × 2 bytes, the rows
    // and columns set before.
    virtual std::int32_t SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t, std::int32_t,
                                      std::int16_t number) = 0;
};

// Refusals of the pixels; above the value codes.
enum PixelCode : std::int32_t {
    kNoImageSize = 11,     // rows or columns not set
    kWrongByteCount = 12,  // the bytes are not rows × columns × 2
};

class DataSet {
  public:
    DataSet();
    ~DataSet();
    DataSet(DataSet&&) noexcept;
    DataSet& operator=(DataSet&&) noexcept;

    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag);
    std::int32_t SetImageData(const std::uint8_t* pixels, std::int64_t bytes);
    // 8- or 16-bit samples with their description (rows, columns, bits).
    std::int32_t SetPixels(std::int32_t rows, std::int32_t columns, std::int32_t bitsAllocated,
                           std::int32_t bitsStored, std::int32_t highBit, const std::uint8_t* pixels);
    bool HasPixels() const;
    // The 16-bit samples with their rows and columns; false when there are none.
    bool Samples(std::int32_t& rows, std::int32_t& columns, std::vector<std::uint16_t>& samples) const;
    bool Has(std::uint32_t tag) const;
    std::string Value(std::uint32_t tag) const;  // as held (texts UTF-8); "" when missing

    // Encodes the texts in the declared character set; the data set is then complete.
    DcmDataset& Finish();
    DcmFileFormat& file() { return *file_; }

  private:
    std::unique_ptr<DcmFileFormat> file_;
    std::map<std::uint32_t, std::string> texts_;  // text attributes, UTF-8 until Finish
};

}  // namespace platform::dicom
