/*
 * Decides whether a report may be written back, and names, protects and clears the copies made for
 * the word processor. Paths are resolved first and compared folder by folder in lower case, so
 * another spelling of an archive folder still counts as the archive. The naming and the cleaning
 * share one name pattern and must change together.
 */
#include "archiveviewer/viewers/report_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace viewers {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// weakly_canonical resolves the part of the path that exists and keeps the rest, so a report not
// yet written can be compared too.
fs::path Canonical(const std::string& stored) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(platform::ResolvePath(stored), ec);
    return ec ? platform::ResolvePath(stored).lexically_normal() : p;
}

// Compares whole components: /a/arc10 is not under /a/arc1, while the root itself counts as under.
bool Under(const fs::path& file, const fs::path& root) {
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // a trailing separator
        if (f == file.end() || Lower(f->string()) != Lower(r->string())) return false;
    }
    return true;
}

}  // namespace

ReportSaveCheck CheckReportSave(const ViewerValues& v, const std::string& reportPath) {
    if (Trim(reportPath).empty()) return ReportSaveCheck::Blank;
    const fs::path file = Canonical(reportPath);
    std::vector<std::string> roots = v.ArchiveLocations;
    roots.push_back(v.ArcDrive);
    for (const std::string& root : roots)
        if (!Trim(root).empty() && Under(file, Canonical(Trim(root)))) return ReportSaveCheck::OnArchive;
    std::error_code ec;
    // A file that does not exist yet has nobody holding it, so it is allowed without the trial
    // open.
    if (fs::exists(file, ec)) {
        // Any other open of the report, here or at another station, keeps it from being replaced.
        const int fd = platform::OpenFileFd(file.string(), platform::OpenMode::ReadWriteExisting);
        if (fd < 0) return ReportSaveCheck::LockedElsewhere;
        ::close(fd);
    }
    return ReportSaveCheck::Allowed;
}

std::string ExportCopyPath(const std::string& appPath, const platform::LocalTime& t) {
    char name[40];
    std::snprintf(name, sizeof name, "Report%02d%02d%02d%02d.rtf", t.hour, t.minute, t.second, t.millisecond / 10);
    return appPath + "\\Report\\" + name;
}

void RemoveOldExportCopies(const std::string& appPath) {
    std::error_code ec;
    const fs::path folder = platform::ResolvePath(appPath + "\\Report");
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // 6 letters, 8 digits and 4 for the extension make 18, as in Report09050745.rtf; other
        // files in the folder stay.
        if (name.size() != 18 || !name.starts_with("Report") || !name.ends_with(".rtf")) continue;
        // A separate error code, because a failure on one file left in ec would end the loop.
        std::error_code e2;
        if (it->is_regular_file(e2) && it->last_write_time(e2) < dayAgo) fs::remove(it->path(), e2);
    }
}

bool RestrictToOwner(const std::string& path) {
    return ::chmod(platform::ResolvePath(path).c_str(), S_IRUSR | S_IWUSR) == 0;
}

bool SavesAsRichText(const std::string& name) {
    // The length test comes first, since size() - 3 would wrap for a shorter name.
    return name.size() >= 3 && Lower(name.substr(name.size() - 3)) == "rtf";
}

}  // namespace viewers
