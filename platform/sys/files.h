#pragma once
// Files and folders with the Windows semantics the programs rely on. Every path is in
// the stored (Windows or POSIX) form and goes through ResolvePath.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Windows attribute bits as the programs test them.
enum FileAttr : std::uint32_t {
    kAttrReadOnly = 1,
    kAttrHidden = 2,
    kAttrSystem = 4,
    kAttrDirectory = 16,
    kAttrArchive = 32,
    kAttrNormal = 128,
};

struct FindEntry {
    std::string name;          // UTF-8, cut at the first control character
    std::uint32_t attributes;  // folders 16, files 32, plus 1 when read-only
    std::int64_t size;         // full size; callers take the low 32 bits where a Part says so
};

// FindFirstFile/FindNextFile: entries of the pattern's folder whose names match its last
// component ('*' any run, '?' exactly one character, letter case ignored). "." and ".."
// are listed where Windows lists them (for patterns that match them, in a non-root folder).
// Entries come "." and ".." first, then by name without regard to case; every call reads
// the folder afresh, so a search started again after a deletion no longer sees the file.
std::vector<FindEntry> FindFiles(std::string_view pattern);
std::optional<FindEntry> FindFirst(std::string_view pattern);
// Whether FindFiles would list anything, without listing more than the first match found.
bool AnyMatch(std::string_view pattern);

// The wildcard matcher itself. upTo: a run of k '?' takes one to k characters, so "???"
// matches names of one to three characters (the icon searches ask for that). A pattern
// ending in ".*" also matches names without an extension, as on Windows ("*.*").
bool WildcardMatch(std::string_view pattern, std::string_view name, bool upTo = false);

bool PathExists(std::string_view path);
bool IsFolder(std::string_view path);
std::optional<std::uint32_t> GetAttributes(std::string_view path);
bool SetAttributes(std::string_view path, std::uint32_t attributes);  // read-only <-> write bits
std::optional<std::int64_t> FileSize(std::string_view path);          // a folder has size 0

// Whether a written file must be on the disk before the call returns. Cached files are
// still replaced by a rename, so a reader never sees half of one, but a power cut may
// leave the older file: only for working files that are not yet records (the ring
// buffer's slots, the grabber's raw frame), whose keeping copies and checks them, and the
// pictures of the Temp folder, made again from the image whenever they are needed.
enum class Durability { Flushed, Cached };

// As on Windows: a copy keeps the source's last-write time and read-only attribute and
// fails onto a read-only file; it reads the source under the share rule below and
// replaces the target in one rename. Moves and deletes fail while another open of ours
// holds the file; a delete also fails on a read-only file (DeleteFileForce clears it).
// A Cached copy is for working files only (a copy reduced and deleted at once).
bool CopyFileTo(std::string_view from, std::string_view to, bool failIfExists,
                Durability durability = Durability::Flushed);  // CopyFileA
bool MoveFileTo(std::string_view from, std::string_view to);  // fails when the target exists
bool DeleteFile(std::string_view path);                       // files only
bool CreateDir(std::string_view path);                        // parent must exist
bool RemoveDir(std::string_view path);                        // empty folders only

// Last-write time: UTC calendar fields, local calendar fields, and the Windows file time
// (100 ns ticks since 1601-01-01).
struct FileTimeParts {
    int year, month, day, hour, minute, second, millisecond;
};
std::optional<FileTimeParts> LastWriteUtc(std::string_view path);
std::optional<FileTimeParts> LastWriteLocal(std::string_view path);
std::optional<std::uint64_t> LastWriteFileTime(std::string_view path);

// The process's file mode mask, read once while the program starts and never changed by
// our code: new files get 0666 without these bits.
std::uint32_t UmaskAtStart();

// Total free bytes of the volume holding the path (f_bfree × f_frsize), -1 on failure.
std::int64_t FreeBytes(std::string_view path);

// Opens a file the way the programs' CreateFile calls do, with share modes kept among
// our programs by open-file-description locks: a read open holds a shared lock and fails
// while another open holds the file for writing; a write open holds an exclusive lock.
// A write open also fails while anyone else has the file open, and on a read-only file;
// CreateAlways truncates only once it holds the lock. Returns a POSIX descriptor
// (close-on-exec), or -1.
enum class OpenMode {
    Read,               // existing file, others may read
    CreateNew,          // new file for writing, others may read; fails when it exists
    CreateAlways,       // new or truncated file for writing
    ReadWriteExisting,  // existing file for an in-place patch
};
int OpenFileFd(std::string_view path, OpenMode mode);
// Writes all `size` bytes to `fd`, going on after interruptions; false on a failed or
// empty write (a full disk).
bool WriteAll(int fd, const char* data, std::size_t size);
// Reads all `size` bytes at `offset` of `fd`, going on after interruptions; false on an
// error or the file's end first.
bool ReadAllAt(int fd, void* data, std::size_t size, std::int64_t offset);

// Writes `bytes` (or the `parts` one after another) to a temporary file beside `path`,
// syncs unless Cached, checks its length and renames it into place; the old file survives
// any failure. A read-only file is not replaced.
bool WriteFileAtomic(std::string_view path, std::string_view bytes, Durability durability = Durability::Flushed);
bool WriteFileAtomic(std::string_view path, std::span<const std::string_view> parts,
                     Durability durability = Durability::Flushed);
// WriteFileAtomic in its steps, for files replaced together (written, synced, then renamed
// one by one). Write puts the whole bytes into the temporary, synced unless Cached, and
// checks their length; Install renames it into place (and flushes the folder unless
// Cached). A step that fails, and an object dropped before Install, remove the temporary:
// the old file stays.
class StagedFile {
  public:
    explicit StagedFile(std::string_view path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    bool Write(std::span<const std::string_view> parts, Durability durability = Durability::Flushed);
    bool Write(std::string_view bytes, Durability durability = Durability::Flushed);
    bool Sync();  // of a Cached write
    bool Install(Durability durability = Durability::Flushed);
    bool Publish(std::span<const std::string_view> parts, Durability durability = Durability::Flushed) {
        return Write(parts, durability) && Install(durability);
    }
    bool Publish(std::string_view bytes, Durability durability = Durability::Flushed) {
        return Write(bytes, durability) && Install(durability);
    }
    // Written whole and not installed or dropped yet.
    bool Pending() const { return written_ && fd_ >= 0; }

  private:
    void Drop();
    std::string target_;  // resolved
    std::string temp_;
    int fd_ = -1;
    bool written_ = false;
};

// Syncs the pending files one after the other. A file whose sync fails is dropped; null
// entries are passed over.
void SyncTogether(std::span<StagedFile* const> files);

// The same for a file that must not exist yet: the whole, synced temporary is published
// under `path` without replacing a file that stands there (CreateFile's CREATE_NEW, but a
// reader never sees half of the file and a failed write leaves nothing under the name).
bool WriteFileNew(std::string_view path, std::string_view bytes);

}  // namespace platform
