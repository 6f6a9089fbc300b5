#pragma once
// The exam list's 21 columns (keys, design captions, language keys), the ten entries of its
// context menu, and the widths all list windows share from run to run in <AppPath>\Kwl.dat.
#include <array>
#include <cstdint>
#include <vector>

#include "archiveviewer/shell/exam_list_rows.h"

namespace archiveviewer {

struct ListColumn {
    const char* key;
    const char* russian;  // the design caption
};
extern const std::array<ListColumn, kListColumns> kListColumnsDesign;

struct ListMenuEntry {
    const char* name;     // Menu_Image …; the language key is name + "_C"
    const char* caption;  // the design caption
    bool separatorAfter;
};
extern const std::array<ListMenuEntry, 10> kListMenuDesign;

inline constexpr std::int16_t kDefaultColumnTwips = 1500;

// The widths in twips: a missing or unreadable file is made anew with 1500 for every
// column, a short one gets 1500 for the columns it lacks and is written whole again.
std::vector<std::int16_t> ReadListWidths(const Viewer& v);
// Through Kwl.tmp; widths beyond what the file holds become 32767 (0 below 0). False, with
// Kwl.dat as it was, when the temporary file could not be written whole.
bool SaveListWidths(const Viewer& v, const std::vector<int>& twips);

}  // namespace archiveviewer
