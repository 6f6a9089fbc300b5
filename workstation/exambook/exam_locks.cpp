/*
 * Tells the consoles that share a work folder which of them may edit an exam, by creating, looking
 * for and deleting small lock files. Taking a lock means looking for other holders, creating the
 * own file and looking again; the result goes to the caller's flag. With one console or archive
 * data nothing is touched.
 */
#include "workstation/exambook/exam_locks.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/examstore/store_messages.h"

namespace exambook {

namespace {

std::string Digits(std::int32_t console) { return core::ZeroPad(static_cast<std::int16_t>(console), 2); }

// Only a well-formed identifier becomes part of a file name.
bool UsableId(std::string_view examId) { return examstore::CheckExamId(examId); }

// The lowest-numbered other console whose lock of the exam exists, 0 for none.
std::int32_t OtherHolder(const core::AppContext& ctx, const core::StationSettings& s,
                         std::string_view examId) {
    // With three consoles and this one being 2, the locks of 1 and 3 are looked for, in that
    // order.
    for (std::int32_t j = 1; j <= s.ConsoleNum; ++j) {
        if (j == s.ConsoleCur) continue;
        if (core::FileExists(ExamLockPath(ctx, examId, j)) == 1) return j;
    }
    return 0;
}

void ShowHeldBy(const core::AppContext& ctx, std::string_view examId, std::int32_t holder) {
    std::string nn = Digits(holder);
    // The two-digit number stands in when the settings name no user for that console.
    std::string user = core::IniGetStrSave(ctx, "UserName", "Console" + nn, nn);
    std::string text = std::string(examId) + " " +
                       core::LangText(ctx, "Form_Main", "Messages", "String1061") + " #" + nn + ": " + user +
                       core::LangText(ctx, "Form_Main", "Messages", "String1062");
    if (ctx.messages) ctx.messages->Show(text, "", platform::ui::MsgIcon::Warning);
}

}  // namespace

std::string ExamLockPath(const core::AppContext& ctx, std::string_view examId, std::int32_t console) {
    return examstore::ExamFilePath(ctx.WorkPath, examId, "", ".t" + Digits(console));
}

void ПроверитьЗафиксироватьИсследование(const core::AppContext& ctx, const core::StationSettings& s,
                                        core::DataMode mode, std::string_view examId,
                                        bool& ExamLockedElsewhere) {
    if (s.ConsoleNum == 1 || mode.ArchiveMode || s.ReadOnlyMode == 1 || s.UserMode == 3) return;
    // An identifier that is not well formed never reaches a path; the exam becomes read-only
    // without a message.
    if (!UsableId(examId)) {
        ExamLockedElsewhere = true;
        return;
    }
    if (std::int32_t holder = OtherHolder(ctx, s, examId)) {
        ExamLockedElsewhere = true;
        ShowHeldBy(ctx, examId, holder);
        return;
    }
    const std::string own = ExamLockPath(ctx, examId, s.ConsoleCur);
    // The creation below is exclusive, so this console's own leftover file would make it fail.
    core::DeleteFileForce(own);
    int h = core::CreateFileWrite(own);
    if (h < 1) {
        // Without our lock another console may take the exam at any moment: show it read-only.
        ExamLockedElsewhere = true;
        examstore::ShowBox(ctx, "Network error!", platform::ui::MsgIcon::Critical);
        return;
    }
    platform::FfClose(h);
    // Another console may have tested between our test and our creation.
    if (std::int32_t holder = OtherHolder(ctx, s, examId)) {
        // If two consoles see each other's file here, both withdraw and the exam is read-only on
        // both, which is preferred to both editing.
        core::DeleteFileForce(own);
        ExamLockedElsewhere = true;
        ShowHeldBy(ctx, examId, holder);
        return;
    }
    ExamLockedElsewhere = false;
}

void УдалитьФиксациюИсследования(const core::AppContext& ctx, const core::StationSettings& s,
                                 core::DataMode mode, std::string_view examId) {
    // Unlike taking a lock, this does not look at the read-only setting or the user's role; with
    // no lock there, the deletion simply finds nothing.
    if (s.ConsoleNum == 1 || mode.ArchiveMode || !UsableId(examId)) return;
    core::DeleteFileForce(ExamLockPath(ctx, examId, s.ConsoleCur));
}

std::int32_t RemoveOwnStaleLocks(const core::AppContext& ctx, const core::StationSettings& s,
                                 core::DataMode mode) {
    if (s.ConsoleNum == 1 || mode.ArchiveMode) return 0;
    const std::string suffix = ".t" + Digits(s.ConsoleCur);
    std::int32_t removed = 0;
    for (const platform::FindEntry& e : platform::FindFiles(ctx.WorkPath + "\\*" + suffix)) {
        if (e.attributes & platform::kAttrDirectory) continue;
        // The pattern also matches longer and shorter names. For console 2 the suffix is ".t02",
        // so only names of 19 + 4 = 23 characters go on to the exact suffix and identifier checks.
        if (e.name.size() != examstore::kExamIdLength + suffix.size()) continue;
        if (e.name.compare(examstore::kExamIdLength, suffix.size(), suffix) != 0) continue;
        if (!UsableId(std::string_view(e.name).substr(0, examstore::kExamIdLength))) continue;
        // Only files really deleted are counted; a failed one stays and does not stop the loop.
        if (core::DeleteFileForce(ctx.WorkPath + "\\" + e.name) == 1) ++removed;
    }
    return removed;
}

}  // namespace exambook
