#include "platform/sys/ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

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

// A line added at the end is written in place: a crash can at worst leave that line
// incomplete, and a failed write is cut off again.
bool AppendInPlace(int fd, off_t size, std::string_view bytes) {
    if (WriteAll(fd, bytes, size)) return true;
    while (::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
    return false;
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

int GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view def, std::string& out, CodePage cp) {
    std::string ansi;
    std::optional<std::string> content = ReadFileLocked(ResolvePath(file));
    std::optional<std::string_view> value;
    if (content) value = ini::FindValue(*content, NameToAnsi(section, cp), NameToAnsi(key, cp), cp);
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

bool WriteEntry(std::string_view file, std::string_view section, std::string_view key, std::string_view value,
                CodePage cp, bool keyMayHoldEquals) {
    std::string sectionAnsi = NameToAnsi(section, cp), keyAnsi = NameToAnsi(key, cp);
    if (sectionAnsi.empty() || keyAnsi.empty()) return false;
    // A line that begins with "[" or ";" reads as a section or a comment, and a key cut at
    // its "=" as another key: such a value could never be read again.
    if (keyAnsi.front() == '[' || keyAnsi.front() == ';') return false;
    if (!keyMayHoldEquals && keyAnsi.find('=') != std::string::npos) return false;
    std::string valueAnsi = ToAnsi(Sanitize(value), cp);

    fs::path path = WriteTarget(file);
    struct stat st {};
    Fd fd = OpenLockedForWrite(path, st);
    if (!fd.ok()) return false;
    // A read-only file refuses writes, as it does for the programs on Windows.
    if ((st.st_mode & S_IWUSR) == 0) return false;
    std::string content;
    if (!ReadAll(fd.get(), std::size_t(st.st_size), content)) return false;

    ini::Edit edit = ini::PlanWrite(content, sectionAnsi, keyAnsi, valueAnsi, cp);
    if (std::string_view(content).substr(edit.offset, edit.length) == edit.text) return true;
    if (edit.offset == content.size() && edit.length == 0)
        return AppendInPlace(fd.get(), off_t(content.size()), edit.text);
    content.replace(edit.offset, edit.length, edit.text);
    return ReplaceAtomically(path, st, content);
}

}  // namespace

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value, CodePage cp) {
    return WriteEntry(file, section, key, value, cp, false);
}

bool WriteProfileLogEntry(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view value, CodePage cp) {
    return WriteEntry(file, section, key, value, cp, true);
}

bool ProfileKeyExists(std::string_view file, std::string_view section, std::string_view key, CodePage cp) {
    std::optional<std::string> content = ReadFileLocked(ResolvePath(file));
    return content && ini::FindValue(*content, NameToAnsi(section, cp), NameToAnsi(key, cp), cp).has_value();
}

}  // namespace platform
