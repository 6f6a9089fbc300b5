#pragma once
// The file-set writer: DICOM files, one data set each, filled through the same calls as
// every other data set (data_set.h) and written by number. Paths are in the stored
// (Windows) form and resolve through the drive table.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/dicom/data_set.h"

namespace platform::dicom {

class FileSetWriter final : public DataSetTarget {
  public:
    std::string ProgramPath;
    std::int32_t FileSetMode = 0;

    // The file's number, or -1 when its folder does not exist or the path names a folder.
    std::int16_t AddFile(std::string_view path);
    // Kind 0 is a CR image (the only kind); 0 when set, above 0 otherwise.
    std::int16_t SetClassIOD(std::int16_t kind, std::int16_t number);
    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) override;
    std::int32_t SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t, std::int32_t,
                              std::int16_t number) override;
    // 0 when the file is written whole; above 0 (cr_file.h codes, 31 for an unknown number)
    // when nothing was written.
    std::int16_t WriteFile(std::int16_t number);
    void FreeFiles();

  private:
    struct File {
        std::string path;  // resolved
        DataSet set;
    };
    File* Find(std::int16_t number);
    std::map<std::int16_t, File> files_;
    std::int16_t next_ = 1;
};

}  // namespace platform::dicom
