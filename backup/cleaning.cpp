/*
 * Empties the folders of a root by file type, driven by two tables of folders and extensions. Both
 * table walks end in the same routine, which handles one folder and one extension: it lists the
 * matching files, logs them, deletes them in parallel ranges and then logs those that stayed. It
 * does not descend into subfolders, so month folders and the folders below UXF are each visited by
 * their own call.
 */
#include "backup/cleaning.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/folder_tree.h"
#include "backup/log_writers.h"
#include "platform/sys/files.h"
#include "platform/sys/parallel_ranges.h"
#include "platform/sys/paths.h"

namespace backup {

// Stops at the first entry that is not a folder. A missing folder sets the error code, so the loop
// does not start and the answer is false.
bool HoldsFiles(std::string_view folder) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(platform::ResolvePath(folder), ec), end; !ec && it != end;
         it.increment(ec))
        if (!it->is_directory(ec)) return true;
    return false;
}

void ОчисткаКаталога(BackupState& st, std::string_view folder, std::string_view ext) {
    const std::string dir(folder);
    // One listing: a file that cannot be deleted is logged once and the others still go.
    std::vector<std::string> names;
    // The names are collected before anything is deleted, and the log is written here and after
    // the deletions, not from inside the parallel ranges.
    for (const platform::FindEntry& e : platform::FindFiles(dir + "\\*." + std::string(ext))) {
        if (e.attributes & platform::kAttrDirectory) continue;
        LogBackup(st, "DELETE", "Delete File Name", e.name);
        LogBackupTime(st, "DELETE", "Delete File Time");
        names.push_back(e.name);
    }
    // Freeing a file's blocks waits for the disk: a few deletions at a time keep it busy.
    std::vector<char> deleted(names.size(), 0);
    platform::ForEachRange(names.size(), 16, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string path = dir + "\\" + names[i];
            // Replaces the file's attributes first, so that a read-only mark does not stop the
            // deletion.
            platform::SetAttributes(path, platform::kAttrArchive);
            deleted[i] = platform::DeleteFile(path);
        }
    });
    // The file name is part of the key here, so each failure keeps its own entry, while the keys
    // above are overwritten by the next file.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!deleted[i]) LogBackup(st, "DELETE", "Delete File: " + names[i], "0");
}

void ОчисткаКаталогаNew(BackupState& st, std::string_view folder, std::string_view ext) {
    ОчисткаКаталога(st, folder, ext);
    for (const std::string& m : MonthFoldersOf(folder)) ОчисткаКаталога(st, std::string(folder) + "\\" + m, ext);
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
            // A row with fewer than three extensions is filled up with null pointers: IXO has one
            // extension and two nulls to skip.
            if (!ext) continue;
            if (e.months)
                ОчисткаКаталогаNew(st, r + "\\" + e.folder, ext);
            else
                ОчисткаКаталога(st, r + "\\" + e.folder, ext);
        }
    // With any other setting the files under UXF stay as they are.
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
