#include "archivewriter/selection/exam_list_intake.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "archivewriter/common/dictionary_archival.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/datacard/analysis_result_file.h"
#include "workstation/examstore/exam_list_header.h"

namespace selection {

namespace {

using platform::ui::MsgIcon;

std::string Text(const core::AppContext& ctx, std::string_view section, std::string_view key) {
    return core::LangTextNoFallback(ctx, "Form_Arh", section, key);
}

std::string ListPath(const core::AppContext& ctx) { return ctx.WorkPath + "\\Exams\\exams.dat"; }

bool Missing(const core::AppContext& ctx, std::string_view folder, const std::string& name) {
    return core::FileSizeOrMissing(ctx.WorkPath + "\\" + std::string(folder) + "\\" + name) < 0;
}

bool CodeIn(std::int32_t code, const PickList& p) {
    std::int32_t status = 0;
    archivewriter::ListEntryTextChecked(code, p.list, p.count, status);
    return status == 1;
}

}  // namespace

StepEnd ЗагрузитьСписокСнимков(const core::AppContext& ctx, SelectionState& st) {
    int handle = core::OpenFileRead(ListPath(ctx));
    if (handle <= 0) {
        archivewriter::ShowWriterMessage(ctx, Text(ctx, "Messages", "String1004"), MsgIcon::Warning);
        return StepEnd::EndProgram;
    }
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
    if (ec || std::int64_t(size) < examstore::ExpectedExamListSize(std::max(h.recordCount, 0))) return fail(true);
    if (h.recordCount <= 0) {
        platform::FfClose(handle);
        archivewriter::ShowWriterMessage(ctx, Text(ctx, "Messages", "String1006"), MsgIcon::Warning);
        return StepEnd::EndProgram;
    }
    if (h.recordCount > 32767) return fail(false);
    std::string records(std::size_t(h.recordCount) * examstore::kExamRecordSize, '\0');
    if (platform::FfRead(handle, records.data(), std::int32_t(records.size())) != std::int32_t(records.size()))
        return fail(false);
    platform::FfClose(handle);
    st.ArcExamListHeader = h;
    st.ArcExamCount = std::int16_t(h.recordCount);
    st.ArcExamList.assign(std::size_t(h.recordCount), {});
    for (std::size_t i = 0; i < st.ArcExamList.size(); ++i)
        examstore::ExamRecordFromBytes(std::string_view(records).substr(i * examstore::kExamRecordSize),
                                       ctx.codePage, st.ArcExamList[i]);
    return StepEnd::Continue;
}

StepEnd АнализСписковИндексов(const core::AppContext& ctx, SelectionState& st) {
    const struct {
        const char* name;
        const char* prompt;
        PickList& table;
    } lists[] = {{"diag", "String1015", st.ArcDiagList},
                 {"depin", "String1016", st.ArcDepInList},
                 {"depout", "String1017", st.ArcDepOutList},
                 {"phys", "String1018", st.ArcPhysList},
                 {"lab", "String1019", st.ArcLabList}};
    for (const auto& l : lists) {
        std::int32_t found = 0;
        if (archivewriter::ListFileLoadArchival(ctx, ctx.WorkPath + "\\Dat\\" + l.name + ".dat",
                                                Text(ctx, "Messages", l.prompt), l.table.list, l.table.count,
                                                found) == examstore::ListLoadEnd::EndProgram)
            return StepEnd::EndProgram;
    }
    return StepEnd::Continue;
}

std::vector<WarningLine> ПроверитьСнимок(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                         const SelectionState& st, std::int32_t index) {
    std::vector<WarningLine> lines;
    if (index < 0 || std::size_t(index) >= st.ArcExamList.size()) return lines;
    const examstore::ExamRecord& r = st.ArcExamList[std::size_t(index)];
    const auto add = [&](std::string_view key, std::uint32_t colour) {
        lines.push_back({Text(ctx, "RichTextBox", "Text1001") + " " + r.imageNumber + Text(ctx, "RichTextBox", "Text1002") +
                             " " + r.surname + " " + Text(ctx, "RichTextBox", key) + "\r\n",
                         colour});
    };
    const bool taken = r.imageTaken == 1, quiet = s.MessageOnlyCriticalError == 1;
    if (!taken && !quiet) {
        add("Text1003", kBlack);
        return lines;
    }
    if (r.analysisResult == 0 && !quiet) add("Text1004", kBlack);
    const std::string id = core::TrimAtControl(r.ExamId);
    if (!datacard::ExamIdNamesFile(id)) {
        // No file name is made of it: the examination stays in the working data.
        lines.push_back({Text(ctx, "RichTextBox", "Text1001") + " " + r.imageNumber + Text(ctx, "RichTextBox", "Text1002") +
                             " " + r.surname + " " +
                             archivewriter::LangTextSaveArchival(ctx, "RichTextBox", "Text1015",
                                                                 "Bad examination identifier, not archived", "Form_Arh") +
                             "\r\n",
                         kRed});
    } else if (taken) {
        const std::string state = core::TrimAtControl(r.imageState);
        if (Missing(ctx, "IXO", id + ".ixo") && state != "Delt" && state != "Удал") add("Text1006", kRed);
        if (Missing(ctx, "BMP", "m" + id + ".bmp") && !quiet) add("Text1007", kRed);
        if (Missing(ctx, "RTF", id + ".rtf")) add("Text1008", kRed);
    }
    if (!CodeIn(r.physicianCode, st.ArcPhysList)) add("Text1009", kRed);
    if (!CodeIn(r.radiographerCode, st.ArcLabList)) add("Text1010", kRed);
    if (!CodeIn(r.referredToCode, st.ArcDepOutList)) add("Text1011", kRed);
    if (!CodeIn(r.referringCode, st.ArcDepInList)) add("Text1012", kRed);
    if (!CodeIn(r.finalDiagCode, st.ArcDiagList)) add("Text1013", kRed);
    if (!CodeIn(r.supposedDiagCode, st.ArcDiagList)) add("Text1014", kRed);
    return lines;
}

void АнализСпискаСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s, SelectionState& st,
                         const WarningSink& sink, const std::function<void(int)>& progress) {
    st.ArcWarningFlag = false;
    std::string text = archivewriter::LangTextSaveArchival(ctx, "Messages", "String1045",
                                                           "Errors & Warning (file 'archive1.log'):", "Form_Arh") +
                       "\r\n\r\n";
    if (sink) sink(text, kBlack);
    for (std::int32_t i = 0; i < st.ArcExamCount; ++i) {
        if (progress) progress(i);
        for (const WarningLine& line : ПроверитьСнимок(ctx, s, st, i)) {
            if (sink) sink(line.text, line.colour);
            text += line.text;
            st.ArcWarningFlag = true;
        }
    }
    if (s.MessageOnlyCriticalError != 1) {
        const auto m = [&](const char* key) { return Text(ctx, "Messages", key); };
        archivewriter::ShowWriterMessage(ctx,
                                         st.ArcWarningFlag ? m("String1001") + " " + m("String1002") + " " + m("String1003")
                                                           : m("String1036") + " " + m("String1003"),
                                         MsgIcon::Warning);
    }
    const std::string log = ctx.AppPath + "\\Error\\archive1.log";
    core::DeleteFileForce(log);
    if (platform::WriteFileAtomic(log, platform::ToAnsi(text, ctx.codePage)))
        ::chmod(platform::ResolvePath(log).c_str(), S_IRUSR | S_IWUSR);
}

