#pragma once
// The index of all archives on disk: its paths, the whole-file read that checks the size
// against the header's count, finding or restoring a missing index, and the write of the
// appended index through bigexams.tmp. Readers of the index (the archive viewer, a second
// station) must never see a short file: every new content is written whole and synced
// under another name and renamed into place, and no file of the index is ever changed
// where it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/selection/archive_index_record.h"

namespace selection {

struct ArchiveIndexPaths {
    std::string bibExams;      // <BigExamsPath>\BibExams
    std::string saveBibExams;  // <BigExamsPath>\SaveBibExams
    std::string index;         // BibExams\bigexams.dat
    std::string temp;          // <BigExamsPath>\bigexams.tmp
    std::string indexSafety;   // SaveBibExams\bigexams.dat
    std::string database;      // BibExams\bigexams.mdb
    std::string databaseSafety;
    std::string databaseOld;   // BibExams\bigexams10.mdb
    // The index and the database as they were before the last append.
    std::string indexBeforeAppend;     // SaveBibExams\bigexams1.dat
    std::string databaseBeforeAppend;  // SaveBibExams\bigexams1.mdb
};
ArchiveIndexPaths ArchiveIndexPathsOf(std::string_view bigExamsPath);

// The header and the records as they stand in the file, with the organ captions that the
// database takes in place of a record's 10-character organ name ("" for none). An append
// holds only the records from `first` on (its disc's): the records before them stay in the
// file, and WithEarlierRecords reads them when every record is needed.
struct ArchiveIndexRows {
    ArchiveIndexHeader header;
    std::int32_t first = 0;
    std::string records;  // (Count() − first) × kArchiveIndexRecordSize bytes
    std::vector<std::string> organNames;  // parallel to records

    std::int32_t Count() const { return first + std::int32_t(records.size() / kArchiveIndexRecordSize); }
    std::string_view Record(std::int32_t i) const {
        return std::string_view(records).substr(std::size_t(i - first) * kArchiveIndexRecordSize,
                                                kArchiveIndexRecordSize);
    }
    const std::string& OrganName(std::int32_t i) const { return organNames[std::size_t(i - first)]; }
    void Append(std::string_view recordBytes, std::string organName);
};

// A whole index: at least a header, a count not below 0 and exactly 31 + 329 × count bytes.
std::optional<ArchiveIndexRows> ParseArchiveIndex(std::string_view bytes);

// What an index that does not check out still holds for certain: its header and the first
// min(count, whole records after the header) records; nullopt without a whole header. The
// bytes become the records in place (an index of all archives runs to tens of megabytes).
std::optional<ArchiveIndexRows> ParseArchiveIndexWholeRecords(std::string bytes);

enum class IndexRead { Ok, Missing, Unreadable, Inconsistent };
// spareRecords: room kept for records about to be appended.
IndexRead ReadArchiveIndex(std::string_view path, ArchiveIndexRows& rows, std::size_t spareRecords = 0);
// The header alone, with the file's size checked against its count (no record is read).
IndexRead ReadArchiveIndexHeader(std::string_view path, ArchiveIndexHeader& header);
// The records before rows.first read from the index, which must hold rows' own records
// after them byte for byte; false (rows unchanged) when it does not.
bool WithEarlierRecords(std::string_view path, ArchiveIndexRows& rows);

// Whether nothing at all stands under the path (a file that exists but cannot be read is
// not absent).
bool PathAbsent(std::string_view path);

enum class IndexLocated {
    Present,             // bigexams.dat stands there (whether it reads is seen later)
    RestoredFromTemp,    // copied from bigexams.tmp
    RestoredFromSafety,  // copied from SaveBibExams\bigexams.dat
    Created,             // nothing to restore from: a new empty index
    CreateFailed,        // the empty index could not be created
    RestoreFailed,       // a copy to restore from exists but is damaged or would not copy
};
// Restores or creates the index only when bigexams.dat is absent. A temporary file or
// safety copy that is not a whole index is never taken, and while one exists no empty
// index is made over the records it holds.
IndexLocated LocateArchiveIndex(const ArchiveIndexPaths& paths);

enum class IndexWrite { Ok, TempFailed, ReplaceFailed };
// Writes the header and every record to bigexams.tmp (synced, size-checked), then puts it
// in place of bigexams.dat in one rename. On ReplaceFailed bigexams.tmp stays; on any
// failure bigexams.dat is left as it was. Records before rows.first are taken from
// bigexams.dat itself, which must then hold exactly that many (copied file to file, not
// through memory).
class SpareIndexFile;
IndexWrite WriteArchiveIndex(const ArchiveIndexPaths& paths, const ArchiveIndexRows& rows,
                             SpareIndexFile* spare = nullptr);

// `copy` made to hold the index's bytes (the safety copy, the state before an append). The
// index is never changed where it stands, only replaced by a rename, so a second name of
// its file is such a copy and costs no writing; where the folder takes no links the bytes
// are copied. False when neither could be made. `syncFolder` false leaves the new name to a
// later sync of the same folder.
bool KeepIndexCopy(std::string_view index, std::string_view copy, bool syncFolder = true);

// A file whose contents are no longer wanted, open for writing under a hidden temporary
// name: the blocks a new index is written into. Freeing a file of tens of megabytes costs
// about as much as writing it, on a volume that discards freed blocks, and the next
// index needs as many. Unused, it is removed at the end.
class SpareIndexFile {
  public:
    SpareIndexFile() = default;
    SpareIndexFile(const SpareIndexFile&) = delete;
    SpareIndexFile& operator=(const SpareIndexFile&) = delete;
    ~SpareIndexFile();
    bool Held() const { return fd_ >= 0; }
    // The open file and its hidden path, handed over to the caller.
    int Take(std::string& path);

  private:
    friend bool KeepIndexCopy(std::string_view, std::string_view, bool, SpareIndexFile*);
    int fd_ = -1;
    std::string path_;
};

// KeepIndexCopy that, when the copy it replaces was the last name of its file, swaps the
// two in one rename and keeps that file as `spare` instead of freeing it.
bool KeepIndexCopy(std::string_view index, std::string_view copy, bool syncFolder, SpareIndexFile* spare);

// Which file stands under a name: device, inode, size and last-write time.
struct IndexFileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, writtenNs = 0;
    bool operator==(const IndexFileStamp&) const = default;
};
std::optional<IndexFileStamp> IndexFileStampOf(std::string_view path);

// The index read in blocks: its count (nullopt when it is not a whole index) and whether a
// record carries the label (a label found counts even in an index that is not whole).
struct IndexLabelScan {
    std::optional<std::int32_t> count;
    bool holdsLabel = false;
    // The file scanned: the index is only ever replaced, never changed where it stands, so
    // the same file under the name still gives the same answer for the same label.
    std::optional<IndexFileStamp> stamp;
    std::string label;
};
IndexLabelScan ScanArchiveIndexLabels(std::string_view path, std::string_view label);

}  // namespace selection
