#pragma once
// Runs an outside program from its argument vector (no shell) and gives back its exit
// code and what it wrote; for tests that check our files with independent readers.
#include <string>
#include <vector>

namespace testkit {

struct ToolRun {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string output;  // standard output and standard error, in the order written
};

ToolRun RunTool(const std::vector<std::string>& argv);

// The value dcmdump shows for a tag ("0010,0010") of a file: the text between the brackets,
// "" for an empty value; nothing when the tag is not in the dump.
struct DicomDump {
    std::string text;
    bool Has(const std::string& tag) const;
    std::string Value(const std::string& tag) const;
};
DicomDump DumpDicom(const std::string& file, const std::vector<std::string>& options = {});

// The error lines dciodvfy reports for a file (warnings are not errors).
std::vector<std::string> DicomValidationErrors(const std::string& file);

}  // namespace testkit

namespace testkit {

// The directory records of a DICOMDIR as dcmdump shows them, without what depends only on
// where the records lie in the file (offsets), for comparing two DICOMDIRs of the same files.
std::string DicomDirRecords(const std::string& dicomdir);

}  // namespace testkit
