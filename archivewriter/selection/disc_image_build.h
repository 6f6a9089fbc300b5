#pragma once
// The disc image on the temporary drive (and on the second one when two are used): its
// folders made, emptied and proved empty, the database of all archives, the disc's own
// examination list, the image viewer, every chosen examination's files, the dictionaries
// and catalogue files, a step log and the warning list saved as archive2.log; at the end
// of the run the label file, read-only files and the volume label.
#include <cstdint>
#include <string>
#include <vector>

#include "archivewriter/selection/disc_build_env.h"
#include "archivewriter/selection/exam_file_copies.h"
#include "archivewriter/selection/image_folder_sets.h"

namespace selection {

// What the run does after a step: go on, or end the program at once (the working data are
// unchanged on every such path).
enum class BuildEnd { GoOn, EndProgram };


// Deletes every <folder>\*.<extension>, read-only ones included, one at a time.
void ОчисткаКаталога(const std::string& folder, const std::string& extension);
// Sets read-only, and only that, on every <folder>\*.<extension>.
void ReadOnlyКаталогу(const std::string& folder, const std::string& extension);
// label.dat: the caption cut or blank-padded to 11 single-byte characters, in a file that
// must not exist yet. False when it could not be written.
bool СоздатьLabelDat(const core::AppContext& ctx, const std::string& path, const std::string& caption);

// ОчисткаКаталогов without a build: the files of a disc image on TempDrive (and the second
// drive when two are used) that the cleaning deletes.
void ОчисткаКаталогов(const archivewriter::WriterSettings& s);

class DiscImageBuild {
  public:
    explicit DiscImageBuild(DiscBuildEnv& env);

    BuildEnd КопированиеДанныхСПроверкой();
    void Конец();

    void ПереносКаталогаDat(const std::string& source, const std::string& target);
    void ПереносЗонаПроекцияИконка(const std::string& source, const std::string& target);
    void ОчисткаКаталогов();
    // EndProgram after the error box when a file of the check column is left.
    BuildEnd ПроверкаЧистотыКаталога(const std::string& folder, const std::string& extension);
    BuildEnd ПроверкаЧистотыКаталогов();
    // EndProgram (after the box and the cleaning) unless the list was written (above 0).
    BuildEnd ПроверкаВыход(std::int32_t result);
    void ВсемФайламReadOnly();

    ExamFileCopies& copies() { return copies_; }

  private:
    std::vector<std::string> Drives() const;
    std::string Text(const char* section, const char* key) const;
    // A copy of a file outside the examinations; a present file that does not arrive gives
    // a warning line (kept in `pending` while the list is not yet started).
    void CopyOutsideFile(const std::string& from, const std::string& to, std::vector<std::string>* pending);
    BuildEnd CatalogueFailure(const char* code);
    void Log(const char* section, const char* key);
    void SaveWarningList();

    DiscBuildEnv& env_;
    ExamFileCopies copies_;
};

}  // namespace selection
