#pragma once
// What this station's table held when it last read or wrote the list file. The save
// compares the table and the list file with it to tell which examinations this station
// added, edited or deleted, and which ones another station or program changed meanwhile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace examstore {

// Which file a list file is: another station's rename makes a new one.
struct ListFileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1, modifiedNs = 0;
    bool operator==(const ListFileStamp&) const = default;
};
std::optional<ListFileStamp> StampOfFile(const std::string& path);
// The same of a file already open, from its fstat.
ListFileStamp StampOfStat(const struct stat& st);

class ExamListBaseline {
  public:
    // `records`: whole records of 1116 bytes in table order; `from`: the list file they
    // were read from or written to.
    void Take(std::string_view records, std::optional<ListFileStamp> from);
    // The same with the caller's buffer, taken by swapping: `records` gets the storage of
    // what was kept before, for the next read of the list.
    void TakeSwapping(std::string& records, std::optional<ListFileStamp> from);
    // The same with each record's IdHash already known (one per record, in table order),
    // also taken by swapping: a loader has the identifiers in its cache anyway.
    void TakeSwapping(std::string& records, std::optional<ListFileStamp> from,
                      std::vector<std::uint64_t>& idHashes);
    // The same with a whole list's bytes (its header first), taken by swapping: the
    // baseline is its records, and `list` gets the storage of what was kept before.
    void TakeListSwapping(std::string& list, std::size_t headerSize, std::optional<ListFileStamp> from);
    // Clears the baseline and hands its storage (with its old bytes) to a reader to fill.
    std::string ReleaseStorage();
    void Clear();
    bool Taken() const { return taken_; }
    // The record bytes kept for an identifier field (its first 19 bytes), if any.
    std::optional<std::string_view> Find(std::string_view idField) const;
    const std::optional<ListFileStamp>& From() const { return from_; }
    // Every record kept, in table order.
    std::string_view Records() const { return std::string_view(records_).substr(first_); }
    // No identifier is kept twice.
    bool IdsUnique() const;

    // The hash of an identifier field's 19 bytes that the index is keyed by.
    static std::uint64_t IdHash(std::string_view idField);

  private:
    bool taken_ = false;
    std::string records_;
    std::size_t first_ = 0;  // where the records begin in records_
    std::optional<ListFileStamp> from_;
    // The identifiers' hashes when the taker knew them, else empty.
    std::vector<std::uint64_t> hashes_;
    // Open addressing over the records' identifiers: a slot holds a record's offset + 1 in
    // its low half, 0 when empty, and the high half of the identifier's hash, so that a
    // probe reads another record's identifier only when the hashes agree. Of equal
    // identifiers the first in the table is kept. Built by the first Find: a list loaded
    // again before the next save never needs it.
    mutable std::vector<std::uint64_t> slots_;
    mutable bool indexed_ = false;
    mutable bool unique_ = true;
    void Index() const;
    std::size_t SlotOf(std::string_view id, std::uint64_t hash) const;
};

}  // namespace examstore
