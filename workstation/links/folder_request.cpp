#include "workstation/links/folder_request.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace links {

namespace {

bool Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ExportFolder(const core::StationSettings& s) { return RequestExportFolder(s); }

// The first bytes of a file of `dir`, read once with others free to write it, under the
// share rule of platform::OpenFileFd's Read: nothing while another program holds the file
// for writing. Opened by name within the folder, so a refresh of many files walks the
// folder's path once.
std::string ReadHeadAt(int dir, const std::string& name, std::size_t want) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    const bool busy = ::fcntl(fd, F_OFD_SETLK, &fl) != 0 && (errno == EAGAIN || errno == EACCES);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || busy) {
        ::close(fd);
        return {};
    }
    std::string bytes(want, '\0');
    std::size_t got = 0;
    while (got < want) {
        const auto n = ::read(fd, bytes.data() + got, want - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::string BirthDateOfFile(std::string_view ddmmyyyy) {
    const std::string b = FixedText(ddmmyyyy, 8);
    return b.substr(6, 2) + b.substr(2, 2) + b.substr(0, 2);
}

}  // namespace

std::optional<FolderRequestRecord> ParseFolderRecord(std::string_view bytes, platform::CodePage cp) {
    if (bytes.size() < kFolderRecordBytes) return std::nullopt;
    auto field = [&](std::size_t at, std::size_t n) {
        std::string t = platform::FromAnsi(bytes.substr(at, n), cp);
        // A NUL or other control byte is no part of a name.
        for (char& c : t)
            if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
        return FixedText(t, n);
    };
    return FolderRequestRecord{field(0, 10), field(10, 30), field(40, 30), field(70, 8), field(78, 60)};
}

std::vector<FolderRequestFile> ReadFolderRequests(const core::AppContext& ctx, const core::StationSettings& s,
                                                  const platform::LocalTime& today) {
    const std::string year = core::ZeroPad(std::int16_t(today.year % 100), 2);
    std::vector<FolderRequestFile> files;
    const std::string folder = ExportFolder(s);
    const int dir = ::open(platform::ResolvePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return files;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\??????????" + year + "??????????")) {
        if (files.size() >= std::size_t(kRequestSlots)) break;
        const std::string name = core::CutAtControl(e.name);
        if (name.size() != kFolderNameLength || (e.attributes & platform::kAttrDirectory)) continue;
        const auto record = ParseFolderRecord(ReadHeadAt(dir, name, kFolderRecordBytes), ctx.codePage);
        // A file caught half-written waits for a later refresh.
        if (record) files.push_back({name, *record});
    }
    ::close(dir);
    return files;
}

bool FolderRequestsChanged(const std::vector<FolderRequestFile>& files, const RequestTable& table) {
    if (std::int32_t(files.size()) != table.RequestCount) return true;
    for (std::size_t j = 0; j < files.size(); ++j) {
        const ExamRequestRecord& r = table.RequestList[j];
        const FolderRequestRecord& f = files[j].record;
        if (table.FolderRequestNames[j] != files[j].name || r.RequestText != f.RequestText ||
            r.BirthDate != BirthDateOfFile(f.BirthDate) || r.PatientId != f.PatientId || r.FirstName != f.FirstName ||
            r.Surname != f.Surname)
            return true;
    }
    return false;
}

std::vector<RequestRow> FolderRequestRows(const std::vector<FolderRequestFile>& files, RequestTable& table) {
    std::vector<RequestRow> rows;
    rows.reserve(files.size());
    for (std::size_t c = 0; c < files.size(); ++c) {
        const std::string& n = files[c].name;
        const FolderRequestRecord& f = files[c].record;
        ExamRequestRecord& r = table.RequestList[c];
        r = ExamRequestRecord{};
        r.RequestText = f.RequestText;
        r.BirthDate = BirthDateOfFile(f.BirthDate);
        r.PatientId = f.PatientId;
        r.FirstName = f.FirstName;
        r.Surname = f.Surname;
        r.Time = n.substr(16, 2) + ":" + n.substr(18, 2) + ":" + n.substr(20, 2);
        table.FolderRequestNames[c] = n;
        RequestRow row;
        row.key = RowKey(std::int32_t(c + 1));
        row.texts[0] = n.substr(10, 2) + "." + n.substr(12, 2) + "." + n.substr(14, 2) + " " + r.Time;
        row.texts[1] = core::TrimAtControl(f.Surname);
        row.texts[2] = core::TrimAtControl(f.FirstName);
        const std::string b = FixedText(f.BirthDate, 8);
        row.texts[4] = b.substr(0, 2) + "." + b.substr(2, 2) + "." + b.substr(4, 4);
        row.texts[6] = f.PatientId;
        row.texts[7] = n;
        row.requestText = f.RequestText;
        rows.push_back(std::move(row));
    }
    for (std::size_t c = files.size(); c < std::size_t(kRequestSlots); ++c) table.FolderRequestNames[c].clear();
    return rows;
}

std::int32_t RequestDayNumber(std::int32_t year, std::int32_t month, std::int32_t day) {
    return year * 372 + month * 31 + day;
}

std::int32_t TestCurDateApris(const core::AppContext& ctx, const core::StationSettings& s) {
    if (s.UseRegistrarRequest != 1) return -1;
    const platform::LocalTime t = ctx.clock->Now();
    const std::int32_t today = RequestDayNumber(t.year, t.month, t.day);
    const std::string folder = ExportFolder(s);
    int n = 0;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\" + std::string(kFolderNameLength, '?'))) {
        if (++n > 1000) break;
        const std::string name = core::CutAtControl(e.name);
        if (name.size() != kFolderNameLength || !Digits(name.substr(10, 6))) continue;
        const std::int32_t f = RequestDayNumber(2000 + std::stoi(name.substr(10, 2)), std::stoi(name.substr(12, 2)),
                                                std::stoi(name.substr(14, 2)));
        if (f + 7 < today) platform::MoveFileTo(folder + "\\" + name, folder + "\\" + name + "del_");
    }
    const std::string pattern = folder + "\\" + std::string(kFolderNameLength, '?') + "del_";
    if (!platform::AnyMatch(pattern)) return -1;
    n = 0;
    for (const platform::FindEntry& e : platform::FindFiles(pattern)) {
        if (++n > 999) break;
        core::DeleteFileForce(folder + "\\" + e.name);
    }
    return 1;
}

}  // namespace links
