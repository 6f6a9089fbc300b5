#include "platform/sys/ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/sys/file_stamp.h"
#include "platform/sys/ini_batch.h"
#include "platform/sys/ini_format.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxValueChars = kProfileBufferChars - 1;

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_;
};

bool Lock(int fd, int how) {
    while (::flock(fd, how) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool ReadAll(int fd, std::size_t sizeHint, std::string& out) {
    out.clear();
    out.reserve(sizeHint);
    char buf[65536];
    off_t offset = 0;
    for (;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, std::size_t(n));
        offset += n;
    }
}

bool WriteAll(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
        offset += n;
    }
    return true;
}

// The file's bytes under a shared lock, so that an append in progress is never half seen.
std::optional<std::string> ReadFileLocked(const fs::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok()) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (!Lock(fd.get(), LOCK_SH)) return std::nullopt;
    std::string content;
    if (!ReadAll(fd.get(), std::size_t(st.st_size), content)) return std::nullopt;
    return content;
}

// Names and values never carry line breaks or NUL into the file, so no text can forge
// a line of its own.
std::string Sanitize(std::string_view utf8) {
    std::string s(utf8);
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return s;
}

// One pair of enclosing single or double quotes.
std::string_view StripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

std::string NameToAnsi(std::string_view utf8, CodePage cp) {
    return std::string(ini::TrimBlanks(ToAnsi(Sanitize(utf8), cp)));
}

// Opens the file (creating it when missing) and holds its exclusive lock. A writer that
// waited may find that another one has meanwhile renamed a new file into place; then it
// starts again on the new file.
Fd OpenLockedForWrite(const fs::path& path, struct stat& st) {
    for (;;) {
        Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        if (!fd.ok() || !Lock(fd.get(), LOCK_EX) || ::fstat(fd.get(), &st) != 0) return Fd();
        struct stat now {};
        if (::stat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) return fd;
    }
}

// The new content goes to a temporary file beside the old one, reaches the disk and is
// renamed over it; on any failure the old file stays as it was.
bool ReplaceAtomically(const fs::path& path, const struct stat& old, std::string_view bytes) {
    std::string tmp;
    Fd fd(CreateTempBeside(path, tmp));
    if (!fd.ok()) return false;
    bool ok = WriteAll(fd.get(), bytes, 0) && ::fchmod(fd.get(), old.st_mode & 07777) == 0 &&
              ::fsync(fd.get()) == 0 && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    if (ok) SyncFolderOf(path);
    return ok;
}

// A line added at the end of a log is written in place and not synced: a power cut can
// lose the last entries or leave the last line incomplete (the next entry then starts a
// line of its own), and a failed write is cut off again. Only for logs, whose loss is
// harmless: every other file goes through ReplaceAtomically.
bool AppendInPlace(int fd, off_t size, std::string_view bytes) {
    if (WriteAll(fd, bytes, size)) return true;
    while (::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
    return false;
}

// The logs written key by key that nothing reads to decide what a program does: the event
// logs of the Error folder (WriteProfileLogEntry*), and every file named "*.log" that a
// program writes with WriteProfileString (the DICOM step logs, Vornak.log, wavelet.log,
// IxoUpdate1.log). Their new lines may stay in the page cache; the settings file, the
// journals and every other ini are replaced whole and synced at each write.
bool HarmlessLog(const fs::path& path) {
    const std::string name = path.filename().string();
    constexpr std::string_view kLog = ".log";
    if (name.size() < kLog.size()) return false;
    for (std::size_t i = 0; i < kLog.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - kLog.size() + i])) != kLog[i]) return false;
    return true;
}

fs::path WriteTarget(std::string_view file) {
    fs::path path = ResolvePath(file);
    // Keep a symbolic link in place and replace the file it names.
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path real = fs::canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

}  // namespace

ProfileText ProfileText::Read(std::string_view file) {
    ProfileText t;
    t.content_ = ReadFileLocked(ResolvePath(file));
    return t;
}

