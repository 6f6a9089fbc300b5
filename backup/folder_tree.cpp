#include "backup/folder_tree.h"

#include <algorithm>

#include "backup/backup_log.h"
#include "platform/sys/files.h"

namespace backup {
namespace {

void Create(std::string_view root, std::string_view name) {
    platform::CreateDir(std::string(root) + "\\" + std::string(name));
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

std::vector<std::string> MonthFoldersOf(const BackupState& st, std::string_view folder) {
    std::vector<std::string> months = CalendarMonthFolders(st);
    for (const platform::FindEntry& e : platform::FindFiles(std::string(folder) + "\\*"))
        if ((e.attributes & platform::kAttrDirectory) && SixDigits(e.name) &&
            std::find(months.begin(), months.end(), e.name) == months.end())
            months.push_back(e.name);
    std::sort(months.begin(), months.end());
    return months;
}

void CreateMonthFolders(const BackupState& st, std::string_view root) {
    Create(root, "TXT");
    Create(root, "BMPS");
    for (const std::string& m : CalendarMonthFolders(st)) {
        Create(root, "TXT\\" + m);
        Create(root, "BMPS\\" + m);
    }
}

void CreateUxfFolders(std::string_view root) {
    for (const char* f : {"UXF", "UXF\\DOCUM", "UXF\\FORM", "UXF\\IMAGE", "UXF\\IMG24", "UXF\\IMGEXT", "UXF\\LABEL",
                          "UXF\\MAN", "UXF\\TEXTGEN"})
        Create(root, f);
}

void CreateBackupFolders(const BackupState& st, std::string_view root) {
    for (const char* f : {"BMP", "IXO", "RTF", "Exams", "SaveExams", "Orig", "WAV", "SaveConfig"}) Create(root, f);
    CreateMonthFolders(st, root);
    for (const char* f : {"Physdat", "Dat", "BibExams", "SaveBibExams"}) Create(root, f);
    if (st.UxfBackup == 1) CreateUxfFolders(root);
}

}  // namespace backup
