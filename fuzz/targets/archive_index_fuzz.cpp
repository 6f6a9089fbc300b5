// bigexams.dat, any length and content: an index is taken only when its size is exactly
// what its count says, and the viewer's build takes only whole records within the file and
// the count; every record then reads and writes back byte for byte in both code
// pages, and its database row has no empty value, none longer than its column, and the
// texts the decoded record gives.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_table_row.h"
#include "core/utf8_chars.h"
#include "workstation/examstore/match_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selection;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto whole = ParseArchiveIndexWholeRecords(std::string(bytes))) {
        const std::int64_t n = whole->Count();
        if (n < 0 || n > std::max(0, whole->header.count) || ArchiveIndexFileSize(n) > std::int64_t(size) ||
            whole->organNames.size() != std::size_t(n) || whole->records.size() % kArchiveIndexRecordSize != 0)
            std::abort();
    } else if (size >= kArchiveIndexHeaderSize) {
        std::abort();
    }
    const auto rows = ParseArchiveIndex(bytes);
    if (!rows) return 0;
    if (ArchiveIndexFileSize(rows->header.count) != std::int64_t(size) || rows->Count() != rows->header.count)
        std::abort();
    for (std::int32_t i = 0; i < rows->Count() && i < 64; ++i) {
        const std::string_view record = rows->Record(i);
        for (auto cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
            const ArchiveIndexRecord r = ArchiveIndexRecordFromBytes(record, cp);
            if (ArchiveIndexRecordToBytes(r, cp) != record) std::abort();
            const ArchiveTableRow row = ArchiveTableRowOf(record, cp, rows->organNames[std::size_t(i)]);
            for (std::size_t c = 0; c < kArchiveColumnCount; ++c)
                if (row[c].empty() || core::SplitUtf8Chars(row[c]).size() > std::size_t(kArchiveColumns[c].size))
                    std::abort();
            // The row is made from the bytes at once; it must be what the decoded texts give.
            if (row[4] != examstore::UpperTrimOrQuery(r.surname) || row[6] != examstore::UpperTrimOrQuery(r.secondName) ||
                row[20] != examstore::UpperTrimOrQuery(r.ExamId))
                std::abort();
        }
    }
    return 0;
}
