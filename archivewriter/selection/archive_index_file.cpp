#include "archivewriter/selection/archive_index_file.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace selection {

namespace {

bool ReadFull(int fd, char* to, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, to + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += std::size_t(r);
    }
    return true;
}

bool IsWholeIndex(std::string_view path) {
    ArchiveIndexRows rows;
    return ReadArchiveIndex(path, rows) == IndexRead::Ok;
}

bool RestoreFrom(std::string_view from, std::string_view to) {
    return IsWholeIndex(from) && platform::CopyFileTo(from, to, true);
}

bool ReadAt(int fd, char* to, std::size_t n, off_t at) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, to, n, at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        to += r, n -= std::size_t(r), at += r;
    }
    return true;
}

bool WriteAt(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t r = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        bytes.remove_prefix(std::size_t(r));
        at += r;
    }
    return true;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The first `size` bytes of `in` into `out`, inside the kernel where the file system allows.
bool CopyBytes(int in, int out, std::int64_t size) {
    off_t inAt = 0, outAt = 0;
    while (inAt < size) {
        const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, std::size_t(size - inAt), 0);
        if (n > 0 || (n < 0 && errno == EINTR)) continue;
        if (n == 0 || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) return false;
        std::string block(std::size_t(1) << 20, '\0');
        while (inAt < size) {
            const std::size_t want = std::size_t(std::min<std::int64_t>(size - inAt, std::int64_t(block.size())));
            if (!ReadAt(in, block.data(), want, inAt) || !WriteAt(out, std::string_view(block.data(), want), outAt))
                return false;
            inAt += off_t(want), outAt += off_t(want);
        }
    }
    return true;
}

// The spare file when it lies on the volume of `target` (it is renamed there), else a new
// temporary beside `target`.
int SpareBeside(SpareIndexFile* spare, const std::filesystem::path& target, std::string& hidden) {
    struct stat folder, file;
    if (spare && spare->Held() && ::stat(target.parent_path().c_str(), &folder) == 0) {
        std::string path;
        const int fd = spare->Take(path);
        if (::fstat(fd, &file) == 0 && file.st_dev == folder.st_dev) {
            hidden = std::move(path);
            return fd;
        }
        ::unlink(path.c_str());
        ::close(fd);
    }
    return platform::CreateTempBeside(target, hidden);
}

// bigexams.tmp made of the index's own bytes for its first rows.first records, the new
// header and the disc's records behind them; synced and size-checked under a hidden name
// first, so a bigexams.tmp found later is always whole.
bool WriteGrownTemp(const ArchiveIndexPaths& paths, const ArchiveIndexRows& rows, std::string_view headerBytes,
                    SpareIndexFile* spare) {
    Fd in{platform::OpenFileFd(paths.index, platform::OpenMode::Read)};
    struct stat st;
    const std::int64_t oldSize = ArchiveIndexFileSize(rows.first);
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || st.st_size != oldSize) return false;
    const std::filesystem::path target = platform::ResolvePath(paths.temp);
    std::string hidden;
    Fd out{SpareBeside(spare, target, hidden)};
    if (out.fd < 0) return false;
    struct stat written;
    const std::int64_t newSize = ArchiveIndexFileSize(rows.Count());
    // A spare file is written over from its start and cut to the new length.
    bool ok = CopyBytes(in.fd, out.fd, oldSize) && WriteAt(out.fd, headerBytes, 0) &&
              WriteAt(out.fd, rows.records, off_t(oldSize)) && ::ftruncate(out.fd, off_t(newSize)) == 0 &&
              ::fchmod(out.fd, (st.st_mode & 07777) | S_IWUSR) == 0 && ::fsync(out.fd) == 0 &&
              ::fstat(out.fd, &written) == 0 && written.st_size == newSize;
    ok = ::close(out.fd) == 0 && ok;
    out.fd = -1;
    ok = ok && ::rename(hidden.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(hidden.c_str());
    return ok;
}

}  // namespace

