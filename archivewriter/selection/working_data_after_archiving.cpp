#include "archivewriter/selection/working_data_after_archiving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_logs.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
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

void DeleteFilesUnder(const std::string& root, const DeleteArchivedCall& call, std::vector<std::string>& stayed) {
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
            if (core::DeleteFileForce(path) == 1) continue;
            archivewriter::LogArchive(*call.ctx, *call.writer, kNotDeletedSection, path, "not deleted");
            stayed.push_back(path);
        }
    }
}

// examsold.dat as a second name of the list's file: the new list replaces exams.dat by a
// rename, so the old bytes stay under examsold.dat without being copied. The file is synced
// (the list may be newer than the disk); the folder is synced by the new list's rename
// right after, and until then the old list still stands as exams.dat. A folder that takes
// no links gets a copy.
bool KeepOldList(const std::string& list, const std::string& old) {
    const auto from = platform::ResolvePath(list), to = platform::ResolvePath(old);
    if (::link(from.c_str(), to.c_str()) != 0) return platform::CopyFileTo(list, old, false);
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat x, y;
    return ::stat(platform::ResolvePath(a).c_str(), &x) == 0 && ::stat(platform::ResolvePath(b).c_str(), &y) == 0 &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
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

std::string NewWorkingListBytes(std::vector<examstore::ExamRecord>& stay, std::int32_t numberSize,
                                std::int32_t numberArcSave, platform::CodePage cp) {
    if (stay.empty() || numberArcSave != 0)
        return archivewriter::ArchiveExamListBytes(stay, std::int32_t(stay.size()), cp);
    std::vector<std::string> numbers;
    numbers.reserve(stay.size());
    for (const auto& e : stay) numbers.push_back(e.imageNumber);
    numbers = examstore::RenumberedImageNumbers(numbers, numberSize);
    struct SwapBack {
        std::vector<examstore::ExamRecord>& stay;
        std::vector<std::string>& numbers;
        void Swap() {
            for (std::size_t i = 0; i < stay.size(); ++i) std::swap(stay[i].imageNumber, numbers[i]);
        }
        ~SwapBack() { Swap(); }
    } swapped{stay, numbers};
    swapped.Swap();
    return archivewriter::ArchiveExamListBytes(stay, std::int32_t(stay.size()), cp);
}

std::int32_t СозданиеНовыхExams(NewExamListCall& call) {
    const std::string list = ListPath(call.workPath), old = OldListPath(call.workPath);
    core::DeleteFileForce(old);
    if (!KeepOldList(list, old)) return -1;
    ArchiveProgress* bar = call.progress;
    if (bar) bar->SetBusy(true);
    const int count = call.listBytes ? int((call.listBytes->size() - examstore::kExamListHeaderSize) /
                                           examstore::kExamRecordSize)
                                     : int(call.stayExams.size());
    SetBar(bar, count, 0);
    if (!call.listBytes)
        call.listBytes = NewWorkingListBytes(call.stayExams, call.numberSize, call.numberArcSave, call.codePage);
    // The new list replaces the old one in one rename: until then exams.dat stays whole.
    const bool written = platform::WriteFileAtomic(list, *call.listBytes);
    if (bar) bar->SetBusy(false);
    if (!written) return -1;
    if (count == 0) {
        // The empty list stays: a work folder without one reads to the workstation as a lost
        // list. The copies of the old one go.
        core::DeleteFileForce(call.workPath + "\\exams.tmp");
        core::DeleteFileForce(call.workPath + "\\SaveExams\\exams.dat");
    }
    return 1;
}

std::vector<std::string> УдалениеСтарыхДанных(const DeleteArchivedCall& call) {
    std::vector<std::string> stayed;
    DeleteFilesUnder(call.ctx->WorkPath, call, stayed);
    if (call.incBackupAfterArc == 1 && call.writer->UseBackup == 1 && !call.writer->BackupPath.empty())
        DeleteFilesUnder(call.writer->BackupPath, call, stayed);
    return stayed;
}

RollBackEnd ВосстановитьВсе(const RollBackCall& call) {
    const std::string old = OldListPath(call.workPath);
    // A new list that never replaced exams.dat leaves examsold.dat a second name of it.
    if (call.runMadeOldList && SameFile(old, ListPath(call.workPath))) core::DeleteFileForce(old);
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
