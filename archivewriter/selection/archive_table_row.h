#pragma once
// The row of the archive database for one index record: every text cut at its first
// control character, trimmed and upper-cased (Cyrillic too), "?" when nothing is left;
// dates as YYYY/MM/DD; sex and analysis result as their letters and names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "archivewriter/selection/archive_index_record.h"
#include "archivewriter/selection/archive_table_definition.h"

namespace selection {

using ArchiveTableRow = std::array<std::string, kArchiveColumnCount>;

// The texts of one row (UTF-8) made straight from the record's bytes into storage that is
// kept from row to row: a build of a hundred thousand rows allocates nothing per row.
class ArchiveTableRowTexts {
  public:
    // `record`: kArchiveIndexRecordSize bytes in `cp`. `organName`: the full examination
    // caption the archiving run keeps for a new record; a blank one leaves the record's
    // 10-character organ name in the Organ column.
    void Fill(std::string_view record, platform::CodePage cp, std::string_view organName);
    // Valid until the next Fill.
    std::string_view Column(std::size_t c) const {
        return {text_.data() + start_[c], std::size_t(start_[c + 1] - start_[c])};
    }

  private:
    // Every column's longest UTF-8 form: three bytes a record byte, four an organ character.
    static constexpr std::size_t kCapacity = 3 * (kArchiveIndexRecordSize + 8) + 4 * 30 + 16;
    std::array<char, kCapacity> text_;
    std::array<std::uint16_t, kArchiveColumnCount + 1> start_{};
};

ArchiveTableRow ArchiveTableRowOf(std::string_view record, platform::CodePage cp, std::string_view organName);

// "NO", "REPORT", "NORM", "T_CONT", "P_CONT", "PAT" for 0 … 5, "NO_DATA" otherwise.
std::string_view AnalysisResultName(std::uint8_t code);

}  // namespace selection
