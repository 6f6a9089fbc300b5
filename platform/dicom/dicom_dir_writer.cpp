/*
 * Builds or extends the DICOMDIR of a folder. SetRoot fixes the folder, AddDicomFile checks a path
 * and queues it in pending_ relative to that root, and WriteDicomDir does the work on disk. It
 * edits a temporary file, reads it back and renames it over the DICOMDIR only if the listed IDs
 * are there. The methods return 1 or -1 and leave details in lastError_.
 */
#include "platform/dicom/dicom_dir_writer.h"

#include <dcmtk/dcmdata/dcddirif.h>
#include <dcmtk/dcmdata/dcdicdir.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <system_error>

#include "platform/dicom/network.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace platform::dicom {

namespace fs = std::filesystem;

namespace {

// One part of a file ID has 1 to 8 characters out of capitals, digits and underscore: "IMG00001"
// passes, "img1" and "A.DCM" do not.
bool IdComponent(std::string_view c) {
    if (c.empty() || c.size() > 8) return false;
    for (const char ch : c)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
    return true;
}

// The records below the root record, depth first, as their Referenced File IDs.
void CollectFileIds(DcmDirectoryRecord& record, std::vector<std::string>& ids) {
    for (unsigned long i = 0; i < record.cardSub(); ++i) {
        DcmDirectoryRecord* sub = record.getSub(i);
        if (!sub) continue;
        OFString id;
        // A record without a file ID adds nothing itself, but its children are still visited,
        // since the files may hang below it.
        if (sub->findAndGetOFStringArray(DCM_ReferencedFileID, id).good() && !id.empty()) ids.emplace_back(id.c_str());
        CollectFileIds(*sub, ids);
    }
}

// The file IDs a written DICOMDIR lists; false when it does not read as one.
bool ReadFileIds(const fs::path& file, std::vector<std::string>& ids) {
    DcmDicomDir dir(file.c_str());
    if (dir.error().bad()) return false;
    CollectFileIds(dir.getRootRecord(), ids);
    return true;
}

}  // namespace

// Turns "DISC/A1/IMG1" into "DISC\A1\IMG1". An empty result means refused: a bad part, more than 8
// parts, or an empty part as left by a leading, doubled or trailing slash.
std::string DicomFileId(std::string_view relative) {
    std::string id;
    int components = 0;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view c = relative.substr(start, end - start);
        if (!IdComponent(c) || ++components > 8) return {};
        if (!id.empty()) id += '\\';
        id += c;
        start = end + 1;
    }
    return id;
}

std::int32_t DicomDirWriter::SetRoot(std::string_view root) {
    // Queued paths are relative to the old root and would point elsewhere under a new one.
    pending_.clear();
    lastError_.clear();
    const fs::path resolved = ResolvePath(root);
    std::error_code ec;
    if (!fs::is_directory(resolved, ec)) {
        root_.clear();
        lastError_ = "no folder " + resolved.string();
        return -1;
    }
    // The root is stored with links resolved, as AddDicomFile does with its paths; otherwise the
    // purely textual comparison there could miss a file that lies below it.
    root_ = fs::weakly_canonical(resolved, ec);
    return 1;
}

std::int32_t DicomDirWriter::AddDicomFile(std::string_view path) {
    lastError_.clear();
    if (root_.empty()) {
        lastError_ = "no root";
        return -1;
    }
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(ResolvePath(path), ec);
    // With root /a/b, the file /a/b/C/D gives "C/D" and is taken, while /a/x gives "../x" and is
    // refused.
    const fs::path relative = file.lexically_relative(root_);
    const std::string rel = relative.generic_string();
    if (ec || rel.empty() || rel == "." || rel.starts_with("..")) {
        lastError_ = "not below the root: " + file.string();
        return -1;
    }
    // Checked before queueing, so a name that cannot be listed is reported at once. Whether the
    // file exists is not tested here.
    if (DicomFileId(rel).empty()) {
        lastError_ = "not a DICOM file ID: " + rel;
        return -1;
    }
    pending_.push_back(rel);
    return 1;
}

std::int32_t DicomDirWriter::WriteDicomDir() {
    // DCMTK's own messages would go to the terminal; the writer reports through LastError.
    QuietNetworkLog();
    lastError_.clear();
    if (root_.empty()) {
        lastError_ = "no root";
        return -1;
    }
    const fs::path target = root_ / "DICOMDIR";
    std::string temp;
    // Being in the same folder, the temporary file is on the same file system, which the rename at
    // the end needs.
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0) {
        lastError_ = "no temporary file beside " + target.string();
        return -1;
    }
    std::error_code ec;
    const bool appending = fs::exists(target, ec);
    bool ok = !appending || fs::copy_file(target, temp, fs::copy_options::overwrite_existing, ec);
    std::vector<std::string> before;
    // An existing DICOMDIR that cannot be read stops the write, so it is not replaced by one that
    // lacks its entries.
    if (ok && appending && !ReadFileIds(temp, before)) {
        lastError_ = "the DICOMDIR does not read";
        ok = false;
    }
    std::vector<std::string> added;
    if (ok) {
        DicomDirInterface dir;
        // The work is done on a temporary copy, so the untouched target already serves as the
        // backup.
        dir.disableBackupMode();
        const OFCondition made = appending
                                     ? dir.appendToDicomDir(DicomDirInterface::AP_GeneralPurpose, temp.c_str())
                                     : dir.createNewDicomDir(DicomDirInterface::AP_GeneralPurpose, temp.c_str(),
                                                             kMedicalDiscFileSetId);
        ok = made.good();
        if (!ok) lastError_ = made.text();
        for (const std::string& rel : pending_) {
            if (!ok) break;
            const OFCondition c = dir.addDicomFile(rel.c_str(), root_.c_str());
            if (c.good()) {
                added.push_back(DicomFileId(rel));
            } else {
                // A refused file is noted and the others still go in; the count at the end turns
                // this into a -1.
                lastError_ += (lastError_.empty() ? "" : "; ") + rel + ": " + c.text();
            }
        }
        if (ok) {
            // Explicit lengths, as dcmmkdir writes them and strict readers prefer.
            const OFCondition w = dir.writeDicomDir(EET_ExplicitLength);
            if (w.bad()) {
                lastError_ = w.text();
                ok = false;
            }
        }
    }
    // Read back: everything listed before and everything added now must be there.
    std::vector<std::string> after;
    if (ok && !ReadFileIds(temp, after)) {
        lastError_ = "the written DICOMDIR does not read";
        ok = false;
    }
    // An entry that was listed before and is gone after the write blocks the rename, just like a
    // new one that did not arrive.
    for (const std::string& id : before) ok = ok && std::find(after.begin(), after.end(), id) != after.end();
    for (const std::string& id : added) ok = ok && std::find(after.begin(), after.end(), id) != after.end();
    if (ok) {
        // The content is flushed before the rename, or a power loss could leave the target's name
        // on incomplete data. Opening by name syncs the very file that is about to be renamed.
        const int syncFd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        if (syncFd >= 0) {
            ::fsync(syncFd);
            ::close(syncFd);
        }
        fs::rename(temp, target, ec);
        ok = !ec;
        if (ok) SyncFolderOf(target);
    }
    ::close(fd);
    if (!ok) fs::remove(temp, ec);
    // With three files queued and one refused, the DICOMDIR is replaced with the two good ones
    // added, yet the result is -1.
    const bool all = ok && added.size() == pending_.size();
    // The queue is emptied after a failed write too, so files must be added again for another try;
    // the two early returns above keep it.
    pending_.clear();
    return all ? 1 : -1;
}

}  // namespace platform::dicom
