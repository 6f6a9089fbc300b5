#include "workstation/examstore/examlist_baseline.h"

#include <sys/stat.h>

#include <functional>

#include "platform/sys/paths.h"
#include "workstation/examstore/exam_record.h"

namespace examstore {

std::optional<ListFileStamp> StampOfFile(const std::string& path) {
    struct stat st;
    if (::stat(platform::ResolvePath(path).c_str(), &st) != 0) return std::nullopt;
    return ListFileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                         std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

namespace {

std::string_view IdAt(const std::string& records, std::uint32_t at) {
    return std::string_view(records).substr(at, kExamIdLength);
}

}  // namespace

// The slot of `id`, or the empty slot where it would go.
std::size_t ExamListBaseline::SlotOf(std::string_view id) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(id) & mask;; i = (i + 1) & mask)
        if (slots_[i] == 0 || IdAt(records_, slots_[i] - 1) == id) return i;
}

void ExamListBaseline::Index() {
    const std::size_t count = records_.size() / kExamRecordSize;
    std::size_t size = 16;
    while (size < 2 * count) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t at = 0; at + kExamRecordSize <= records_.size(); at += kExamRecordSize) {
        std::uint32_t& slot = slots_[SlotOf(IdAt(records_, std::uint32_t(at)))];
        if (slot == 0) slot = std::uint32_t(at + 1);
    }
}

void ExamListBaseline::Take(std::string_view records, std::optional<ListFileStamp> from) {
    records_.assign(records);
    Index();
    from_ = from;
    taken_ = true;
}

void ExamListBaseline::TakeSwapping(std::string& records, std::optional<ListFileStamp> from) {
    records_.swap(records);
    Index();
    from_ = from;
    taken_ = true;
}

std::string ExamListBaseline::ReleaseStorage() {
    std::string storage = std::move(records_);
    Clear();
    return storage;
}

void ExamListBaseline::Clear() {
    records_.clear();
    slots_.clear();
    from_.reset();
    taken_ = false;
}

std::optional<std::string_view> ExamListBaseline::Find(std::string_view idField) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t slot = slots_[SlotOf(idField.substr(0, kExamIdLength))];
    if (slot == 0) return std::nullopt;
    return std::string_view(records_).substr(slot - 1, kExamRecordSize);
}

}  // namespace examstore
