/*
 * Reads an examination list in two steps: the header for its record count, then one block of
 * records limited by the size of the file. The status starts as Missing, so the return for a file
 * that cannot be opened sets nothing.
 */
#include "archiveviewer/shell/exam_list_file.h"

#include <algorithm>
#include <fstream>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_list_header.h"

namespace archiveviewer {

ViewerExamList ReadViewerExamList(std::string_view path, platform::CodePage cp) {
    ViewerExamList out;
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in || platform::IsFolder(path)) return out;
    const std::int64_t size = platform::FileSize(path).value_or(0);
    // A file shorter than its header reads as zeros where it ends.
    std::string head(examstore::kExamListHeaderSize, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // A read that met the end of the file leaves failbit set, and seekg does nothing until it is
    // cleared.
    in.clear();
    out.headerCount = examstore::ExamListHeaderFromBytes(head, cp).recordCount;
    const std::int64_t body = size - std::int64_t(examstore::kExamListHeaderSize);
    // The limit comes before the cast, which could overflow for a huge file. With 3016 bytes the
    // body is 2732, so 2 whole records and 500 bytes over; a header count of 5 is then cut to 2.
    out.wholeRecords = body <= 0 ? 0 : std::int32_t(std::min<std::int64_t>(body / std::int64_t(examstore::kExamRecordSize), INT32_MAX));
    const std::int32_t count = std::min(out.headerCount, out.wholeRecords);
    if (count <= 0) {
        out.status = ViewerExamList::Status::Empty;
        return out;
    }
    in.seekg(std::streamoff(examstore::kExamListHeaderSize));
    std::string bytes(std::size_t(count) * examstore::kExamRecordSize, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // The file shrank while it was read: only what arrived whole is listed.
    const std::size_t got = std::size_t(in.gcount()) / examstore::kExamRecordSize;
    out.records.reserve(got);
    for (std::size_t i = 0; i < got; ++i)
        out.records.push_back(examstore::ExamRecordFromBytes(
            std::string_view(bytes).substr(i * examstore::kExamRecordSize, examstore::kExamRecordSize), cp));
    out.status = got ? ViewerExamList::Status::Read : ViewerExamList::Status::Empty;
    return out;
}

}  // namespace archiveviewer