ArchiveIndexPaths ArchiveIndexPathsOf(std::string_view bigExamsPath) {
    const std::string big(bigExamsPath);
    ArchiveIndexPaths p;
    p.bibExams = big + "\\BibExams";
    p.saveBibExams = big + "\\SaveBibExams";
    p.index = p.bibExams + "\\bigexams.dat";
    p.temp = big + "\\bigexams.tmp";
    p.indexSafety = p.saveBibExams + "\\bigexams.dat";
    p.database = p.bibExams + "\\bigexams.mdb";
    p.databaseSafety = p.saveBibExams + "\\bigexams.mdb";
    p.databaseOld = p.bibExams + "\\bigexams10.mdb";
    p.indexBeforeAppend = p.saveBibExams + "\\bigexams1.dat";
    p.databaseBeforeAppend = p.saveBibExams + "\\bigexams1.mdb";
    return p;
}

void ArchiveIndexRows::Append(std::string_view recordBytes, std::string organName) {
    records.append(recordBytes.substr(0, kArchiveIndexRecordSize));
    organNames.push_back(std::move(organName));
}

std::optional<ArchiveIndexRows> ParseArchiveIndexWholeRecords(std::string bytes) {
    const auto header = ArchiveIndexHeaderFromBytes(bytes);
    if (!header) return std::nullopt;
    ArchiveIndexRows rows;
    rows.header = *header;
    const std::size_t whole = (bytes.size() - kArchiveIndexHeaderSize) / kArchiveIndexRecordSize;
    const std::size_t take = header->count <= 0 ? 0 : std::min<std::size_t>(std::size_t(header->count), whole);
    bytes.erase(0, kArchiveIndexHeaderSize);
    bytes.resize(take * kArchiveIndexRecordSize);
    rows.records = std::move(bytes);
    rows.organNames.assign(take, std::string());
    return rows;
}

std::optional<ArchiveIndexRows> ParseArchiveIndex(std::string_view bytes) {
    auto header = ArchiveIndexHeaderFromBytes(bytes);
    if (!header || header->count < 0) return std::nullopt;
    if (std::int64_t(bytes.size()) != ArchiveIndexFileSize(header->count)) return std::nullopt;
    ArchiveIndexRows rows;
    rows.header = *header;
    rows.records.assign(bytes.substr(kArchiveIndexHeaderSize));
    rows.organNames.assign(std::size_t(header->count), std::string());
    return rows;
}

IndexRead ReadArchiveIndex(std::string_view path, ArchiveIndexRows& rows, std::size_t spareRecords) {
    if (PathAbsent(path)) return IndexRead::Missing;
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return IndexRead::Unreadable;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return IndexRead::Unreadable;
    // The size says whether the index is whole before any record is read; the records go
    // straight into place, with room for the disc about to be appended.
    std::string header(kArchiveIndexHeaderSize, '\0');
    if (!ReadFull(fd, header.data(), header.size())) return IndexRead::Inconsistent;
    const auto h = ArchiveIndexHeaderFromBytes(header);
    if (!h || h->count < 0 || ArchiveIndexFileSize(h->count) != std::int64_t(st.st_size))
        return IndexRead::Inconsistent;
    ArchiveIndexRows read;
    read.header = *h;
    const std::size_t bytes = std::size_t(h->count) * kArchiveIndexRecordSize;
    read.records.reserve(bytes + spareRecords * kArchiveIndexRecordSize);
    read.records.resize(bytes);
    if (!ReadFull(fd, read.records.data(), bytes)) return IndexRead::Inconsistent;
    char extra;
    if (::read(fd, &extra, 1) != 0) return IndexRead::Inconsistent;  // grew while read
    read.organNames.assign(std::size_t(h->count), std::string());
    rows = std::move(read);
    return IndexRead::Ok;
}

