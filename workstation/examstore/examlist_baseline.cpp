#include "workstation/examstore/examlist_baseline.h"

#include <sys/stat.h>

#include "platform/sys/paths.h"
#include "workstation/examstore/exam_record.h"

namespace examstore {

std::optional<ListFileStamp> StampOfFile(const std::string& path) {
    struct stat st;
    if (::stat(platform::ResolvePath(path).c_str(), &st) != 0) return std::nullopt;
    return ListFileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                         std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void ExamListBaseline::Take(std::string_view records, std::optional<ListFileStamp> from) {
    records_.assign(records);
    offsetOf_.clear();
    offsetOf_.reserve(records_.size() / kExamRecordSize);
    for (std::size_t at = 0; at + kExamRecordSize <= records_.size(); at += kExamRecordSize)
        offsetOf_.try_emplace(records_.substr(at, kExamIdLength), at);
    from_ = from;
    taken_ = true;
}

void ExamListBaseline::Clear() {
    records_.clear();
    offsetOf_.clear();
    from_.reset();
    taken_ = false;
}

std::optional<std::string_view> ExamListBaseline::Find(std::string_view idField) const {
    auto it = offsetOf_.find(idField.substr(0, kExamIdLength));
    if (it == offsetOf_.end()) return std::nullopt;
    return std::string_view(records_).substr(it->second, kExamRecordSize);
}

}  // namespace examstore
