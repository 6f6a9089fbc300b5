#pragma once
// The files of one examination copied into the disc image(s): the image (whole, or reduced
// through the program's Temp folder), the preview (rendered when missing), the report,
// and the DICOM file for the server folder. Every copy is compared with its source; a
// failure becomes one line of the warning list and the build goes on.
#include <cstdint>
#include <string>

#include "archivewriter/selection/archived_exam_dicom.h"
#include "archivewriter/selection/disc_build_env.h"
#include "platform/sys/files.h"

namespace selection {

// Reduced image files longer than this are refused (2 MiB and 4096 bytes).
inline constexpr std::int64_t kMaxReducedImageBytes = 2101248;
// Image files shorter than this make no DICOM file (8 MiB of pixels and 512 bytes).
inline constexpr std::int64_t kMinDicomImageBytes = 8389120;

// The warning list's line: "<root> " (when a root is given), T1, " ", the frame number as
// stored, T2, " ", the surname as stored (30 characters), " - ", the reason, the code text.
std::string CopyReportLine(const std::string& root, const std::string& T1, const std::string& T2,
                           const examstore::ExamRecord& record, const std::string& reason,
                           const std::string& codeText = {});

// Copies `from` over `to` and checks that the target has the source's size; a target that
// does not is removed. False when the copy did not arrive whole.
bool CopyFileVerified(const std::string& from, const std::string& to,
                      platform::Durability durability = platform::Durability::Flushed);

// The line of a file outside the examinations (database, viewers, label) that did not
// arrive in the image, and that line reported (red, ArcWarningFlag set).
std::string OutsideFileLine(const std::string& target);
void ReportOutsideFile(DiscBuildEnv& env, const std::string& target);

// The image file at the path replaced by its reduced form: 1, or -1.
std::int32_t СжатьIXO(const std::string& path);

class ExamFileCopies {
  public:
    explicit ExamFileCopies(DiscBuildEnv& env);

    void КопироватьIXOtoDICOM(std::int32_t index, const std::string& T1, const std::string& T2);
    void КопироватьIXO(std::int32_t index, const std::string& T1, const std::string& T2);
    void КопироватьBMP(std::int32_t index, const std::string& T1, const std::string& T2);
    void КопироватьRTF(std::int32_t index, const std::string& T1, const std::string& T2);

    // The private folder in which the DICOM file is made and checked before it goes to
    // the server folder.
    std::string DicomStagingFolder() const;

  private:
    // A red or black line; every line sets ArcWarningFlag.
    void Report(const std::string& line, LineColour colour = LineColour::Red);
    std::string Reason(const char* key) const;
    // The roots the copies go to: TempDrive, then the second drive when dual.
    std::vector<std::string> Roots() const;
    // `source` copied to <root><below> on every root; a red line with `reason` per failure.
    void CopyToEveryRoot(const std::string& source, const std::string& below, const examstore::ExamRecord& r,
                         const std::string& T1, const std::string& T2, const std::string& reason);
    // The file's checks after it was written: Patient ID, rows and columns as meant.
    bool DicomFileReadsBack(const std::string& file, const std::string& patientId) const;

    DiscBuildEnv& env_;
    ArchivedExamDicom dicom_;
};

}  // namespace selection
