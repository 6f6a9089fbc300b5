/*
 * Walks the examination list of a backup root one record at a time and collects the image files it
 * names that are not on the disk, so the list is never held in memory as a whole.
 */
#include "backup/backup_contents.h"

#include <unistd.h>

#include "platform/sys/files.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_write.h"
#include "workstation/examstore/store_paths.h"

namespace backup {

std::vector<std::string> ImagesMissingFrom(const core::AppContext& ctx, const std::string& root) {
    std::vector<std::string> missing;
    const std::string list = root + "\\Exams\\exams.dat";
    if (!examstore::ExamListFileIsWhole(ctx, list)) return missing;
    const int fd = platform::OpenFileFd(list, platform::OpenMode::Read);
    if (fd < 0) return missing;
    std::string head(examstore::kExamListHeaderSize, '\0');
    const bool ok = platform::ReadAllAt(fd, head.data(), head.size(), 0);
    // A header that cannot be read counts as no records, so the result is then empty.
    const std::int32_t count = ok ? examstore::ExamListHeaderFromBytes(head, ctx.codePage).recordCount : 0;
    std::string record(examstore::kExamRecordSize, '\0');
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t at = std::int64_t(examstore::kExamListHeaderSize) + std::int64_t(i) * std::int64_t(record.size());
        examstore::ExamRecord r;
        // A record that cannot be read or decoded is passed over like one without a taken image,
        // and the walk goes on.
        if (!platform::ReadAllAt(fd, record.data(), record.size(), at) ||
            !examstore::ExamRecordFromBytes(record, ctx.codePage, r) || r.imageTaken == 0)
            continue;
        const std::string image = examstore::ExamFilePath(root + "\\IXO", r.ExamId, "", ".ixo");
        // Cuts off the root and the five characters of "\IXO\": with the root "C:\W" the name
        // starts at 9, and "C:\W\IXO\12.ixo" gives "IXO\12.ixo".
        if (!image.empty() && !platform::PathExists(image)) missing.push_back("IXO\\" + image.substr(root.size() + 5));
    }
    ::close(fd);
    return missing;
}

}  // namespace backup