IndexRead ReadArchiveIndexHeader(std::string_view path, ArchiveIndexHeader& header) {
    if (PathAbsent(path)) return IndexRead::Missing;
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return IndexRead::Unreadable;
    struct stat st;
    std::string bytes(kArchiveIndexHeaderSize, '\0');
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadFull(fd, bytes.data(), bytes.size());
    ::close(fd);
    const auto h = read ? ArchiveIndexHeaderFromBytes(bytes) : std::nullopt;
    if (!h || h->count < 0 || ArchiveIndexFileSize(h->count) != std::int64_t(st.st_size)) return IndexRead::Inconsistent;
    header = *h;
    return IndexRead::Ok;
}

bool WithEarlierRecords(std::string_view path, ArchiveIndexRows& rows) {
    if (rows.first == 0) return true;
    ArchiveIndexRows whole;
    if (ReadArchiveIndex(path, whole) != IndexRead::Ok || whole.Count() != rows.Count() ||
        std::string_view(whole.records).substr(std::size_t(rows.first) * kArchiveIndexRecordSize) != rows.records)
        return false;
    for (std::size_t i = 0; i < rows.organNames.size(); ++i)
        whole.organNames[std::size_t(rows.first) + i] = std::move(rows.organNames[i]);
    rows = std::move(whole);
    return true;
}

bool PathAbsent(std::string_view path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(platform::ResolvePath(path), ec);
    return status.type() == std::filesystem::file_type::not_found;
}

IndexLocated LocateArchiveIndex(const ArchiveIndexPaths& paths) {
    if (!PathAbsent(paths.index)) return IndexLocated::Present;
    // The temporary file is newer than the safety copy: it is the index of an append whose
    // last copy did not happen.
    if (!PathAbsent(paths.temp))
        return RestoreFrom(paths.temp, paths.index) ? IndexLocated::RestoredFromTemp : IndexLocated::RestoreFailed;
    if (!PathAbsent(paths.indexSafety))
        return RestoreFrom(paths.indexSafety, paths.index) ? IndexLocated::RestoredFromSafety
                                                            : IndexLocated::RestoreFailed;
    return platform::WriteFileNew(paths.index, ArchiveIndexHeaderToBytes(ArchiveIndexHeader{}))
               ? IndexLocated::Created
               : IndexLocated::CreateFailed;
}

IndexWrite WriteArchiveIndex(const ArchiveIndexPaths& paths, const ArchiveIndexRows& rows, SpareIndexFile* spare) {
    ArchiveIndexHeader header = rows.header;
    header.count = rows.Count();
    const std::string headerBytes = ArchiveIndexHeaderToBytes(header);
    const std::array<std::string_view, 2> parts{headerBytes, rows.records};
    platform::DeleteFile(paths.temp);
    if (!(rows.first == 0 ? platform::WriteFileAtomic(paths.temp, parts) : WriteGrownTemp(paths, rows, headerBytes, spare)))
        return IndexWrite::TempFailed;
    const auto size = platform::FileSize(paths.temp);
    if (!size || *size != ArchiveIndexFileSize(header.count)) return IndexWrite::TempFailed;

    const auto from = platform::ResolvePath(paths.temp);
    const auto to = platform::ResolvePath(paths.index);
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        // A rename between two folders is on the disk once both are: the new name first,
        // then the old one's removal, so a power cut in between leaves the index under both
        // names, never under neither.
        platform::SyncFolderOf(to);
        platform::SyncFolderOf(from);
        return IndexWrite::Ok;
    }
    // Another volume: the copy replaces the index in one rename of its own.
    if (errno != EXDEV || !platform::CopyFileTo(paths.temp, paths.index, false)) return IndexWrite::ReplaceFailed;
    platform::DeleteFile(paths.temp);
    return IndexWrite::Ok;
}


SpareIndexFile::~SpareIndexFile() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

int SpareIndexFile::Take(std::string& path) {
    path = std::move(path_);
    return std::exchange(fd_, -1);
}

bool KeepIndexCopy(std::string_view index, std::string_view copy, bool syncFolder) {
    return KeepIndexCopy(index, copy, syncFolder, nullptr);
}

