/*
 * Loads the five pick lists into the selection state, then checks the examinations' files and
 * codes against the working folders and those lists. The lists have to be loaded first, because
 * the code checks look into them. One function gathers the lines of a single examination without
 * changing the state; the pass over the whole table sends these lines to the window, collects them
 * for the log and raises ArcWarningFlag.
 */
#include "archivewriter/selection/exam_list_intake.h"

#include <sys/stat.h>


#include "archivewriter/common/dictionary_archival.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/datacard/analysis_result_file.h"

namespace selection {

namespace {

using platform::ui::MsgIcon;

std::string Text(const core::AppContext& ctx, std::string_view section, std::string_view key) {
    return core::LangTextNoFallback(ctx, "Form_Arh", section, key);
}

// A negative size stands for a missing file, so an empty file of 0 bytes counts as present.
bool Missing(const core::AppContext& ctx, std::string_view folder, const std::string& name) {
    return core::FileSizeOrMissing(ctx.WorkPath + "\\" + std::string(folder) + "\\" + name) < 0;
}

// Just the lookup's status matters here; the entry's text is dropped.
bool CodeIn(std::int32_t code, const PickList& p) {
    std::int32_t status = 0;
    archivewriter::ListEntryTextChecked(code, p.list, p.count, status);
    return status == 1;
}

}  // namespace

StepEnd АнализСписковИндексов(const core::AppContext& ctx, SelectionState& st) {
    // The table member is a reference into the state, so loading fills the state's own lists and
    // nothing has to be copied back.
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
        // The first list that answers EndProgram stops the loop, and the lists after it keep what
        // they held.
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
    // An index outside the table gives an empty result, the same as an examination with nothing to
    // report.
    if (index < 0 || std::size_t(index) >= st.ArcExamList.size()) return lines;
    const examstore::ExamRecord& r = st.ArcExamList[std::size_t(index)];
    const auto add = [&](std::string_view key, std::uint32_t colour) {
        lines.push_back({Text(ctx, "RichTextBox", "Text1001") + " " + r.imageNumber + Text(ctx, "RichTextBox", "Text1002") +
                             " " + r.surname + " " + Text(ctx, "RichTextBox", key) + "\r\n",
                         colour});
    };
    const bool taken = r.imageTaken == 1, quiet = s.MessageOnlyCriticalError == 1;
    // An examination without an image normally gets this one line and no further checks. In quiet
    // mode it falls through instead: the file checks are skipped, but the identifier and the codes
    // are still examined.
    if (!taken && !quiet) {
        add("Text1003", kBlack);
        return lines;
    }
    if (r.analysisResult == 0 && !quiet) add("Text1004", kBlack);
    const std::string id = core::TrimAtControl(r.ExamId);
    // Comes before the file checks because their paths are built from the identifier.
    if (!datacard::ExamIdNamesFile(id)) {
        // No file name is made of it: the examination stays in the working data.
        lines.push_back({Text(ctx, "RichTextBox", "Text1001") + " " + r.imageNumber + Text(ctx, "RichTextBox", "Text1002") +
                             " " + r.surname + " " +
                             archivewriter::LangTextSaveArchival(ctx, "RichTextBox", "Text1015",
                                                                 "Bad examination identifier, not archived", "Form_Arh") +
                             "\r\n",
                         kRed});
    } else if (taken) {
        // Either of two state words excuses a missing image file. The preview and the report are
        // still looked for.
        const std::string state = core::TrimAtControl(r.imageState);
        if (Missing(ctx, "IXO", id + ".ixo") && state != "Delt" && state != "Удал") add("Text1006", kRed);
        // Red like its neighbours, yet dropped in quiet mode; a missing image or report is listed
        // in both modes.
        if (Missing(ctx, "BMP", "m" + id + ".bmp") && !quiet) add("Text1007", kRed);
        if (Missing(ctx, "RTF", id + ".rtf")) add("Text1008", kRed);
    }
    // The code checks run whatever the identifier and file checks found, so one examination can
    // give several lines. Both diagnosis codes are looked up in the same list.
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
    // Cleared first so that the flag describes this run and not an earlier one.
    st.ArcWarningFlag = false;
    // The same text goes to the window and, gathered in this string, to the log, so the two hold
    // the same lines in the same order.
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
    // The old log goes first: if the write below fails, no list from an earlier run is left to be
    // taken for this one. Permissions are narrowed after a successful write.
    core::DeleteFileForce(log);
    if (platform::WriteFileAtomic(log, platform::ToAnsi(text, ctx.codePage)))
        ::chmod(platform::ResolvePath(log).c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace selection
