#pragma once
// The medical disc: the examinations whose rows are checked in the book go as DICOM files
// with their small previews into the staging folder C:\MedDisk, with the index `in.dat`
// and the DICOMDIR; a new disc empties the folder and lays out the viewer's files; the
// burning tool is started on the folder. Windows and boxes come through MedDiscLinks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "platform/dicom/dicom_dir_writer.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/exam_catalogue.h"

namespace dicom {

inline constexpr const char* kMedDiskFolder = "C:\\MedDisk";
// The folder of the examinations on the disc (the system's name, as DICOM file IDs spell it).
inline constexpr const char* kMedDiskExamFolder = "TARVIX";

// What the disc takes from the main window.
struct MedDiscLinks {
    // ListView_Exam: its rows, their checks and each row's ExamId (sub-item 11).
    std::function<int()> rowCount;
    std::function<bool(int)> rowChecked;
    std::function<std::string(int)> rowExamId;
    std::function<void(int)> uncheckRow;
    // Form_Process, shown on top without the focus.
    std::function<void(std::int32_t)> openProgress;
    std::function<void(std::int32_t)> setProgress;
    std::function<void()> closeProgress;
    std::function<void(bool)> waitCursor;
    // The plain text of a report file, read through the hidden report box.
    std::function<std::string(const std::string&)> reportText;
    std::function<void()> saveExamList;
    // CreateDICOM_File: above 0 when written.
    std::function<std::int32_t(const std::string&, std::int32_t)> createDicomFile;
    // Starts a program (argument vector, window state): its process id or -1.
    std::function<int(const std::vector<std::string>&, int)> startProgram;
};

class MedicalDisc {
  public:
    MedicalDisc(core::AppContext& ctx, examstore::ExamStore& store, const exposure::ExamCatalogue& catalogue,
                MedDiscLinks links);

    void AddImageInMedDisk();
    // 1 with the DICOM file written at `path`, -1 (no image, or the file failed).
    std::int32_t CreateMedDiskItem(std::int32_t index, std::string& path);
    void NewMedDisk();
    void BurnMedDisk();
    void SetLinks(MedDiscLinks links) { links_ = std::move(links); }
    const MedDiscLinks& Links() const { return links_; }

    // Empties a folder of the staging tree: ОчисткаКаталоговMEDDISK the root's sub-folders
    // and files, ОчисткаКаталогаMEDDISK one folder with everything below it,
    // ОчисткаКаталогаDICOM the files of one folder. No bound on the number of entries.
    void ОчисткаКаталоговMEDDISK(const std::string& root);
    void ОчисткаКаталогаMEDDISK(const std::string& folder);
    void ОчисткаКаталогаDICOM(const std::string& folder);

    // `[Test] MedDiskNotLimited` above 0 at a new disc lifts the limits until the end.
    bool MedDiskNotLimitedFlag = false;
    // Made at its first use and kept until the program ends.
    platform::dicom::DicomDirWriter& DirWriter();

    // The names copied from the program folder onto a new disc.
    static const std::vector<std::string>& ViewerFiles();

  private:
    std::string Message(const char* key, const char* text) const;
    // The item's values written into in.dat's section `n`; false when the file refused them.
    bool WriteIndexSection(const std::string& indexFile, std::int32_t n, const examstore::ExamRecord& r,
                           const std::string& pathBelowRoot);

    core::AppContext& ctx_;
    examstore::ExamStore& store_;
    const exposure::ExamCatalogue& catalogue_;
    MedDiscLinks links_;
    std::unique_ptr<platform::dicom::DicomDirWriter> dirWriter_;
};

// The disc's folder of an examination's files below the root ("TARVIX\001\20240305") and
// the file's name ("10153012"), from a valid ExamId; false for any other text.
bool MedDiskPlace(const std::string& examId, std::string& folderBelowRoot, std::string& name);

// The first entry that is still below the folder (stored form), or empty when none is.
std::string FirstLeftover(const std::string& folder);

}  // namespace dicom
