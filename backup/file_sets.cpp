// Copying by file type: every file of one extension in one folder, from the source root
// into the staging folder of a target root. Nothing is chosen by date or size.
#include <sys/stat.h>

#include <string>

#include "backup/backup_run.h"
#include "backup/copy_faults.h"
#include "backup/folder_tree.h"
#include "backup/log_writers.h"
#include "backup/startup.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace backup {

struct BackupRun::FileSet {
    const char* folder;
    const char* ext;
    bool bigExams;  // BibExams, SaveBibExams, BMPS and TXT live under BigExamsPath
    bool months;    // and in their month folders
    int code;       // 0: a failure is logged only
    const char* label;
};


int BackupRun::КопированиеФайловПоТипу(std::string_view source, std::string_view target, std::string_view ext) {
    int result = 1;
    const std::string src(source), dst(target);
    // The staging folder is made for the first file and looked up once for all: a month
    // without files of the set needs none (the location gets the calendar's months after
    // the swap), and the names are new in it. It needs no flush of its own: the run's sync
    // of the volume before the check brings it with its files.
    std::filesystem::path staging;
    bool first = true;
    for (const platform::FindEntry& e : platform::FindFiles(src + "\\*." + std::string(ext))) {
        if (e.attributes & platform::kAttrDirectory) continue;
        if (staging.empty()) {
            staging = platform::ResolvePath(dst);
            ::mkdir(staging.c_str(), 0777);
        }
        if (!first) view_.ShowFileName(e.name);
        first = false;
        LogBackup(st_, "COPY", "Copy File Name", e.name);
        LogBackupTime(st_, "COPY", "Copy File Time");
        std::int64_t bytes = 0;
        const std::string to = dst + "\\" + e.name;
        const std::filesystem::path staged = staging / e.name;
        std::int32_t r = CopyFileTimed(st_, src + "\\" + e.name, to, staged, 0, &bytes);
        if (r <= 0) {
            result = -1;
            ++failedFiles_;
            LogBackup(st_, "COPY", "Copy File: " + e.name, std::to_string(r));
            LogBackup(st_, "COPY_ERROR", "Copy File: " + e.name, std::to_string(r));
            NoteFault(FaultOfCopy(r, dst), src + "\\" + e.name, dst);
            continue;
        }
        staged_.push_back({to, staged, bytes});
    }
    view_.ShowFileName("");
    return result;
}

void BackupRun::NoteFault(CopyFault fault, const std::string& source, const std::string& target) {
    // The target named as the operator knows it: the location, not its staging folder.
    std::string folder = fault == CopyFault::SourceUnreadable ? source : target;
    const std::string staging = "\\" + std::string(core::kStagingFolder);
    if (auto at = folder.find(staging); at != std::string::npos) folder.erase(at, staging.size());
    const std::string text = FaultText(st_, fault, folder);
    for (const std::string& f : faults_)
        if (f == text) return;
    faults_.push_back(text);
    LogBackup(st_, "COPY_ERROR", "Reason " + std::to_string(faults_.size()), text);
}

std::string BackupRun::FaultsText() const {
    std::string out;
    for (const std::string& f : faults_) out += (out.empty() ? "" : "; ") + f;
    return out;
}

bool BackupRun::Critical(const std::string& message) {
    ShowBox(st_, message + "\n" + FaultsText(), platform::ui::MsgIcon::Critical);
    Abandon();
    st_.EndProgram();
    return false;
}

bool BackupRun::CopySets(std::string_view T, const FileSet* sets, std::size_t count) {
    const bool restore = st_.BackupMode != 0;
    const std::string work = st_.ctx.WorkPath, big = st_.ctx.BigExamsPath;
    for (std::size_t i = 0; i < count; ++i) {
        const FileSet& s = sets[i];
        std::string sourceRoot = work, targetRoot = std::string(T);
        if (s.bigExams) {
            if (restore)
                targetRoot = big;
            else
                sourceRoot = big;
        }
        const std::string from = sourceRoot + "\\" + s.folder, to = StagingOf(targetRoot) + "\\" + s.folder;
        std::vector<std::string> folders{""};
        if (s.months)
            for (const std::string& m : MonthFoldersOf(from)) folders.push_back("\\" + m);
        for (const std::string& sub : folders) {
            int r = КопированиеФайловПоТипу(from + sub, to + sub, s.ext);
            if (r >= 1 || s.code == 0 || st_.IgnoreCopyError == 1) continue;
            // A restore names the big-examinations folder for the sets it restores there,
            // except TXT.
            const bool namesBig = restore && s.bigExams && std::string_view(s.folder) != "TXT";
            return Critical("Critical backup error: " + std::to_string(s.code) + " (" + s.label + ") " +
                            (namesBig ? big : std::string(T)));
        }
    }
    return true;
}

