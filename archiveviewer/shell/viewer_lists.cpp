/*
 * Reads fixed-size records that other programs keep in a location: whole pick lists, single
 * entries of a loaded list, and the header of the index of all archives. A list is loaded once by
 * ListFileLoadNoCreate, and its list and count are then handed to ListEntryByCode for each code to
 * be shown. Faults are reported here, so the caller only has to act on the result.
 */
#include "archiveviewer/shell/viewer_lists.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "archiveviewer/shell/viewer_messages.h"
#include "archivewriter/selection/archive_index_record.h"
#include "core/control_text.h"
#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"

namespace archiveviewer {

ListLoad ListFileLoadNoCreate(const Viewer& v, std::string_view path, examstore::DictionaryList& list,
                              std::int32_t& count, std::int32_t& found) {
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) {
        found = -1;
        return ListLoad::Missing;
    }
    // Set once the file opens, so it stays 1 for Bad and Failed too; only the returned value tells
    // those from a good load.
    found = 1;
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::ResolvePath(path), ec);
    unsigned char head[4];
    if (ec || !in.read(reinterpret_cast<char*>(head), 4)) {
        ShowViewerCritical(v.ctx, 4001);
        return ListLoad::Failed;
    }
    // The count is stored low byte first: 05 01 00 00 is 5 + 256 = 261.
    const std::int32_t n = std::int32_t(std::uint32_t(head[0]) | std::uint32_t(head[1]) << 8 |
                                        std::uint32_t(head[2]) << 16 | std::uint32_t(head[3]) << 24);
    // The count must fit the records that follow it.
    if (n > 0 && 4 + std::int64_t(examstore::kDictionaryRecordSize) * n > std::int64_t(size)) {
        ShowViewerMessage(v.ctx, std::string(path) + " is bad!", platform::ui::MsgIcon::Critical);
        return ListLoad::Bad;
    }
    if (n < 0) {
        ShowViewerCritical(v.ctx, 4001);
        return ListLoad::Failed;
    }
    // Filled aside and moved over at the end, so a read that breaks off leaves the caller's list
    // and count as they were.
    examstore::DictionaryList read(static_cast<std::size_t>(n));
    std::string record(examstore::kDictionaryRecordSize, '\0');
    for (auto& entry : read) {
        if (!in.read(record.data(), std::streamsize(record.size()))) {
            ShowViewerCritical(v.ctx, 4001);
            return ListLoad::Failed;
        }
        entry.flag = std::uint8_t(record[0]);
        entry.text = platform::FromAnsi(std::string_view(record).substr(1), v.ctx.codePage);
    }
    list = std::move(read);
    count = n;
    return ListLoad::Loaded;
}

std::string ListEntryByCode(std::int32_t code, const examstore::DictionaryList& list, std::int32_t count,
                            std::int32_t& found) {
    found = 1;
    // The count comes separately from the list, so both limit the code: with count 3 only 0, 1 and
    // 2 can be found.
    if (code >= count || code < 0 || std::size_t(code) >= list.size()) {
        found = -1;
        return "";
    }
    return core::TrimAtControl(list[std::size_t(code)].text);
}

std::int32_t ReadArchiveIndexCount(const Viewer& v) {
    const std::string path = v.ctx.BigExamsPath + "\\BibExams\\bigexams.dat";
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return -1;
    std::string head(selection::kArchiveIndexHeaderSize, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // Only the bytes really read are passed on, so a short file is not judged by the zeros the
    // buffer was filled with.
    const auto header = selection::ArchiveIndexHeaderFromBytes(std::string_view(head.data(), std::size_t(in.gcount())));
    if (!header) {
        ShowViewerCritical(v.ctx, 100511);
        return -1;
    }
    return header->count;
}

}  // namespace archiveviewer
