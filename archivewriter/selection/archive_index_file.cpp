#include "archivewriter/selection/archive_index_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace selection {

namespace {

// The whole file under the share rule of our programs; nullopt when it does not open or a
// read fails.
std::optional<std::string> ReadWhole(std::string_view path) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer.data(), std::size_t(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

bool IsWholeIndex(std::string_view path) {
    const auto bytes = ReadWhole(path);
    return bytes && ParseArchiveIndex(*bytes).has_value();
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

IndexRead ReadArchiveIndex(std::string_view path, ArchiveIndexRows& rows) {
    if (PathAbsent(path)) return IndexRead::Missing;
    const auto bytes = ReadWhole(path);
    if (!bytes) return IndexRead::Unreadable;
    auto parsed = ParseArchiveIndex(*bytes);
    if (!parsed) return IndexRead::Inconsistent;
    rows = std::move(*parsed);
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
