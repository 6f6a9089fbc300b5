#pragma once
// The two CSV tables of the exam book in the program folder: images.csv, one row for every
// examination of the table, and studies.csv, one row for every run of neighbouring
// examinations of one patient and one body part, with the columns chosen in EXBook.dat.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/app_context.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/printing/export_attribute_record.h"

namespace printing {

// The progress window of a long export.
class ExportProgress {
  public:
    virtual ~ExportProgress() = default;
    virtual void Open(const std::string& caption, std::int32_t maximum) = 0;
    virtual void SetMaximum(std::int32_t maximum) = 0;  // ignored unless above 0
    virtual void SetValue(std::int32_t value) = 0;
    virtual void Close() = 0;
};

// What the exports read of the workstation.
struct ExamBookSource {
    core::AppContext* ctx = nullptr;
    const examstore::ExamStore* store = nullptr;  // the examinations and the dictionaries
    std::span<const std::string> examCaptions, projectionCaptions;
    std::array<std::string, 6> examTypeTexts;
    std::function<OrganEquipment(std::int32_t exam, std::int32_t projection)> organ;
    ExportProgress* progress = nullptr;
};

// The attribute sources of one export: the [DICOM] texts read (and InstitutionName
// written back) once.
AttributeSources SourcesForExport(const ExamBookSource& book);

// Whether an examination's creation date (characters 4 to 11 of its ExamId) lies in the
// inclusive yyyyMMdd range; every examination does when either bound is blank.
bool InExportRange(const examstore::ExamRecord& exam, const std::string& begin, const std::string& end);

std::string ImagesCsvPath(const core::AppContext& ctx);
std::string StudiesCsvPath(const core::AppContext& ctx);

// images.csv of the examinations in range. An old file that another program holds open
// stays, with [Messages] String1104 of the main window shown; any other failure
// (a full disk, a cell too long) is thrown as ExportFailure, the old file left whole.
// True when the file was written.
bool CreateCSVFile(const ExamBookSource& book, const std::string& begin, const std::string& end);

// studies.csv of the examinations in range that have an image that was not deleted;
// none gives a warning and touches no file.
bool CreateCSVFileStudy(const ExamBookSource& book, const std::string& begin, const std::string& end);

}  // namespace printing
