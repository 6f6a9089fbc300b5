/*
 * Keeps the encoded records in one buffer and finds them by identifier through a hash index built
 * on demand. The take methods replace the bytes and the stamp and only mark the index stale; the
 * next Find or IdsUnique rebuilds it with Index, which places identifiers by the same SlotOf probe
 * that lookups use. Find returns a view into the buffer, so its result must not be used after a
 * later take, release or clear.
 */
#include "workstation/examstore/examlist_baseline.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "platform/sys/paths.h"
#include "workstation/examstore/exam_record.h"

namespace examstore {

ListFileStamp StampOfStat(const struct stat& st) {
    return ListFileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                         std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<ListFileStamp> StampOfFile(const std::string& path) {
    struct stat st;
    if (::stat(platform::ResolvePath(path).c_str(), &st) != 0) return std::nullopt;
    return StampOfStat(st);
}

namespace {

std::string_view IdAt(std::string_view records, std::uint32_t at) { return records.substr(at, kExamIdLength); }

constexpr std::uint64_t kOffsetBits = 0xFFFFFFFFull;

}  // namespace

std::uint64_t ExamListBaseline::IdHash(std::string_view id) { return std::hash<std::string_view>{}(id); }

// The slot of `id`, or the empty slot where it would go.
std::size_t ExamListBaseline::SlotOf(std::string_view id, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = hash & ~kOffsetBits;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = slots_[i];
        if (slot == 0) return i;
        if ((slot & ~kOffsetBits) == tag && IdAt(Records(), std::uint32_t(slot & kOffsetBits) - 1) == id) return i;
    }
}

void ExamListBaseline::Index() const {
    const std::string_view records = Records();
    const std::size_t count = records.size() / kExamRecordSize;
    const bool known = hashes_.size() == count;
    // A power of two, because SlotOf wraps with a mask, and at least twice the count, so that a
    // probe always ends at an empty slot: 9 records give 32 slots.
    std::size_t size = 16;
    while (size < 2 * count) size *= 2;
    slots_.assign(size, 0);
    unique_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Offsets must fit 32 bits with 1 added: record 2 starts at 2232 and is stored as 2233,
        // which keeps the first record's slot from being 0.
        const std::uint32_t at = std::uint32_t(kExamRecordSize * i);
        const std::string_view id = IdAt(records, at);
        const std::uint64_t hash = known ? hashes_[i] : IdHash(id);
        std::uint64_t& slot = slots_[SlotOf(id, hash)];
        if (slot == 0)
            slot = (hash & ~kOffsetBits) | (at + 1);
        else
            unique_ = false;
    }
    indexed_ = true;
}

void ExamListBaseline::Take(std::string_view records, std::optional<ListFileStamp> from) {
    records_.assign(records);
    first_ = 0;
    hashes_.clear();
    indexed_ = false;
    from_ = from;
    taken_ = true;
}

void ExamListBaseline::TakeSwapping(std::string& records, std::optional<ListFileStamp> from) {
    records_.swap(records);
    first_ = 0;
    hashes_.clear();
    indexed_ = false;
    from_ = from;
    taken_ = true;
}

void ExamListBaseline::TakeSwapping(std::string& records, std::optional<ListFileStamp> from,
                                    std::vector<std::uint64_t>& idHashes) {
    TakeSwapping(records, from);
    // Must follow the call above, which clears hashes_; the caller gets that emptied vector back.
    hashes_.swap(idHashes);
}

void ExamListBaseline::TakeListSwapping(std::string& list, std::size_t headerSize,
                                        std::optional<ListFileStamp> from) {
    TakeSwapping(list, from);
    // Capped so that a list shorter than its header gives no records instead of making substr in
    // Records throw.
    first_ = std::min(headerSize, records_.size());
}

std::string ExamListBaseline::ReleaseStorage() {
    std::string storage = std::move(records_);
    // Also resets taken_, so the baseline counts as not taken until the next take.
    Clear();
    return storage;
}

void ExamListBaseline::Clear() {
    records_.clear();
    first_ = 0;
    hashes_.clear();
    slots_.clear();
    indexed_ = false;
    from_.reset();
    taken_ = false;
}

std::optional<std::string_view> ExamListBaseline::Find(std::string_view idField) const {
    if (!indexed_) Index();
    // Cut to the length Index hashes, so a whole record may be passed as well.
    const std::string_view id = idField.substr(0, kExamIdLength);
    const std::uint64_t slot = slots_[SlotOf(id, IdHash(id))];
    if (slot == 0) return std::nullopt;
    return Records().substr((slot & kOffsetBits) - 1, kExamRecordSize);
}

bool ExamListBaseline::IdsUnique() const {
    if (!indexed_) Index();
    return unique_;
}

}  // namespace examstore
