/*
 * Fills, trims and tests the criteria record that the archive searches share, keeping each text
 * exactly as wide as its index field whether it is empty or set.
 */
#include "workstation/archivedb/search_criteria.h"

#include <numeric>

#include "core/control_text.h"
#include "workstation/examstore/match_keys.h"

namespace archivedb {

// The widths add up to 326, and the three code bytes make 329. Changing a width without the record
// size stops the build.
static_assert(std::accumulate(kCriteriaTextWidths.begin(), kCriteriaTextWidths.end(), std::size_t{0}) + 3 ==
              kIndexRecordSize);

namespace {

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

ArchiveSearchCriteria::ArchiveSearchCriteria() {
    for (std::size_t i = 0; i < kCriteriaTextCount; ++i) texts[i] = std::string(kCriteriaTextWidths[i], ' ');
}

void ArchiveSearchCriteria::Set(CriteriaText field, std::string_view text) {
    const std::size_t i = std::size_t(field);
    texts[i] = examstore::FixedWidth(TrimBlanks(text), kCriteriaTextWidths[i]);
}

bool НадоИскать(const ArchiveSearchCriteria& c) {
    if (c.sex != kAnySex || c.result != kAnyResult || c.imageTaken != kAnyImageTaken) return true;
    // Unset texts are runs of blanks, not empty strings, so they must be trimmed before the test.
    for (const std::string& t : c.texts)
        if (!core::TrimAtControl(t).empty()) return true;
    return false;
}

std::string SexLetter(std::uint8_t code) {
    if (code == kSexFemale) return "F";
    if (code == kSexMale) return "M";
    return "";
}

}  // namespace archivedb
