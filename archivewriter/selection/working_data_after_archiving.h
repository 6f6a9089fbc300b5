#pragma once
// The working data once a disc image stands: the old examination list kept as
// examsold.dat and a new list of the examinations that stay, renumbered; the files of one
// disc's examinations deleted once that disc is safe; and the roll back to the old list
// while nothing has been deleted yet.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/archive_progress.h"
#include "core/app_context.h"
#include "platform/sys/codepage.h"
#include "platform/ui/message_box.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

struct NewExamListCall {
    std::string workPath;
    platform::CodePage codePage = platform::CodePage::Cp1251;
    std::vector<examstore::ExamRecord> stayExams;  // StayExamList, renumbered here
    std::int32_t numberSize = 4;                   // [MAIN] NumberSize
    std::int32_t numberArcSave = 0;                // [MAIN] NumberArcSave: 1 keeps the numbers
    // Instead of stayExams: the new list's bytes when the caller made them already (the
    // journal's fingerprint), so that the list is not made a second time.
    std::optional<std::string> listBytes;
    ArchiveProgress* progress = nullptr;
};

// The list file of the records with the count and the checksum (byte sum of the records
// modulo 29999) in its header, written whole and synced under another name and renamed
// over `path`: the workstation's list is at every moment the old one or the new one.
bool WriteWorkingExamList(const std::vector<examstore::ExamRecord>& records, platform::CodePage cp,
                          const std::string& path);

// The frame numbers of the staying examinations after archiving, by their positions.
void RenumberStayingExams(std::vector<examstore::ExamRecord>& exams, std::int32_t numberSize);

// The new working list's bytes: the staying examinations with their numbers renumbered
// unless numberArcSave is 1. The records are not copied: the new numbers stand in them while
// the bytes are made and the old ones are put back.
std::string NewWorkingListBytes(std::vector<examstore::ExamRecord>& stay, std::int32_t numberSize,
                                std::int32_t numberArcSave, platform::CodePage cp);

// 1 when the new list was written (with no examination left it is an empty list, and the
// other copies of the old list in the work folder are removed), -1 when examsold.dat could not be made or the new
// list could not be written.
std::int32_t СозданиеНовыхExams(NewExamListCall& call);

struct DeleteArchivedCall {
    // WorkPath; every file that is there but will not go is logged in archive.log and stays.
    const core::AppContext* ctx = nullptr;
    const archivewriter::WriterSettings* writer = nullptr;  // UseBackup, BackupPath, CreateLogFile
    std::vector<std::string> examIds;    // the examinations of one label, from the run's journal
    std::int32_t incBackupAfterArc = 0;  // [Archive] IncBackupAfterArc, read at the call
    ArchiveProgress* progress = nullptr;
};

// archive.log section of the files that stayed.
inline constexpr std::string_view kNotDeletedSection = "NotDeletedAfterArchiving";

// Deletes IXO\<id>.ixo, BMP\m<id>.bmp, RTF\<id>.rtf and WAV\<id>.wav of every examination
// in the work folder and, with IncBackupAfterArc and UseBackup both 1, in the backup.
// The files that could not be deleted (each also logged), in the order met.
std::vector<std::string> УдалениеСтарыхДанных(const DeleteArchivedCall& call);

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
