#include "backup/cleaning.h"

#include <array>
#include <string>

#include "backup/folder_tree.h"
#include "backup/log_writers.h"
#include "platform/sys/files.h"

namespace backup {

void ОчисткаКаталога(BackupState& st, std::string_view folder, std::string_view ext) {
    const std::string dir(folder);
    // One listing: a file that cannot be deleted is logged once and the others still go.
    for (const platform::FindEntry& e : platform::FindFiles(dir + "\\*." + std::string(ext))) {
        if (e.attributes & platform::kAttrDirectory) continue;
        LogBackup(st, "DELETE", "Delete File Name", e.name);
        LogBackupTime(st, "DELETE", "Delete File Time");
        const std::string path = dir + "\\" + e.name;
        platform::SetAttributes(path, platform::kAttrArchive);
        if (!platform::DeleteFile(path)) LogBackup(st, "DELETE", "Delete File: " + e.name, "0");
    }
}

void ОчисткаКаталогаNew(BackupState& st, std::string_view folder, std::string_view ext) {
    ОчисткаКаталога(st, folder, ext);
    for (const std::string& m : MonthFoldersOf(st, folder)) ОчисткаКаталога(st, std::string(folder) + "\\" + m, ext);
}

void ОчисткаКаталогов(BackupState& st, std::string_view root) {
    const std::string r(root);
    struct Entry {
        const char* folder;
        std::array<const char*, 3> exts;
        bool months;
    };
    // SaveConfig is left alone: no step copies into it.
    static const Entry table[] = {
        {"Exams", {"dat", "ini", "ico"}, false}, {"IXO", {"ixo"}, false},   {"BMP", {"bmp"}, false},
        {"RTF", {"rtf"}, false},                 {"Dat", {"dat"}, false},   {"BMPS", {"bmp", "gif"}, true},
        {"BibExams", {"dat", "mdb"}, false},     {"Physdat", {"psd"}, false}, {"SaveBibExams", {"dat", "mdb"}, false},
        {"SaveExams", {"dat"}, false},           {"TXT", {"txt"}, true},    {"Orig", {"ixo"}, false},
        {"WAV", {"wav"}, false},
    };
    for (const Entry& e : table)
        for (const char* ext : e.exts) {
            if (!ext) continue;
            if (e.months)
                ОчисткаКаталогаNew(st, r + "\\" + e.folder, ext);
            else
                ОчисткаКаталога(st, r + "\\" + e.folder, ext);
        }
    if (st.UxfBackup == 1) ОчисткаКаталоговUXF(st, root);
}

void ОчисткаКаталоговUXF(BackupState& st, std::string_view root) {
    const std::string r(root);
    static const std::pair<const char*, std::array<const char*, 3>> table[] = {
        {"UXF", {"dat", "cat"}},        {"UXF\\DOCUM", {"dat", "dct"}}, {"UXF\\FORM", {"dat", "frm"}},
        {"UXF\\IMAGE", {"bmp", "dat"}}, {"UXF\\IMG24", {"bmp", "dat"}}, {"UXF\\IMGEXT", {"bmp"}},
        {"UXF\\LABEL", {"bmp"}},        {"UXF\\MAN", {"i", "d", "i24"}}, {"UXF\\TEXTGEN", {"tgn", "bmp", "msk"}},
    };
    for (const auto& [folder, exts] : table)
        for (const char* ext : exts)
            if (ext) ОчисткаКаталога(st, r + "\\" + folder, ext);
}

}  // namespace backup
