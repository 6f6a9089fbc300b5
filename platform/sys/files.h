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
// WriteFileAtomic in its steps, for a writer that makes its bytes meanwhile (the temporary
// is made with the object: a new file's inode can cost more than writing it) or for files
// replaced together (written, synced side by side, then renamed one by one). Write puts the
// whole bytes into the temporary, synced unless Cached, and checks their length; Install
// renames it into place (and flushes the folder unless Cached). A step that fails, and an
// object dropped before Install, remove the temporary: the old file stays.
class ReplacedFile;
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
    // Install that keeps the file it replaces open in `replaced`: a rename that drops an old
    // file's last name frees its blocks before it returns, which on this volume costs more
    // than writing a preview; the blocks go when `replaced` is closed, which may happen later
    // and elsewhere.
    bool Install(Durability durability, ReplacedFile& replaced);
    bool Publish(std::span<const std::string_view> parts, Durability durability = Durability::Flushed) {
        return Write(parts, durability) && Install(durability);
    }
    bool Publish(std::string_view bytes, Durability durability = Durability::Flushed) {
        return Write(bytes, durability) && Install(durability);
    }
    // Written whole and not installed or dropped yet.
    bool Pending() const { return written_ && fd_ >= 0; }

    // Write in pieces, for a writer whose bytes are made while the earlier ones are already
    // on their way: Add writes more bytes and starts their transfer to the disk, so that the
    // sync at the end has little left to wait for; Written checks them all as Write does
    // (synced unless Cached, the length, a read-only file left alone). A failed Add drops
    // the temporary.
    bool Add(std::string_view bytes);
    bool Written(Durability durability = Durability::Flushed);

  private:
    friend void SyncTogether(std::span<StagedFile* const> files);
    void Drop();
    bool Completed(std::uint64_t total, Durability durability);
    bool InstallKeeping(Durability durability, ReplacedFile* replaced);
    std::uint64_t added_ = 0;
    std::string target_;  // resolved
    std::string temp_;
    int fd_ = -1;
    bool written_ = false;
    bool unsynced_ = false;  // a Flushed write whose sync an open DurableBatch took over
};

// The file an install replaced, no longer under any name, held open until closed (or
// destroyed); then its blocks are freed.
class ReplacedFile {
  public:
    ReplacedFile() = default;
    ReplacedFile(ReplacedFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ReplacedFile& operator=(ReplacedFile&& other) noexcept;
    ~ReplacedFile() { Close(); }
    void Close();
    bool Held() const { return fd_ >= 0; }

  private:
    friend class StagedFile;
    int fd_ = -1;
};

// While one lives on this thread, the files staged Flushed into the folders it names (or
// below them) are made durable together: a write stays in the page cache, a sync of it is
// left to the batch, and Install queues the rename. Every few dozen files, and at Commit,
// the queued temporaries are synced side by side on a few threads, then renamed in the
// order installed, then each folder is flushed once (at the end of an open FolderSyncBatch).
// A power loss at any point leaves each file old or new and whole. Only for files nothing
// reads back before the commit: the report placeholders a restore writes as it goes.
// Committed Behind, each full batch is synced and renamed on a thread of its own while the
// owner goes on (one at a time, so the renames keep their order); its folders are flushed
// on the owner's thread, and Commit waits for it.
enum class BatchCommits { Waited, Behind };
class DurableBatch {
  public:
    explicit DurableBatch(std::vector<std::string> folders,  // stored form
                          BatchCommits commits = BatchCommits::Waited);
    ~DurableBatch();                                            // commits what is queued
    DurableBatch(const DurableBatch&) = delete;
    DurableBatch& operator=(const DurableBatch&) = delete;
    // Commits what is queued; the targets (resolved) not replaced since the last Commit,
    // their old files kept.
    std::vector<std::string> Commit();

    struct Files;  // what it holds, known to the file functions only

  private:
    Files* files_;
    Files* previous_;
};
// While one lives, the temporaries of staged files are made ahead on a helper thread, a
// couple in each folder a staged file was written to since it began: a new file's inode
// can cost more than writing the file (this volume skips every recently freed inode), and
// an operation that writes a file an image into a few folders (the restore of the book)
// then finds one ready. A spare is the same hidden, locked temporary beside the file; those
// left at the end are removed. One at a time; it serves every thread of the process.
class SpareTemporaries {
  public:
    SpareTemporaries();
    ~SpareTemporaries();
    SpareTemporaries(const SpareTemporaries&) = delete;
    SpareTemporaries& operator=(const SpareTemporaries&) = delete;
    // Spares made and not yet taken, in all folders.
    static std::size_t Ready();

  private:
    bool owner_ = false;
};

// Syncs the pending files side by side (each sync waits for the disk; together they wait
// about as long as one). A file whose sync fails is dropped; null entries are passed over.
void SyncTogether(std::span<StagedFile* const> files);

// The same for a file that must not exist yet: the whole, synced temporary is published
// under `path` without replacing a file that stands there (CreateFile's CREATE_NEW, but a
// reader never sees half of the file and a failed write leaves nothing under the name).
bool WriteFileNew(std::string_view path, std::string_view bytes);

}  // namespace platform
