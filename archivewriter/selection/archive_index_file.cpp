#include "archivewriter/selection/archive_index_file.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

IndexWrite WriteArchiveIndex(const ArchiveIndexPaths& paths, const ArchiveIndexRows& rows) {
    ArchiveIndexHeader header = rows.header;
    header.count = rows.Count();
    const std::string headerBytes = ArchiveIndexHeaderToBytes(header);
    const std::array<std::string_view, 2> parts{headerBytes, rows.records};
    platform::DeleteFile(paths.temp);
    if (!platform::WriteFileAtomic(paths.temp, parts)) return IndexWrite::TempFailed;
    const auto size = platform::FileSize(paths.temp);
    if (!size || *size != ArchiveIndexFileSize(header.count)) return IndexWrite::TempFailed;

    const auto from = platform::ResolvePath(paths.temp);
    const auto to = platform::ResolvePath(paths.index);
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        platform::SyncFolderOf(to);
        return IndexWrite::Ok;
    }
    // Another volume: the copy replaces the index in one rename of its own.
    if (errno != EXDEV || !platform::CopyFileTo(paths.temp, paths.index, false)) return IndexWrite::ReplaceFailed;
    platform::DeleteFile(paths.temp);
    return IndexWrite::Ok;
}

}  // namespace selection
