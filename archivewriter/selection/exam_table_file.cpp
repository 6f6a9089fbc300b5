/*
 * Moves the examination table between the working list file and the shared SelectionState. The
 * load reads header and records, and checks them before it touches the state; the quick save turns
 * the table back into bytes, recomputes the checksum and writes the file. The save takes its
 * record count from the loaded header, so a load has to come first. Steps that cannot go on show
 * their message themselves and return EndProgram, leaving the caller just to stop.
 */
#include "archivewriter/selection/exam_table_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_list_header.h"

namespace selection {

namespace {

using platform::ui::MsgIcon;

std::string Text(const core::AppContext& ctx, std::string_view section, std::string_view key) {
    return core::LangTextNoFallback(ctx, "Form_Arh", section, key);
}

std::string ListPath(const core::AppContext& ctx) { return ctx.WorkPath + "\\Exams\\exams.dat"; }

}  // namespace

StepEnd ЗагрузитьСписокСнимков(const core::AppContext& ctx, SelectionState& st) {
    int handle = core::OpenFileRead(ListPath(ctx));
    if (handle <= 0) {
        archivewriter::ShowWriterMessage(ctx, Text(ctx, "Messages", "String1004"), MsgIcon::Warning);
        return StepEnd::EndProgram;
    }
    // Closes the handle for the failures after the open; `bad` puts the message about the damaged
    // file before the critical one.
    const auto fail = [&](bool bad) {
        platform::FfClose(handle);
        if (bad) archivewriter::ShowWriterMessage(ctx, "exams.dat is bad!", MsgIcon::Critical);
        archivewriter::ShowCriticalArchival(ctx, "1005");
        return StepEnd::EndProgram;
    };
    std::string header(examstore::kExamListHeaderSize, '\0');
    if (platform::FfRead(handle, header.data(), std::int32_t(header.size())) != std::int32_t(header.size()))
        return fail(true);
    const examstore::ExamListHeader h = examstore::ExamListHeaderFromBytes(header, ctx.codePage);
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::ResolvePath(ListPath(ctx)), ec);
    // A negative count is measured as 0 here, so with a complete header it reaches the empty-list
    // message below instead of the damaged-file one. A file longer than expected is accepted.
    if (ec || std::int64_t(size) < examstore::ExpectedExamListSize(std::max(h.recordCount, 0))) return fail(true);
    if (h.recordCount <= 0) {
        platform::FfClose(handle);
        archivewriter::ShowWriterMessage(ctx, Text(ctx, "Messages", "String1006"), MsgIcon::Warning);
        return StepEnd::EndProgram;
    }
    // ArcExamCount is a 16-bit number: 32,768 would turn into −32,768 in the cast below.
    if (h.recordCount > 32767) return fail(false);
    std::string records(std::size_t(h.recordCount) * examstore::kExamRecordSize, '\0');
    if (platform::FfRead(handle, records.data(), std::int32_t(records.size())) != std::int32_t(records.size()))
        return fail(false);
    platform::FfClose(handle);
    // The state changes only from here on, after both reads have succeeded, so a failed load
    // leaves the earlier table whole.
    st.ArcExamListHeader = h;
    st.ArcExamCount = std::int16_t(h.recordCount);
    st.ArcExamList.assign(std::size_t(h.recordCount), {});
    for (std::size_t i = 0; i < st.ArcExamList.size(); ++i)
        examstore::ExamRecordFromBytes(std::string_view(records).substr(i * examstore::kExamRecordSize),
                                       ctx.codePage, st.ArcExamList[i]);
    return StepEnd::Continue;
}

std::int32_t ПроверкаФайла(std::string_view path) { return archivewriter::FileExistsFlag(path); }

// A linear search bounded by both the count and the table's real size. An identifier that trims to
// nothing matches the first record whose own identifier does so too.
std::int32_t НайтиИндексВМассивеСнимков(const SelectionState& st, std::string_view id) {
    const std::string wanted = core::TrimAtControl(id);
    for (std::int32_t i = 0; i < st.ArcExamCount && std::size_t(i) < st.ArcExamList.size(); ++i)
        if (core::TrimAtControl(st.ArcExamList[std::size_t(i)].ExamId) == wanted) return i;
    return -1;
}

StepEnd СохранитьФайлСнимковБыстро(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                   SelectionState& st) {
    if (s.UserMode == 2) return StepEnd::Continue;
    // Limited by the table's size, so that the loop cannot read past its end, and never below 0.
    const std::int32_t count = std::max<std::int32_t>(0, std::min<std::int32_t>(st.ArcExamListHeader.recordCount,
                                                                              std::int32_t(st.ArcExamList.size())));
    std::string records(std::size_t(count) * examstore::kExamRecordSize, '\0');
    for (std::int32_t i = 0; i < count; ++i)
        examstore::ExamRecordToBytes(st.ArcExamList[std::size_t(i)], ctx.codePage,
                                     records.data() + std::size_t(i) * examstore::kExamRecordSize);
    examstore::ExamListHeader header = st.ArcExamListHeader;
    // Summed over the very bytes that are written, so it has to follow the conversion of the
    // records.
    header.checksum = ExamListChecksum(records);
    const std::string bytes = examstore::ExamListHeaderToBytes(header, ctx.codePage) + records;
    // Each file is whole and synced before it is renamed into place.
    if (!platform::WriteFileAtomic(ctx.WorkPath + "\\exams.tmp", bytes) ||
        !platform::WriteFileAtomic(ListPath(ctx), bytes)) {
        archivewriter::ShowCriticalArchival(ctx, "1008");
        return StepEnd::EndProgram;
    }
    // The new checksum enters the state only after both writes succeeded.
    st.ArcExamListHeader = header;
    return StepEnd::Continue;
}

void СохранитьКопиюФайлаСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s) {
    if (s.UserMode == 2) return;
    // Copies the file on disk, not the table in memory, so changes not yet saved are not in the
    // copy. A failed copy is not reported.
    platform::CopyFileTo(ListPath(ctx), ctx.WorkPath + "\\SaveExams\\exams.dat", false);
}

}  // namespace selection
