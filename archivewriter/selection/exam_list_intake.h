#pragma once
// The archive writer's checks of the working data: the five pick lists, and every
// examination's files and codes listed as warning lines (and in Error\archive1.log).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/selection_state.h"
#include "core/app_context.h"

namespace selection {

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0x0000FF;  // 0xBBGGRR

// Where the checks put their lines: the window's warning box.
using WarningSink = std::function<void(const std::string& line, std::uint32_t colour)>;

// АнализСписковИндексов: diag, depin, depout, phys and lab of <WorkPath>\Dat.
StepEnd АнализСписковИндексов(const core::AppContext& ctx, SelectionState& st);

// The checks of one examination, in order; each line ends in CR LF.
struct WarningLine {
    std::string text;
    std::uint32_t colour;
};
std::vector<WarningLine> ПроверитьСнимок(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                         const SelectionState& st, std::int32_t index);

// АнализСпискаСнимков: every examination checked, its lines sent to `sink` after the
// heading, ArcWarningFlag set by any line, the summary shown unless only critical messages
// are, and the list saved as Error\archive1.log (readable by its owner only: it holds
// surnames). `progress` sees each position.
void АнализСпискаСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s, SelectionState& st,
                         const WarningSink& sink, const std::function<void(int)>& progress = {});

}  // namespace selection
