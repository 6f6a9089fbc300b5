#pragma once
// The disc-directory writer: keeps the DICOMDIR of a folder (the root of a medical disc)
// listing the DICOM files added to it, as a General Purpose CD-R file-set that any DICOM
// viewer reads. An existing DICOMDIR is extended, never rebuilt, so its entries stay; the
// new directory is written beside it, read back and only then put in its place.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dicom {

// The file-set ID of the discs we write.
inline constexpr const char* kMedicalDiscFileSetId = "TARVIX";

class DicomDirWriter {
  public:
    // The root folder (stored form); 1, or -1 when it does not exist. Files added before
    // and not written yet are dropped.
    std::int32_t SetRoot(std::string_view root);
    // A DICOM file below the root (full stored path), to go into the next write; -1 when
    // there is no root or the file lies outside it.
    std::int32_t AddDicomFile(std::string_view path);
    // The DICOMDIR with the files added since the last write; 1, or -1 when it could not be
    // written (the old one then stays as it was) or a file was left out: one that is no
    // acceptable DICOM file of the file-set is named in LastError, the others are written.
    std::int32_t WriteDicomDir();

    // Why the last call failed or left a file out ("" when it did not).
    const std::string& LastError() const { return lastError_; }

  private:
    std::filesystem::path root_;
    std::vector<std::string> pending_;  // file IDs relative to the root, '/' separated
    std::string lastError_;
};

// The DICOMDIR's file ID of a path relative to its root ("TARVIX/001/x" gives
// "TARVIX\001\x"), or empty when a component is not an ID one (1 to 8 of A-Z, 0-9, "_"),
// or there are more than 8 components.
std::string DicomFileId(std::string_view relative);

}  // namespace platform::dicom