std::int32_t ПроверкаФайла(std::string_view path) { return archivewriter::FileExistsFlag(path); }

std::int32_t НайтиИндексВМассивеСнимков(const SelectionState& st, std::string_view id) {
    const std::string wanted = core::TrimAtControl(id);
    for (std::int32_t i = 0; i < st.ArcExamCount && std::size_t(i) < st.ArcExamList.size(); ++i)
        if (core::TrimAtControl(st.ArcExamList[std::size_t(i)].ExamId) == wanted) return i;
    return -1;
}

std::int32_t ExamListChecksum(std::string_view recordBytes) {
    std::int64_t sum = 0;
    for (const char c : recordBytes) sum += static_cast<unsigned char>(c);
    return std::int32_t(sum % 29999);
}

StepEnd СохранитьФайлСнимковБыстро(const core::AppContext& ctx, const archivewriter::WriterSettings& s,
                                   SelectionState& st) {
    if (s.UserMode == 2) return StepEnd::Continue;
    const std::int32_t count = std::max<std::int32_t>(0, std::min<std::int32_t>(st.ArcExamListHeader.recordCount,
                                                                              std::int32_t(st.ArcExamList.size())));
    std::string records(std::size_t(count) * examstore::kExamRecordSize, '\0');
    for (std::int32_t i = 0; i < count; ++i)
        examstore::ExamRecordToBytes(st.ArcExamList[std::size_t(i)], ctx.codePage,
                                     records.data() + std::size_t(i) * examstore::kExamRecordSize);
    examstore::ExamListHeader header = st.ArcExamListHeader;
    header.checksum = ExamListChecksum(records);
    const std::string bytes = examstore::ExamListHeaderToBytes(header, ctx.codePage) + records;
    // Each file is whole and synced before it is renamed into place.
    if (!platform::WriteFileAtomic(ctx.WorkPath + "\\exams.tmp", bytes) ||
        !platform::WriteFileAtomic(ListPath(ctx), bytes)) {
        archivewriter::ShowCriticalArchival(ctx, "1008");
        return StepEnd::EndProgram;
    }
    st.ArcExamListHeader = header;
    return StepEnd::Continue;
}

void СохранитьКопиюФайлаСнимков(const core::AppContext& ctx, const archivewriter::WriterSettings& s) {
    if (s.UserMode == 2) return;
    platform::CopyFileTo(ListPath(ctx), ctx.WorkPath + "\\SaveExams\\exams.dat", false);
}

}  // namespace selection
