#pragma once
// The archive writer's first look at the working data: the examination list read into its
// table, the five pick lists, the checks of every examination's files and codes listed as
// warning lines (and in Error\archive1.log), the two saves of the table, and two lookups.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/selection_state.h"
#include "core/app_context.h"

namespace selection {

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0x0000FF;  // 0xBBGGRR

// Where the checks put their lines: the window's warning box.
using WarningSink = std::function<void(const std::string& line, std::uint32_t colour)>;

// ЗагрузитьСписокСнимков: the whole working list into the table. Ends the program (after its
// message) when the list cannot be opened (String1004), is shorter than its count
// ("exams.dat is bad!" and 1005), counts 0 or less (String1006) or more than 32,767 (1005).
StepEnd ЗагрузитьСписокСнимков(const core::AppContext& ctx, SelectionState& st);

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

// ПроверкаФайла: 1 when the file opens for reading, else 0.
std::int32_t ПроверкаФайла(std::string_view path);

// The first position whose identifier equals `id` (both cut at a control character and
// trimmed, case kept), −1 when none does.
std::int32_t НайтиИндексВМассивеСнимков(const SelectionState& st, std::string_view id);

// The byte sum of the records modulo 29999, as a list's header carries it.
std::int32_t ExamListChecksum(std::string_view recordBytes);

// СохранитьФайлСнимковБыстро: nothing for the physician (UserMode 2); else the table with
// its header as read (the checksum made anew) into <WorkPath>\exams.tmp and then in place of
// <WorkPath>\Exams\exams.dat, each synced, checked and renamed into place, so the old list
// survives any failure. A failure ends the program after the critical message 1008.
StepEnd СохранитьФайлСнимковБыстро(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                   SelectionState& st);

// СохранитьКопиюФайлаСнимков: the working list into SaveExams, unless for the physician.
void СохранитьКопиюФайлаСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s);

}  // namespace selection
