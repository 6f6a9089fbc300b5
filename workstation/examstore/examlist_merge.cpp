/*
 * Works out, record by record, what a save has to write, from three views of the list: this
 * station's bytes, the baseline it last read or wrote, and the file's records now. The first pass
 * walks this station's records, the second adds file records this station lacks, and the count
 * goes into the header last. MergeLeavesOurs answers by comparing bytes whether all that work
 * would only give this station's bytes back.
 */
#include "workstation/examstore/examlist_merge.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace examstore {
namespace {

// A view into the record, not a copy: the map and the set below are keyed by it, so the buffers
// behind `ours` and `fileRecords` must stay unchanged during the merge.
std::string_view IdOf(std::string_view record) { return record.substr(0, kExamIdLength); }

// Records read from the file compare as a load would have kept them.
bool SameRecord(std::string_view fileRecord, std::string_view baseRecord) {
    // Works on a copy, as the file's bytes are read-only here. Without normalizing, stray bytes
    // between the fields would pass for an edit made elsewhere.
    char normal[kExamRecordSize];
    std::memcpy(normal, fileRecord.data(), kExamRecordSize);
    NormalizeRecordBytes(normal);
    return std::string_view(normal, kExamRecordSize) == baseRecord;
}

// Lowest byte first in the header's first four bytes: 300 becomes 2C 01 00 00.
void PutCount(std::string& bytes, std::int32_t count) {
    auto u = std::uint32_t(count);
    for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = char((u >> (8 * i)) & 0xFF);
}

}  // namespace

ExamListMerge MergeExamList(std::string_view ours, const ExamListBaseline& base, std::string_view fileRecords,
                            const std::function<bool(std::string_view idField)>& lockedElsewhere) {
    ExamListMerge m;
    MergeExamList(ours, base, fileRecords, lockedElsewhere, m);
    return m;
}

void MergeExamList(std::string_view ours, const ExamListBaseline& base, std::string_view fileRecords,
                   const std::function<bool(std::string_view idField)>& lockedElsewhere, ExamListMerge& m) {
    // The result may still hold an earlier merge, so its lists and count are reset; the bytes are
    // replaced by the assign below.
    m.count = 0;
    m.droppedEdits.clear();
    m.lostToLockHolder.clear();
    m.keptChangedElsewhere.clear();
    // `ours` must hold at least a header, since the subtraction is unsigned.
    const std::size_t ourCount = (ours.size() - kExamListHeaderSize) / kExamRecordSize;
    const std::size_t fileCount = fileRecords.size() / kExamRecordSize;
    std::unordered_map<std::string_view, std::string_view> inFile;
    inFile.reserve(fileCount);
    for (std::size_t i = 0; i < fileCount; ++i) {
        std::string_view r = fileRecords.substr(i * kExamRecordSize, kExamRecordSize);
        // For a repeated identifier the first record in the file is the one the first pass finds.
        inFile.try_emplace(IdOf(r), r);
    }
    std::unordered_set<std::string_view> ourIds;
    ourIds.reserve(ourCount);

    m.bytes.assign(ours.substr(0, kExamListHeaderSize));
    // Room for the largest possible result, as each record of either side is written at most once.
    m.bytes.reserve(kExamListHeaderSize + kExamRecordSize * (ourCount + fileCount));
    auto emit = [&](std::string_view record) {
        m.bytes.append(record);
        ++m.count;
    };
    // A record taken from the file is written as every save writes one: its texts and
    // numbers as they are, the bytes between fields 0 and the end mark "endp".
    auto emitFromFile = [&](std::string_view record) {
        emit(record);
        NormalizeRecordBytes(m.bytes.data() + m.bytes.size() - kExamRecordSize);
    };

    // With A and B here, A and C in the baseline and A, C, D in the file, this pass writes A and
    // the new B; the next leaves out C, deleted here, and adds D, giving a count of 3.
    for (std::size_t i = 0; i < ourCount; ++i) {
        std::string_view mine = ours.substr(kExamListHeaderSize + i * kExamRecordSize, kExamRecordSize);
        std::string_view id = IdOf(mine);
        // Noted before any branch, so the second pass skips this identifier even when its record
        // is dropped here.
        ourIds.insert(id);
        std::optional<std::string_view> was = base.Find(id);
        auto file = inFile.find(id);
        if (!was) {
            emit(mine);
            continue;
        }
        const bool editedHere = mine != *was;
        if (file == inFile.end()) {
            if (editedHere) m.droppedEdits.emplace_back(id);
            continue;
        }
        const bool editedThere = !SameRecord(file->second, *was);
        // Unedited here covers both a change made elsewhere and no change at all. The lock is
        // asked about only when both sides changed, and an empty function lets this station's
        // record win.
        if (!editedHere) {
            emitFromFile(file->second);
        } else if (editedThere && lockedElsewhere && lockedElsewhere(id)) {
            emitFromFile(file->second);
            m.lostToLockHolder.emplace_back(id);
        } else {
            emit(mine);
        }
    }
    for (std::size_t i = 0; i < fileCount; ++i) {
        std::string_view r = fileRecords.substr(i * kExamRecordSize, kExamRecordSize);
        if (ourIds.contains(IdOf(r))) continue;
        std::optional<std::string_view> was = base.Find(IdOf(r));
        if (!was) {
            emitFromFile(r);
        } else if (!SameRecord(r, *was)) {
            emitFromFile(r);
            m.keptChangedElsewhere.emplace_back(IdOf(r));
        }
    }
    PutCount(m.bytes, m.count);
}

// With the file equal to the baseline, edits and additions here are written as they stand and
// deletions stay deleted, so the answer does not depend on what was changed here.
bool MergeLeavesOurs(std::string_view ours, const ExamListBaseline& base, std::string_view fileRecords) {
    if (ours.size() < kExamListHeaderSize) return false;
    const std::size_t ourCount = (ours.size() - kExamListHeaderSize) / kExamRecordSize;
    // The merge writes its own count into the header.
    std::uint32_t count = 0;
    for (int i = 3; i >= 0; --i) count = (count << 8) | std::uint8_t(ours[std::size_t(i)]);
    const std::string_view was = base.Records();
    // Whole records on both sides of equal length keep the compare loop inside both buffers.
    if (count != ourCount || fileRecords.size() != was.size() ||
        fileRecords.size() % kExamRecordSize != 0)
        return false;
    // Record by record, so that each is checked while it is in the cache.
    for (std::size_t at = 0; at < was.size(); at += kExamRecordSize)
        if (std::memcmp(fileRecords.data() + at, was.data() + at, kExamRecordSize) != 0 ||
            !IsNormalRecordBytes(was.data() + at))
            return false;
    // The merge looks records up by identifier, so with a repeated one it could write one record
    // in place of another.
    return base.IdsUnique();
}

}  // namespace examstore
