/*
 * Copies the legacy store into its backup folder in two stages: whole groups of files by
 * extension, then single pictures named by request files. A size comparison of man.dat runs first
 * and can end the call before anything is copied or any request is touched. Failed group copies
 * are collected as texts and do not stop the rest. A failed picture copy shows only in its request
 * file staying behind.
 */
#include "workstation/archivedb/legacy_backup.h"

#include <cctype>
#include <set>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"

namespace archivedb {

namespace {

// The first file found and this many further ones.
constexpr std::size_t kFurtherFiles = 20'000'000;
constexpr int kRequestPasses = 1000;
constexpr std::string_view kRequestPattern = "?????_???????.brq";

std::string Join(std::string_view folder, std::string_view name) { return std::string(folder) + "\\" + std::string(name); }

bool LettersAndDigits(std::string_view s) {
    for (char ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
    return true;
}

// The size of a file that opens for reading, low 32 bits; -1 when it does not open.
std::int64_t ReadableSize(std::string_view path) {
    if (core::FileExists(path) != 1) return -1;
    // The mask keeps the result at 0 or above, so -1 stays free to mean "does not open". A size
    // that cannot be had counts as 0.
    return platform::FileSize(path).value_or(0) & 0xFFFFFFFF;
}

}  // namespace

CopyResult CopyFilesByExtension(std::string_view source, std::string_view target, std::string_view extension) {
    CopyResult out;
    const std::vector<platform::FindEntry> found = platform::FindFiles(Join(source, "*." + std::string(extension)));
    std::size_t taken = 0;
    for (const platform::FindEntry& e : found) {
        if (e.attributes & platform::kAttrDirectory) continue;
        // The count is compared before it is raised, so the first file and 20,000,000 further ones
        // pass. Directories were skipped above and do not count.
        if (taken++ > kFurtherFiles) break;
        const std::string name = core::CutAtControl(e.name);
        const std::string from = Join(source, name), to = Join(target, name);
        if (!platform::CopyFileTo(from, to, false)) {
            out.result = -1;
            out.failures.push_back("Critical error, CopyFile=0, hFindFile=1, OutFile=" + from + ", InFile=" + to);
        }
    }
    return out;
}

int ServeLegacyBackupRequests(std::string_view store, std::string_view backupStore) {
    const std::string requests = Join(store, "BackupRq");
    // Without this set, a request that stays in the folder would be picked again on every pass and
    // keep later ones from their turn.
    std::set<std::string> tried;  // requests left in place during this call
    int served = 0;
    // Each pass handles one name, and rejected names use up a pass as well.
    for (int pass = 0; pass < kRequestPasses; ++pass) {
        // Every pass looks again: the legacy program may add requests meanwhile.
        std::string name;
        for (const platform::FindEntry& e : platform::FindFiles(Join(requests, kRequestPattern))) {
            if (e.attributes & platform::kAttrDirectory) continue;
            std::string n = core::CutAtControl(e.name);
            // The equal length (5 + 1 + 7 + 4 = 17) keeps the fixed positions cut out below within
            // the name.
            if (n.size() == kRequestPattern.size() && !tried.contains(n)) {
                name = std::move(n);
                break;
            }
        }
        if (name.empty()) break;
        // "AB123_XY45678.brq" asks for AB123\XY45678.bmp.
        const std::string folder = name.substr(0, 5), picture = name.substr(6, 7);
        if (!LettersAndDigits(folder) || !LettersAndDigits(picture)) {
            tried.insert(name);  // not a request of the store: a name like that would leave the store
            continue;
        }
        const std::string from = Join(Join(store, folder), picture + ".bmp");
        const std::string to = Join(Join(backupStore, folder), picture + ".bmp");
        const bool absent = !platform::PathExists(from);
        // A request without a picture is settled without a copy and still counts as served.
        if (absent || platform::CopyFileTo(from, to, false)) {
            core::DeleteFileForce(Join(requests, name));
            ++served;
        }
        // Served but not deletable, or not copied: not asked for again in this call.
        tried.insert(name);
    }
    return served;
}

LegacyBackupResult BackupLegacyStore(std::string_view workPath, std::string_view backupPath) {
    LegacyBackupResult out;
    const std::string work = Join(workPath, "UXF"), backup = Join(backupPath, "UXF");
    const std::int64_t working = ReadableSize(Join(work, "man.dat"));
    if (working >= 0) {
        const std::int64_t saved = ReadableSize(Join(backup, "man.dat"));
        // The guard needs both sizes: with 6050 bytes working and 6655 saved everything is
        // refused, while equal sizes pass. If either file does not open, the copying goes ahead.
        if (saved >= 0 && working < saved) {
            out.refused = true;
            out.refusal = "Critical error: Size of file: " + Join(backup, "man.dat") + " more size of file " +
                          Join(work, "man.dat");
            return out;
        }
    }
    // An empty first part stands for the main folder itself.
    const std::pair<std::string, std::string_view> copies[] = {
        {"", "dat"}, {"", "cat"}, {"FORM", "frm"}, {"MAN", "i"}, {"MAN", "i24"}, {"MAN", "d"}};
    for (const auto& [sub, extension] : copies) {
        const std::string from = sub.empty() ? work : Join(work, sub), to = sub.empty() ? backup : Join(backup, sub);
        CopyResult r = CopyFilesByExtension(from, to, extension);
        out.failures.insert(out.failures.end(), r.failures.begin(), r.failures.end());
    }
    ServeLegacyBackupRequests(work, backup);
    return out;
}

}  // namespace archivedb
