#pragma once
// The archive writer's examination table and the working list file: the load, the quick
// save and the safety copy, and two lookups the other steps use.
#include <cstdint>
#include <string_view>

#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/selection_state.h"
#include "core/app_context.h"

namespace selection {

// ЗагрузитьСписокСнимков: the whole working list into the table. Ends the program (after its
// message) when the list cannot be opened (String1004), is shorter than its count
// ("exams.dat is bad!" and 1005), counts 0 or less (String1006) or more than 32,767 (1005).
StepEnd ЗагрузитьСписокСнимков(const core::AppContext& ctx, SelectionState& st);

// ПроверкаФайла: 1 when the file opens for reading, else 0.
std::int32_t ПроверкаФайла(std::string_view path);

// The first position whose identifier equals `id` (both cut at a control character and
// trimmed, case kept), −1 when none does.
std::int32_t НайтиИндексВМассивеСнимков(const SelectionState& st, std::string_view id);

// The byte sum of the records modulo 29999, as a list's header carries it.
using archivewriter::ExamListChecksum;

// СохранитьФайлСнимковБыстро: nothing for the physician (UserMode 2); else the table with
// its header as read (the checksum made anew) into <WorkPath>\exams.tmp and then in place of
// <WorkPath>\Exams\exams.dat, each synced, checked and renamed into place, so the old list
// survives any failure. A failure ends the program after the critical message 1008.
StepEnd СохранитьФайлСнимковБыстро(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                   SelectionState& st);

// СохранитьКопиюФайлаСнимков: the working list into SaveExams, unless for the physician.
void СохранитьКопиюФайлаСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s);

}  // namespace selection
