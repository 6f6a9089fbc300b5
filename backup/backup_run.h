#pragma once
// One backup or restore run, a step per tick of the backup window's timer. The copies go
// into a staging folder under each target root; only at the end of a run whose copies are
// all checked are they swapped in (core/backup_swap.h). A failed, cancelled or killed run
// leaves the roots as they were.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_state.h"
#include "backup/copy_faults.h"
#include "core/backup_swap.h"

namespace backup {

// What the run shows in the backup window; each change is painted at once, since the
// window takes no input while a step runs.
class RunView {
  public:
    virtual ~RunView() = default;
    virtual void SetTitle(const std::string& text) = 0;  // Label4
    virtual void SetStepCount(int n) = 0;                // ProgressBar1.Max
    // ProgressBar1.Value and Label1; `pattern` 0 … 6 colours the step list, -1 leaves it.
    virtual void ShowStep(int n, const std::string& caption, int pattern) = 0;
    virtual void ShowFileName(const std::string& name) = 0;  // Label_FileCopy
    virtual void RunEnded() = 0;                             // the default mouse pointer again
};

enum class TickResult { Continue, Ended };

class BackupRun {
  public:
    BackupRun(BackupState& st, RunView& view);

    int RunStep = 0;
    // One tick: the next step, or the end of the run.
    TickResult ВыполнитьBACKUP();
    // A cancel, or the end of the program before the run's end: the staging goes.
    void Abandon();

    // Copying by file type: 1 when every file found was copied, -1 when one failed.
    int КопированиеФайловПоТипу(std::string_view source, std::string_view target, std::string_view ext);
    // The seven set procedures on target root T; false when a failed set has ended the run.
    bool КопированиеОсновныхФайлов(std::string_view T);
    bool КопированиеФайловIXO(std::string_view T);
    bool КопированиеФайловBMP(std::string_view T);
    bool КопированиеФайловBMPS(std::string_view T);
    bool КопированиеФайловRTF(std::string_view T);
    bool КопированиеФайловTXT(std::string_view T);
    bool КопированиеФайловUXF(std::string_view T);

    int FailedFiles() const { return failedFiles_; }
    const std::vector<core::SwapRoot>& Roots() const { return roots_; }

  private:
    struct FileSet;
    struct Staged {
        std::string path;            // stored form, as the log names it
        std::filesystem::path file;  // as the system names it
        std::int64_t size;
    };
    bool CopySets(std::string_view T, const FileSet* sets, std::size_t count);
    bool Critical(const std::string& message);
    bool DoubleRun() const { return st_.UseReservedBackup == 1; }
    std::string StagingOf(std::string_view root) const;
    void PrepareRoots();
    TickResult Prepare(int n, std::string_view root, std::string_view word, bool first);
    TickResult CopyStep(int n, int group, std::string_view root, std::string_view word, std::string_view section);
    TickResult UxfStep(int n, std::string_view root, std::string_view word, std::string_view section,
                       const std::string& caption);
    TickResult EndOfRun();
    bool StagedCopiesWhole();
    TickResult Fail(const std::string& message);
    void NoteFault(CopyFault fault, const std::string& source, const std::string& target);
    std::string FaultsText() const;  // the distinct faults met, in the order met

    BackupState& st_;
    RunView& view_;
    std::vector<core::SwapRoot> roots_;
    std::vector<Staged> staged_;
    int failedFiles_ = 0;
    std::vector<std::string> faults_;
    bool journalled_ = false;
};

// Label4 of a run of the mode: Operation1_C … Operation3_C of the language file.
std::string OperationTitle(const BackupState& st, int mode);


}  // namespace backup
