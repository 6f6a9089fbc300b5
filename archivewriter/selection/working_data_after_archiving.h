#pragma once
// The working data once a disc image stands: the old examination list kept as
// examsold.dat and a new list of the examinations that stay, renumbered; the files of one
// disc's examinations deleted once that disc is safe; and the roll back to the old list
// while nothing has been deleted yet.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archivewriter/selection/archive_progress.h"
#include "platform/sys/codepage.h"
#include "platform/ui/message_box.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

struct NewExamListCall {
    std::string workPath;
    std::vector<examstore::ExamRecord> stayExams;  // StayExamList, renumbered here
    std::int32_t numberSize = 3;                   // [MAIN] NumberSize
    std::int32_t numberArcSave = 0;                // [MAIN] NumberArcSave: 1 keeps the numbers
    ArchiveProgress* progress = nullptr;
    // Writes the records as the list file at the path: 1, or below 1 on failure.
    std::function<std::int32_t(const std::vector<examstore::ExamRecord>& records, const std::string& path)> writeList;
};

// The frame numbers of the staying examinations after archiving, by their positions.
void RenumberStayingExams(std::vector<examstore::ExamRecord>& exams, std::int32_t numberSize);

// 1 when the new list was written (with no examination left, it and every copy of the old
// list in the work folder are removed), -1 when examsold.dat could not be made or the new
// list could not be written.
std::int32_t СозданиеНовыхExams(NewExamListCall& call);

struct DeleteArchivedCall {
    std::string workPath;
    std::vector<std::string> examIds;  // the examinations of one label, from the run's journal
    std::int32_t incBackupAfterArc = 0;  // [Archive] IncBackupAfterArc
    std::int32_t useBackup = 0;          // [BACKUP] UseBackup
    std::string backupPath;              // [BACKUP] BackupPath
    ArchiveProgress* progress = nullptr;
    // Told of every file that is there but would not go; it stays.
    std::function<void(const std::string& path)> notDeleted;
};

// Deletes IXO\<id>.ixo, BMP\m<id>.bmp, RTF\<id>.rtf and WAV\<id>.wav of every examination
// in the work folder and, with IncBackupAfterArc and UseBackup both 1, in the backup.
void УдалениеСтарыхДанных(const DeleteArchivedCall& call);

struct RollBackCall {
    std::string workPath;
    bool runMadeOldList = false;  // this run wrote examsold.dat and deleted nothing since
    platform::ui::MessageBoxes* messages = nullptr;
    bool* workDataChanging = nullptr;
    std::function<void()> clearTempFolders;  // ОчисткаКаталогов
};

enum class RollBackEnd { Done, EndProgram };

// Puts examsold.dat back as the list when this run made it; then clears the temporary
// archive folders. A failed copy keeps examsold.dat and ends the program.
RollBackEnd ВосстановитьВсе(const RollBackCall& call);

}  // namespace selection
