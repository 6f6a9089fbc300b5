#include "archivewriter/selection/working_data_after_archiving.h"

#include <array>

#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_logs.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_renumber.h"
#include "workstation/examstore/store_paths.h"

namespace selection {

namespace {

std::string ListPath(const std::string& workPath) { return workPath + "\\Exams\\exams.dat"; }
std::string OldListPath(const std::string& workPath) { return workPath + "\\Exams\\examsold.dat"; }

void SetBar(ArchiveProgress* p, int max, int value) {
    if (!p) return;
    p->SetValue(value);
    p->SetMaximum(max < 1 ? 1 : max);
}

void DeleteFilesUnder(const std::string& root, const DeleteArchivedCall& call) {
    static constexpr struct {
        const char* folder;
        const char* prefix;
        const char* suffix;
    } kFiles[] = {{"IXO", "", ".ixo"}, {"BMP", "m", ".bmp"}, {"RTF", "", ".rtf"}, {"WAV", "", ".wav"}};
    const int count = int(call.examIds.size());
    SetBar(call.progress, count, 0);
    for (int i = 0; i < count; ++i) {
        if (call.progress && i <= count) call.progress->SetValue(i);
        for (const auto& f : kFiles) {
            const std::string path = examstore::ExamFilePath(root + "\\" + f.folder, call.examIds[std::size_t(i)],
                                                             f.prefix, f.suffix);
            if (path.empty() || !platform::PathExists(path)) continue;
            if (core::DeleteFileForce(path) != 1)
                archivewriter::LogArchive(*call.ctx, *call.writer, kNotDeletedSection, path, "not deleted");
        }
    }
}

}  // namespace

bool WriteWorkingExamList(const std::vector<examstore::ExamRecord>& records, platform::CodePage cp,
                          const std::string& path) {
    // Count and checksum; the other 276 bytes stay 0, as in every list the archive writer makes.
    return platform::WriteFileAtomic(path,
                                     archivewriter::ArchiveExamListBytes(records, std::int32_t(records.size()), cp));
}

void RenumberStayingExams(std::vector<examstore::ExamRecord>& exams, std::int32_t numberSize) {
    std::vector<std::string> old;
    old.reserve(exams.size());
    for (const auto& e : exams) old.push_back(e.imageNumber);
    const std::vector<std::string> numbers = examstore::RenumberedImageNumbers(old, numberSize);
    for (std::size_t i = 0; i < exams.size(); ++i) exams[i].imageNumber = numbers[i];
}

std::int32_t СозданиеНовыхExams(NewExamListCall& call) {
    const std::string list = ListPath(call.workPath), old = OldListPath(call.workPath);
    core::DeleteFileForce(old);
    if (!platform::CopyFileTo(list, old, false)) return -1;
    ArchiveProgress* bar = call.progress;
    if (bar) bar->SetBusy(true);
    const int count = int(call.stayExams.size());
    SetBar(bar, count, 0);
    if (count > 0 && call.numberArcSave == 0) RenumberStayingExams(call.stayExams, call.numberSize);
    // The new list replaces the old one in one rename: until then exams.dat stays whole.
    const bool written = WriteWorkingExamList(call.stayExams, call.codePage, list);
    if (bar) bar->SetBusy(false);
    if (!written) return -1;
    if (count == 0) {
        core::DeleteFileForce(list);
        core::DeleteFileForce(call.workPath + "\\exams.tmp");
        core::DeleteFileForce(call.workPath + "\\SaveExams\\exams.dat");
    }
    return 1;
}

void УдалениеСтарыхДанных(const DeleteArchivedCall& call) {
    DeleteFilesUnder(call.ctx->WorkPath, call);
    if (call.incBackupAfterArc == 1 && call.writer->UseBackup == 1 && !call.writer->BackupPath.empty())
        DeleteFilesUnder(call.writer->BackupPath, call);
}

RollBackEnd ВосстановитьВсе(const RollBackCall& call) {
    const std::string old = OldListPath(call.workPath);
    if (call.runMadeOldList && archivewriter::FileExistsFlag(old) == 1) {
        // The copy overwrites as the roll back needs, also over a list marked read-only.
        if (platform::PathExists(ListPath(call.workPath))) platform::SetAttributes(ListPath(call.workPath), platform::kAttrNormal);
        if (!platform::CopyFileTo(old, ListPath(call.workPath), false)) {
            if (call.workDataChanging) *call.workDataChanging = false;
            if (call.messages)
                call.messages->Show("Critical error 2001. Connect with developers", "", platform::ui::MsgIcon::Critical);
            return RollBackEnd::EndProgram;
        }
        core::DeleteFileForce(old);
    }
    if (call.clearTempFolders) call.clearTempFolders();
    return RollBackEnd::Done;
}

}  // namespace selection