bool BackupRun::КопированиеОсновныхФайлов(std::string_view T) {
    static const FileSet sets[] = {
        {"BibExams", "dat", true, false, 1001, "BibExams"},
        {"BibExams", "mdb", true, false, 10011, "BibExams"},
        {"SaveBibExams", "dat", true, false, 1002, "SaveBibExams"},
        {"SaveBibExams", "mdb", true, false, 10021, "SaveBibExams"},
        {"Exams", "dat", false, false, 1003, "Exams, dat"},
        {"Exams", "ico", false, false, 1004, "Exams, ico"},
        {"Exams", "ini", false, false, 1005, "Exams, ini"},
        {"SaveExams", "dat", false, false, 1006, "SaveExams"},
        {"Physdat", "psd", false, false, 1007, "Physdat"},
        {"Dat", "dat", false, false, 1008, "DAT"},
    };
    return CopySets(T, sets, std::size(sets));
}

bool BackupRun::КопированиеФайловIXO(std::string_view T) {
    static const FileSet sets[] = {
        {"IXO", "ixo", false, false, 1013, "IXO, ixo"},
        {"Orig", "ixo", false, false, 10131, "IXO, ixo"},
    };
    return CopySets(T, sets, std::size(sets));
}

bool BackupRun::КопированиеФайловBMP(std::string_view T) {
    static const FileSet sets[] = {{"BMP", "bmp", false, false, 1012, "BMP, bmp"}};
    return CopySets(T, sets, std::size(sets));
}

bool BackupRun::КопированиеФайловBMPS(std::string_view T) {
    // All of the folder and its months for one extension, then the next extension.
    static const FileSet sets[] = {
        {"BMPS", "bmp", true, true, 1009, "BMPS, bmp"},
        {"BMPS", "gif", true, true, 1010, "BMPS, gif"},
    };
    return CopySets(T, sets, std::size(sets));
}

bool BackupRun::КопированиеФайловRTF(std::string_view T) {
    static const FileSet sets[] = {
        {"RTF", "rtf", false, false, 1014, "RTF, rtf"},
        {"WAV", "wav", false, false, 10141, "WAV, wav"},
    };
    return CopySets(T, sets, std::size(sets));
}

bool BackupRun::КопированиеФайловTXT(std::string_view T) {
    static const FileSet sets[] = {{"TXT", "txt", true, true, 1015, "TXT, txt"}};
    return CopySets(T, sets, std::size(sets));
}

bool BackupRun::КопированиеФайловUXF(std::string_view T) {
    static const FileSet sets[] = {
        {"UXF", "dat", false, false, 2001, "UXF, dat"},
        {"UXF", "cat", false, false, 2002, "UXF, cat"},
        {"UXF\\DOCUM", "dat", false, false, 0, ""},
        {"UXF\\DOCUM", "dct", false, false, 2003, "DOCUM, dct"},
        {"UXF\\FORM", "frm", false, false, 2004, "FORM, frm"},
        {"UXF\\FORM", "dat", false, false, 0, ""},
        {"UXF\\IMAGE", "bmp", false, false, 2005, "IMAGE, bmp"},
        {"UXF\\IMAGE", "dat", false, false, 0, ""},
        {"UXF\\IMG24", "bmp", false, false, 2006, "IMG24, bmp"},
        {"UXF\\IMG24", "dat", false, false, 0, ""},
        {"UXF\\IMGEXT", "bmp", false, false, 2007, "IMGEXT, bmp"},
        {"UXF\\LABEL", "bmp", false, false, 2008, "LABEL, bmp"},
        {"UXF\\MAN", "i", false, false, 2009, "MAN, i"},
        {"UXF\\MAN", "i24", false, false, 2010, "MAN, i24"},
        {"UXF\\MAN", "d", false, false, 2011, "MAN, d"},
        {"UXF\\TEXTGEN", "tgn", false, false, 2012, "TEXTGEN, tgn"},
        {"UXF\\TEXTGEN", "bmp", false, false, 2012, "TEXTGEN, bmp"},
        {"UXF\\TEXTGEN", "msk", false, false, 2012, "TEXTGEN, msk"},
    };
    return CopySets(T, sets, std::size(sets));
}

}  // namespace backup