namespace {

// Section and key names folded as the lookup compares them, joined by a line end, which
// no name holds.
std::string FoldedName(std::string_view section, std::string_view key, CodePage cp) {
    std::string folded;
    folded.reserve(section.size() + 1 + key.size());
    for (char c : section) folded += char(UpperAnsiByte(static_cast<unsigned char>(c), cp));
    folded += '\n';
    for (char c : key) folded += char(UpperAnsiByte(static_cast<unsigned char>(c), cp));
    return folded;
}

}  // namespace

void ProfileText::IndexKeys(CodePage cp) {
    index_.clear();
    indexCp_ = cp;
    if (!content_) return;
    const std::string_view text = *content_;
    ini::ForEachKey(text, [&](std::string_view section, std::string_view key, std::string_view value) {
        // Keys above the first header belong to no section: the lookup never finds them.
        if (section.data() == nullptr) return;
        // The first of several keys of one name wins, as in the lookup.
        index_.try_emplace(FoldedName(section, key, cp), Span{std::size_t(value.data() - text.data()), value.size()});
    });
}

std::optional<std::string_view> ProfileText::Find(std::string_view section, std::string_view key, CodePage cp) const {
    if (!content_) return std::nullopt;
    if (indexCp_ != cp) return ini::FindValue(*content_, section, key, cp);
    const auto it = index_.find(FoldedName(section, key, cp));
    if (it == index_.end()) return std::nullopt;
    return std::string_view(*content_).substr(it->second.at, it->second.length);
}

int ProfileText::GetString(std::string_view section, std::string_view key, std::string_view def, std::string& out,
                           CodePage cp) const {
    std::string ansi;
    const std::optional<std::string_view> value = Find(NameToAnsi(section, cp), NameToAnsi(key, cp), cp);
    if (value) {
        ansi = StripQuotes(*value);
    } else {
        ansi = ToAnsi(def, cp);
        while (!ansi.empty() && ansi.back() == ' ') ansi.pop_back();
    }
    if (ansi.size() > kMaxValueChars) ansi.resize(kMaxValueChars);
    out = FromAnsi(ansi, cp);
    return static_cast<int>(ansi.size());
}

int GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view def, std::string& out, CodePage cp) {
    return ProfileText::Read(file).GetString(section, key, def, out, cp);
}

std::optional<ProfileFile> ProfileFile::Read(std::string_view file, CodePage cp) {
    std::optional<std::string> content = ReadFileLocked(ResolvePath(file));
    if (!content) return std::nullopt;
    ProfileFile f;
    ini::ForEachKey(*content, [&](std::string_view section, std::string_view key, std::string_view v) {
        v = StripQuotes(v);
        if (v.size() > kMaxValueChars) v = v.substr(0, kMaxValueChars);
        f.entries_.push_back({FromAnsi(std::string(section), cp), FromAnsi(std::string(key), cp),
                              FromAnsi(std::string(v), cp)});
    });
    return f;
}

