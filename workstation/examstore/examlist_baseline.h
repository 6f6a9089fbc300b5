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

namespace examstore {

// Which file a list file is: another station's rename makes a new one.
struct ListFileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1, modifiedNs = 0;
    bool operator==(const ListFileStamp&) const = default;
};
std::optional<ListFileStamp> StampOfFile(const std::string& path);

class ExamListBaseline {
  public:
    // `records`: whole records of 1116 bytes in table order; `from`: the list file they
    // were read from or written to.
    void Take(std::string_view records, std::optional<ListFileStamp> from);
    // The same with the caller's buffer, taken by swapping: `records` gets the storage of
    // what was kept before, for the next read of the list.
    void TakeSwapping(std::string& records, std::optional<ListFileStamp> from);
    // Clears the baseline and hands its storage (with its old bytes) to a reader to fill.
    std::string ReleaseStorage();
    void Clear();
    bool Taken() const { return taken_; }
    // The record bytes kept for an identifier field (its first 19 bytes), if any.
    std::optional<std::string_view> Find(std::string_view idField) const;
    const std::optional<ListFileStamp>& From() const { return from_; }

  private:
    bool taken_ = false;
    std::string records_;
    // Open addressing over the records' identifiers: a slot holds a record's offset + 1,
    // 0 when empty; of equal identifiers the first in the table is kept.
    std::vector<std::uint32_t> slots_;
    void Index();
    std::size_t SlotOf(std::string_view id) const;
    std::optional<ListFileStamp> from_;
};

}  // namespace examstore
