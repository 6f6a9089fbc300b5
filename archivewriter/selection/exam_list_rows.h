#pragma once
// The rows of the archive writer's examination list: 14 columns of one examination, its
// colour and its icon code; and the analysis result file taken into the table as the row is
// made.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "archivewriter/selection/selection_state.h"
#include "core/app_context.h"
#include "platform/sys/folder_listing.h"

namespace selection {

enum class RowColour { Plain, Green, Red };

struct ExamListRow {
    std::array<std::string, 14> texts;
    RowColour colour = RowColour::Plain;
    std::string icon;  // three-letter code, "NPR" when the catalogue has none
};

// What the window holds for the rows' texts.
struct RowWords {
    std::array<std::string, 3> SexTexts;     // 1 and 2 used
    std::array<std::string, 6> ResultTexts;  // results 0 … 5
    std::string UnknownEntryText = "!?";
    std::int32_t ViewerSecNameOrID = 0;
    // The icon code of an organ number and projection index, "" when none.
    std::function<std::string(std::int32_t organ, std::int32_t projection)> iconCode;
};

// The row of the examination at `p` as the table holds it now.
ExamListRow MakeExamListRow(const SelectionState& st, std::int32_t p, const RowWords& words);

// <WorkPath>\Physdat\<id>.psd, when it opens, into the examination at `p` (result, codes,
// diagnosis date and time, full-resolution marker); sets ArcExamListChanged. False when
// there is no such file (the examination keeps its values). `physdat`: that folder's
// listing, made once for a whole list.
bool TakeAnalysisResultFile(const core::AppContext& ctx, SelectionState& st, std::int32_t p,
                            const platform::FolderListing& physdat);

}  // namespace selection