namespace {

// A key line that could be read again: not empty, not beginning with "[" or ";" (it would
// read as a section or a comment), and without "=" unless the key may hold one (a key cut
// at its "=" reads as another key).
std::optional<std::string> KeyToAnsi(std::string_view key, CodePage cp, bool keyMayHoldEquals) {
    std::string keyAnsi = NameToAnsi(key, cp);
    if (keyAnsi.empty() || keyAnsi.front() == '[' || keyAnsi.front() == ';') return std::nullopt;
    if (!keyMayHoldEquals && keyAnsi.find('=') != std::string::npos) return std::nullopt;
    return keyAnsi;
}

struct AnsiEntry {
    std::string key, value;
};

// Every entry set in the file's content under its exclusive lock; the whole change lands at
// once or not at all. `sectionOf` names the section once the content is read (empty: no
// write).
enum class Kind { Kept, Log };

template <class SectionOf>
bool WriteEntriesPlanned(std::string_view file, SectionOf sectionOf, const std::vector<AnsiEntry>& entries,
                         CodePage cp, Kind kind) {
    fs::path path = WriteTarget(file);
    struct stat st {};
    Fd fd = OpenLockedForWrite(path, st);
    if (!fd.ok()) return false;
    // A read-only file refuses writes, as it does for the programs on Windows.
    if ((st.st_mode & S_IWUSR) == 0) return false;
    std::string content;
    if (!ReadAll(fd.get(), std::size_t(st.st_size), content)) return false;
    const std::string sectionAnsi = sectionOf(content);
    if (sectionAnsi.empty()) return false;
    const std::size_t oldSize = content.size();
    // The edits only add at the end while every one of them is an append.
    bool appendOnly = true;
    bool changed = false;
    for (const AnsiEntry& e : entries) {
        ini::Edit edit = ini::PlanWrite(content, sectionAnsi, e.key, e.value, cp);
        if (std::string_view(content).substr(edit.offset, edit.length) == edit.text) continue;
        changed = true;
        if (edit.offset < oldSize) appendOnly = false;
        content.replace(edit.offset, edit.length, edit.text);
    }
    if (!changed) return true;
    if (appendOnly && (kind == Kind::Log || HarmlessLog(path)))
        return AppendInPlace(fd.get(), off_t(oldSize), std::string_view(content).substr(oldSize));
    return ReplaceAtomically(path, st, content);
}

bool WriteEntries(std::string_view file, std::string_view section, const std::vector<AnsiEntry>& entries, CodePage cp,
                  Kind kind) {
    const std::string sectionAnsi = NameToAnsi(section, cp);
    if (sectionAnsi.empty()) return false;
    return WriteEntriesPlanned(file, [&](const std::string&) { return sectionAnsi; }, entries, cp, kind);
}

bool WriteEntry(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
                CodePage cp, Kind kind) {
    std::optional<std::string> keyAnsi = KeyToAnsi(key, cp, kind == Kind::Log);
    if (!keyAnsi) return false;
    return WriteEntries(file, section, {{std::move(*keyAnsi), ToAnsi(Sanitize(value), cp)}}, cp, kind);
}

}  // namespace

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value, CodePage cp) {
    return WriteEntry(file, section, key, value, cp, Kind::Kept);
}

bool WriteProfileLogEntry(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view value, CodePage cp) {
    return WriteEntry(file, section, key, value, cp, Kind::Log);
}

bool WriteProfileStrings(std::string_view file, std::string_view section, std::span<const ProfileKeyValue> entries,
                         CodePage cp) {
    std::vector<AnsiEntry> ansi;
    ansi.reserve(entries.size());
    bool allKeys = true;
    for (const ProfileKeyValue& e : entries) {
        std::optional<std::string> key = KeyToAnsi(e.key, cp, false);
        if (!key) {
            allKeys = false;
            continue;
        }
        ansi.push_back({std::move(*key), ToAnsi(Sanitize(e.value), cp)});
    }
    if (ansi.empty()) return allKeys;
    return WriteEntries(file, section, ansi, cp, Kind::Kept) && allKeys;
}

