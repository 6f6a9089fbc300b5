#pragma once
// The seed writers of the fuzz targets, by area; each adds files under <out>/<target>/.
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz_seeds {

namespace fs = std::filesystem;

struct Seeds {
    Seeds(fs::path out, fs::path sourceRoot) : out(std::move(out)), source(std::move(sourceRoot)) {}

    // <out>/<target>/<name> with these bytes.
    void Add(std::string_view target, std::string_view name, std::string_view bytes);
    // A file our writer made elsewhere, copied in; a missing one makes the run fail.
    void AddFile(std::string_view target, std::string_view name, const fs::path& from);

    fs::path out;
    fs::path source;
    bool ok = true;
    std::string problem;
};

// The bytes of a file a writer has just made; "" when it is missing.
std::string ReadAll(const fs::path& file);

void WriteExamStoreSeeds(Seeds& seeds);  // exam_list, disc_exam_list, archive_exam_list, exam_record, dictionary, analysis_result
void WriteTextFileSeeds(Seeds& seeds);  // ini, settings, language, catalogue, organ_program, camera_settings,
                                        // column_widths, outside_image, ixo_file
void WriteDeviceSeeds(Seeds& seeds);    // generator1, generator2
void WritePictureSeeds(Seeds& seeds);   // loupe_bitmap, legacy_grey_bitmap
void WriteReportSeeds(Seeds& seeds);    // rtf
void WriteDicomValueSeeds(Seeds& seeds);  // dicom_value
void WriteWorklistAnswerSeeds(Seeds& seeds);  // worklist_answer
void WritePrintDataSeeds(Seeds& seeds);   // print_data
void WriteStationMessageSeeds(Seeds& seeds);  // station_message, exam_row, viewer_note
void WriteArchiveDbSeeds(Seeds& seeds);   // legacy_record, archive_widths
void WriteMedicalDiscSeeds(Seeds& seeds);  // burn_request, med_disc_index, disc_index_list
void WriteArchiveIndexSeeds(Seeds& seeds);  // archive_index
void WriteRequestSeeds(Seeds& seeds);     // request_file, request_store, folder_drop
void WriteArchiveWriterSeeds(Seeds& seeds);  // writer_settings, writer_dictionary
void WriteBurnAnswerSeeds(Seeds& seeds);     // burn_answer
void WriteCommitJournalSeeds(Seeds& seeds);  // commit_journal

}  // namespace fuzz_seeds
