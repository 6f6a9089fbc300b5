#include "workstation/links/folder_request.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"

namespace links {

namespace {

bool Digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ExportFolder(const core::StationSettings& s) { return RequestExportFolder(s); }

// The first bytes of a file of `dir` into `head`, read once with others free to write it,
// under the share rule of platform::OpenFileFd's Read: nothing while another program holds
// the file for writing. Opened by name within the folder, so a refresh of many files walks
// the folder's path once. An entry the listing saw as a plain file is opened without
// following a link, which makes a look at its type needless; any other is looked at.
// Non-blocking, so that a pipe among the files cannot hold the refresh.
std::size_t ReadHeadAt(int dir, const char* name, bool plainFile, char* head, std::size_t want) {
    const int fd = ::openat(dir, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | (plainFile ? O_NOFOLLOW : 0));
    if (fd < 0) return 0;
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    const bool busy = ::fcntl(fd, F_OFD_SETLK, &fl) != 0 && (errno == EAGAIN || errno == EACCES);
    struct stat st {};
    if (busy || (!plainFile && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)))) {
        ::close(fd);
        return 0;
    }
    std::size_t got = 0;
    while (got < want) {
        const auto n = ::read(fd, head + got, want - got);
        if (n <= 0) break;  // a folder gives EISDIR, an empty pipe nothing
        got += std::size_t(n);
    }
    ::close(fd);
    return got;
}

// An entry of the drop folder that the search for this year's request files lists, with the
// order key of platform::FindFiles: the name's letters folded, then the name itself.
struct DropName {
    std::array<char32_t, kFolderNameLength> key;
    std::array<char, kFolderNameLength + 1> name;  // zero-terminated for the open
    bool plainFile;
};

bool Before(const DropName& a, const DropName& b) {
    if (a.key != b.key) return a.key < b.key;
    return std::memcmp(a.name.data(), b.name.data(), kFolderNameLength) < 0;
}

// Whether a listed name is one that the search pattern of ten "?", the year and ten "?"
// takes and that stays 22 characters once cut at a control character and trimmed; its order
// key into `out`. Names of plain ASCII, the hospital system's, are folded here byte by byte;
// any other goes through the platform's own matcher and folding.
bool YearRequestName(std::string_view raw, std::string_view year, DropName& out) {
    const auto control = std::find_if(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    const std::string_view name = raw.substr(0, std::size_t(control - raw.begin()));
    if (name.size() != kFolderNameLength || name.back() == ' ') return false;
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        if (name.substr(10, 2) != year) return false;
        for (std::size_t i = 0; i < kFolderNameLength; ++i) {
            const char c = name[i];
            out.key[i] = char32_t(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    } else {
        const std::string pattern = std::string(10, '?') + std::string(year) + std::string(10, '?');
        if (!platform::WildcardMatch(pattern, name)) return false;
        const std::u32string folded = platform::FoldName(name);
        if (folded.size() != kFolderNameLength) return false;
        std::copy(folded.begin(), folded.end(), out.key.begin());
    }
    std::memcpy(out.name.data(), name.data(), kFolderNameLength);
    out.name[kFolderNameLength] = '\0';
    return true;
}

// The text of a record field in place: the bytes as characters, control characters blank,
// cut or padded to `width` characters (as FixedText).
void FieldInto(std::string_view bytes, std::size_t width, platform::CodePage cp, std::string& out) {
    platform::FromAnsiInto(bytes, cp, out);
    std::size_t chars = 0, end = 0;
    for (; end < out.size(); ++end) {
        const auto b = static_cast<unsigned char>(out[end]);
        const bool lead = (b & 0xC0) != 0x80;
        if (lead && chars == width) break;
        chars += lead;
        // A NUL or other control byte is no part of a name.
        if (b < 32 || b == 127) out[end] = ' ';
    }
    out.resize(end);
    out.append(width - chars, ' ');
}

bool ParseFolderRecordInto(std::string_view bytes, platform::CodePage cp, FolderRequestRecord& out) {
    if (bytes.size() < kFolderRecordBytes) return false;
    FieldInto(bytes.substr(0, 10), 10, cp, out.PatientId);
    FieldInto(bytes.substr(10, 30), 30, cp, out.Surname);
    FieldInto(bytes.substr(40, 30), 30, cp, out.FirstName);
    FieldInto(bytes.substr(70, 8), 8, cp, out.BirthDate);
    FieldInto(bytes.substr(78, 60), 60, cp, out.RequestText);
    return true;
}

std::string BirthDateOfFile(std::string_view ddmmyyyy) {
    const std::string b = FixedText(ddmmyyyy, 8);
    return b.substr(6, 2) + b.substr(2, 2) + b.substr(0, 2);
}

}  // namespace

std::optional<FolderRequestRecord> ParseFolderRecord(std::string_view bytes, platform::CodePage cp) {
    FolderRequestRecord r;
    if (!ParseFolderRecordInto(bytes, cp, r)) return std::nullopt;
    return r;
}

void ReadFolderRequests(const core::AppContext& ctx, const core::StationSettings& s, const platform::LocalTime& today,
                        std::vector<FolderRequestFile>& files) {
    const std::string year = core::ZeroPad(std::int16_t(today.year % 100), 2);
    std::size_t count = 0;
    // The listing's room is kept for the next refresh, 10 seconds on.
    thread_local std::vector<DropName> names;
    names.clear();
    const int fd = ::open(platform::ResolvePath(ExportFolder(s)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0) ::close(fd);
        files.clear();
        return;
    }
    DropName entry;
    while (const dirent* e = ::readdir(dir)) {
        // Folders never make a request; what else is not a plain file is looked at when read.
        if (e->d_type == DT_DIR || !YearRequestName(e->d_name, year, entry)) continue;
        entry.plainFile = e->d_type == DT_REG;
        names.push_back(entry);
    }
    std::sort(names.begin(), names.end(), Before);
    char head[kFolderRecordBytes];
    for (const DropName& n : names) {
        if (count >= std::size_t(kRequestSlots)) break;
        const std::size_t got = ReadHeadAt(::dirfd(dir), n.name.data(), n.plainFile, head, sizeof head);
        if (count == files.size()) files.emplace_back();
        FolderRequestFile& f = files[count];
        // A file caught half-written waits for a later refresh.
        if (!ParseFolderRecordInto(std::string_view(head, got), ctx.codePage, f.record)) continue;
        f.name.assign(n.name.data(), kFolderNameLength);
        ++count;
    }
    ::closedir(dir);
    files.resize(count);
}

std::vector<FolderRequestFile> ReadFolderRequests(const core::AppContext& ctx, const core::StationSettings& s,
                                                  const platform::LocalTime& today) {
    std::vector<FolderRequestFile> files;
    ReadFolderRequests(ctx, s, today, files);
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