namespace {

// What an open ProfileLogScope keeps of each log: its index as this program left it, and
// the file's identity then.
struct KeptLog {
    ini::AppendIndex index;
    FileStamp stamp;
};
struct LogScopes {
    std::mutex lock;
    int open = 0;
    std::size_t reads = 0;
    std::map<std::string, KeptLog> logs;  // by resolved path
};
LogScopes logScopes;

enum class Kept { Written, Failed, NotAnAppend };

// The entry written as an append from the kept index, under the log's lock. Anything but
// an append at the end (a key rewritten, a line inserted, a last line without its end)
// is left to the plain write.
Kept WriteKeptLogEntry(std::string_view file, const std::function<ProfileLogStamp(int)>& stampOf, int tries,
                       const std::string& valueAnsi, CodePage cp) {
    const fs::path path = WriteTarget(file);
    struct stat st {};
    Fd fd = OpenLockedForWrite(path, st);
    if (!fd.ok()) return Kept::Failed;
    if ((st.st_mode & S_IWUSR) == 0) return Kept::Failed;
    // Under the log's lock: no other writer comes between the check and the append.
    const std::lock_guard hold(logScopes.lock);
    if (logScopes.open == 0) return Kept::NotAnAppend;  // the scope ended meanwhile
    auto kept = logScopes.logs.find(path.native());
    if (kept == logScopes.logs.end() || kept->second.stamp != FileStamp::Of(st)) {
        std::string content;
        if (!ReadAll(fd.get(), std::size_t(st.st_size), content)) return Kept::Failed;
        ++logScopes.reads;
        if (kept != logScopes.logs.end()) logScopes.logs.erase(kept);
        kept = logScopes.logs.emplace(path.native(), KeptLog{ini::AppendIndex(cp), {}}).first;
        kept->second.index.Scan(content);
        kept->second.stamp = FileStamp::Of(st);
    }
    KeptLog& log = kept->second;
    ProfileLogStamp s = stampOf(0);
    for (int step = 1; step <= tries && log.index.Has(NameToAnsi(s.section, cp), NameToAnsi(s.key, cp)); ++step)
        s = stampOf(step);
    const std::optional<std::string> key = KeyToAnsi(s.key, cp, true);
    const std::string section = NameToAnsi(s.section, cp);
    if (!key || section.empty()) return Kept::Failed;
    const std::optional<std::string> line = log.index.PlanAppend(section, *key, valueAnsi);
    if (!line) {
        logScopes.logs.erase(kept);
        return Kept::NotAnAppend;
    }
    if (!AppendInPlace(fd.get(), st.st_size, *line) || ::fstat(fd.get(), &st) != 0) {
        logScopes.logs.erase(kept);
        return Kept::Failed;
    }
    log.index.Scan(*line);
    log.stamp = FileStamp::Of(st);
    return Kept::Written;
}

}  // namespace

ProfileLogScope::ProfileLogScope() {
    const std::lock_guard hold(logScopes.lock);
    if (logScopes.open++ == 0) logScopes.reads = 0;
}

ProfileLogScope::~ProfileLogScope() {
    const std::lock_guard hold(logScopes.lock);
    if (--logScopes.open == 0) logScopes.logs.clear();
}

std::size_t ProfileLogScope::Reads() {
    const std::lock_guard hold(logScopes.lock);
    return logScopes.reads;
}

bool WriteProfileLogEntryAtFreeKey(std::string_view file, const std::function<ProfileLogStamp(int)>& stampOf,
                                   int tries, std::string_view value, CodePage cp) {
    bool scoped;
    {
        const std::lock_guard hold(logScopes.lock);
        scoped = logScopes.open > 0;
    }
    if (scoped) {
        const Kept kept = WriteKeptLogEntry(file, stampOf, tries, ToAnsi(Sanitize(value), cp), cp);
        if (kept != Kept::NotAnAppend) return kept == Kept::Written;
    }
    std::vector<AnsiEntry> entry(1);
    entry[0].value = ToAnsi(Sanitize(value), cp);
    bool keyReadable = true;
    const auto free = [&](const std::string& content) {
        ProfileLogStamp s = stampOf(0);
        for (int step = 1;
             step <= tries && ini::FindValue(content, NameToAnsi(s.section, cp), NameToAnsi(s.key, cp), cp).has_value();
             ++step)
            s = stampOf(step);
        std::optional<std::string> key = KeyToAnsi(s.key, cp, true);
        if (!key) {
            keyReadable = false;
            return std::string();
        }
        entry[0].key = std::move(*key);
        return NameToAnsi(s.section, cp);
    };
    return WriteEntriesPlanned(file, free, entry, cp, Kind::Log) && keyReadable;
}

bool ProfileKeyExists(std::string_view file, std::string_view section, std::string_view key, CodePage cp) {
    std::optional<std::string> content = ReadFileLocked(ResolvePath(file));
    return content && ini::FindValue(*content, NameToAnsi(section, cp), NameToAnsi(key, cp), cp).has_value();
}

}  // namespace platform