namespace {

// The copy's file when no other name holds it: its bytes are about to be dropped.
bool LastNameOfItsFile(const std::filesystem::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// The old copy, now under `hidden`, opened with our write lock; true when it is still the
// only name of its file. Otherwise the name goes and the file stays with its other names.
bool HoldSpare(std::string hidden, int& fd, std::string& path) {
    const int held = platform::OpenFileFd(hidden, platform::OpenMode::ReadWriteExisting);
    struct stat st;
    if (held >= 0 && ::fstat(held, &st) == 0 && st.st_nlink == 1) {
        fd = held;
        path = std::move(hidden);
        return true;
    }
    if (held >= 0) ::close(held);
    ::unlink(hidden.c_str());
    return false;
}

}  // namespace

bool KeepIndexCopy(std::string_view index, std::string_view copy, bool syncFolder, SpareIndexFile* spare) {
    const std::filesystem::path from = platform::ResolvePath(index), to = platform::ResolvePath(copy);
    std::string hidden;
    const int fd = platform::CreateTempBeside(to, hidden);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(hidden.c_str());
        // The link under a hidden name first: the copy is replaced in one rename, or swapped
        // with the old copy, which then stays under the hidden name as the spare.
        bool linked = ::link(from.c_str(), hidden.c_str()) == 0;
        bool swapped = false;
        if (linked && spare && LastNameOfItsFile(to))
            swapped = ::renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0;
        if (linked && !swapped) linked = ::rename(hidden.c_str(), to.c_str()) == 0;
        if (swapped) HoldSpare(hidden, spare->fd_, spare->path_);
        else ::unlink(hidden.c_str());  // left when the copy already was this file
        if (linked) {
            if (syncFolder) platform::SyncFolderOf(to);
            return true;
        }
    }
    return platform::CopyFileTo(index, copy, false);
}

namespace {

IndexFileStamp StampOf(const struct stat& st) {
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace

std::optional<IndexFileStamp> IndexFileStampOf(std::string_view path) {
    struct stat st;
    if (::stat(platform::ResolvePath(path).c_str(), &st) != 0) return std::nullopt;
    return StampOf(st);
}

IndexLabelScan ScanArchiveIndexLabels(std::string_view path, std::string_view label) {
    IndexLabelScan scan;
    scan.label = std::string(label);
    Fd f{platform::OpenFileFd(path, platform::OpenMode::Read)};
    struct stat st;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0) return scan;
    scan.stamp = StampOf(st);
    std::string head(kArchiveIndexHeaderSize, '\0');
    const auto header = ReadAt(f.fd, head.data(), head.size(), 0) ? ArchiveIndexHeaderFromBytes(head) : std::nullopt;
    std::string padded(label.substr(0, kDiscLabelLength));
    padded.resize(kDiscLabelLength, ' ');
    const std::int64_t whole = st.st_size < std::int64_t(kArchiveIndexHeaderSize)
                                   ? 0
                                   : (st.st_size - std::int64_t(kArchiveIndexHeaderSize)) / std::int64_t(kArchiveIndexRecordSize);
    // Blocks of records, not the whole index at once: tens of megabytes for one label.
    constexpr std::int64_t kBlock = 4096;
    std::string block;
    for (std::int64_t at = 0; at < whole && !scan.holdsLabel;) {
        const std::int64_t n = std::min(whole - at, kBlock);
        block.resize(std::size_t(n) * kArchiveIndexRecordSize);
        if (!ReadAt(f.fd, block.data(), block.size(), off_t(ArchiveIndexFileSize(at)))) return scan;
        for (std::size_t r = 0; r < block.size() && !scan.holdsLabel; r += kArchiveIndexRecordSize)
            scan.holdsLabel = StoredDiscLabel(std::string_view(block).substr(r, kArchiveIndexRecordSize)) == padded;
        at += n;
    }
    if (header && header->count >= 0 && ArchiveIndexFileSize(header->count) == st.st_size) scan.count = header->count;
    return scan;
}

}  // namespace selection
