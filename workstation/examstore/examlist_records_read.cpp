#include "workstation/examstore/examlist_records_read.h"

#include <algorithm>
#include <atomic>

#include "platform/sys/files.h"
#include "platform/sys/parallel_ranges.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/examlist_baseline.h"

namespace examstore {
namespace {

// Below this many records a thread costs more to start than it saves.
constexpr std::size_t kRecordsPerThread = 1000;
// A piece read and decoded at once stays in a core's own cache between the two.
constexpr std::size_t kRecordsPerRead = 128;

}  // namespace

bool IdNeedsRepair(std::uint8_t idRepaired, std::string_view idField) {
    return idRepaired != 1 && !CheckExamId(idField);
}

bool ReadListRecords(int fd, std::size_t count, platform::CodePage cp, char* bytes, ExamRecord* records,
                     std::uint8_t* needsRepair, std::uint64_t* idHashes) {
    // Records are fixed-size and independent: each thread reads its range a piece at a time
    // and decodes the piece while it is still in the cache, each into the records of its
    // range, so the result is the one a serial decode gives.
    std::atomic<bool> shortRead{false};
    platform::ForEachRange(count, kRecordsPerThread, [&](std::size_t from, std::size_t to) {
        for (std::size_t piece = from; piece < to && !shortRead.load(std::memory_order_relaxed);
             piece += kRecordsPerRead) {
            const std::size_t end = std::min(to, piece + kRecordsPerRead);
            char* at = bytes + kExamRecordSize * piece;
            if (!platform::ReadAllAt(fd, at, kExamRecordSize * (end - piece),
                                     std::int64_t(kExamListHeaderSize + kExamRecordSize * piece))) {
                shortRead = true;
                return;
            }
            for (std::size_t i = piece; i < end; ++i, at += kExamRecordSize) {
                // Normalized first, so the record reads its end mark "endp" from them.
                NormalizeRecordBytes(at);
                ExamRecordFromBytes(std::string_view(at, kExamRecordSize), cp, records[i]);
                const std::string_view id(at, kExamIdLength);
                needsRepair[i] = IdNeedsRepair(records[i].idRepaired, id);
                idHashes[i] = ExamListBaseline::IdHash(id);
            }
        }
    });
    return !shortRead;
}

}  // namespace examstore
