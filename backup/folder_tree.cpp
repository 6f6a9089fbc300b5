#include "backup/folder_tree.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "backup/backup_log.h"
#include "platform/sys/files.h"
#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"

namespace backup {
namespace {

// Makes the folders `names` in `folder` with one listing of it: a name the folder holds
// in any spelling is there already, as the path lookup of a single creation finds it. A
// tree of two hundred folders is then not a listing of its parent for each.
void CreateIn(std::string_view folder, const std::vector<std::string>& names) {
    const std::string f(folder);
    std::set<std::u32string> present;
    for (const platform::FindEntry& e : platform::FindFiles(f + "\\*")) present.insert(platform::FoldName(e.name));
    const std::filesystem::path resolved = platform::ResolvePath(f);
    for (const std::string& name : names)
        if (present.insert(platform::FoldName(name)).second) ::mkdir((resolved / name).c_str(), 0777);
}

bool SixDigits(std::string_view name) {
    return name.size() == 6 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int CurrentYear(const BackupState& st) {
    return st.Now().year;
}

std::vector<std::string> CalendarMonthFolders(const BackupState& st) {
    std::vector<std::string> months;
    for (int y = 2000; y <= CurrentYear(st); ++y)
        for (int m = 1; m <= 12; ++m) months.push_back(std::to_string(y) + ZeroPadShort(std::int16_t(m), 2));
    return months;
}

std::vector<std::string> MonthFoldersOf(std::string_view folder) {
    std::vector<std::string> months;
    for (const platform::FindEntry& e : platform::FindFiles(std::string(folder) + "\\*"))
        if ((e.attributes & platform::kAttrDirectory) && SixDigits(e.name)) months.push_back(e.name);
    std::sort(months.begin(), months.end());
    return months;
}

void CreateMonthFolders(const BackupState& st, std::string_view root) {
    CreateIn(root, {"TXT", "BMPS"});
    const std::vector<std::string> months = CalendarMonthFolders(st);
    CreateIn(std::string(root) + "\\TXT", months);
    CreateIn(std::string(root) + "\\BMPS", months);
}

void CreateUxfFolders(std::string_view root) {
    CreateIn(root, {"UXF"});
    CreateIn(std::string(root) + "\\UXF", {"DOCUM", "FORM", "IMAGE", "IMG24", "IMGEXT", "LABEL", "MAN", "TEXTGEN"});
}

void CreateStagingFolders(const BackupState& st, std::string_view root) {
    CreateIn(root, {"BMP", "IXO", "RTF", "Exams", "SaveExams", "Orig", "WAV", "SaveConfig", "TXT", "BMPS", "Physdat",
                    "Dat", "BibExams", "SaveBibExams"});
    if (st.UxfBackup == 1) CreateUxfFolders(root);
}

void CreateBackupFolders(const BackupState& st, std::string_view root) {
    CreateStagingFolders(st, root);
    CreateMonthFolders(st, root);
}

}  // namespace backup
