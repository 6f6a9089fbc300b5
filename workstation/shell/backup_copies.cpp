#include "workstation/shell/backup_copies.h"

#include "core/file_helpers.h"
#include "platform/sys/files.h"

namespace shell {

namespace {

// The first name found and at most 10,000 further ones.
constexpr std::size_t kCopyLimit = 10001;

void CopyOne(const std::string& from, const std::string& to, CopyFailures& failures) {
    if (!platform::CopyFileTo(from, to, false)) failures.push_back(from + " -> " + to);
}

void CopyMatching(std::string_view source, std::string_view target, std::string_view pattern,
                  CopyFailures& failures) {
    std::string src(source);
    std::vector<platform::FindEntry> found = platform::FindFiles(src + "\\" + std::string(pattern));
    std::size_t done = 0;
    // A new backup location has none of its folders yet (E:\BibExams on a fresh station): the
    // folder is made below the location rather than every copy failing.
    if (!found.empty() && !platform::IsFolder(target)) platform::CreateDir(target);
    for (const platform::FindEntry& e : found) {
        if (e.attributes & platform::kAttrDirectory) continue;
        if (done++ == kCopyLimit) break;
        CopyOne(src + "\\" + e.name, std::string(target) + "\\" + e.name, failures);
    }
}

}  // namespace

CopyFailures ПереносКаталогаDat(std::string_view source, std::string_view target) {
    CopyFailures failures;
    CopyMatching(source, target, "*.dat", failures);
    return failures;
}

CopyFailures ПереносЗонаПроекцияИконка(std::string_view source, std::string_view target) {
    CopyFailures failures;
    CopyMatching(source, target, "*.ico", failures);
    for (const char* name : {"engorgan.ini", "organ.ini"}) {
        std::string from = std::string(source) + "\\" + name;
        if (core::FileExists(from) == 1) CopyOne(from, std::string(target) + "\\" + name, failures);
    }
    return failures;
}

}  // namespace shell
