/*
 * Deletes the selected examination: the user confirms, the record leaves the shared table, its
 * rows leave the book and waiting lists, the list file is saved, and only after that are the files
 * on disk removed. DeleteExamRecord drives these steps and carries three values through them: the
 * identifier, the index in the table and the row in the list. The order matters, because rows read
 * their text from the records and the files may go only when the saved list no longer needs them.
 * The store is shared with ExamBook, which selects the next row or reloads the list afterwards.
 */
#include "workstation/exambook/exam_delete.h"

#include <algorithm>
#include <exception>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/password_setting.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/match_keys.h"

namespace exambook {

using core::TrimAtControl;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

constexpr std::size_t kIdLength = 19;

// Both ExamFiles and Confirmed depend on this test. As only digits pass, an identifier can bring
// no separator, dot or wildcard into a file path.
bool IsNineteenDigits(const std::string& id) {
    return id.size() == kIdLength && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The role is used only in the log lines of a deletion.
const char* RoleName(std::int32_t userMode) {
    switch (userMode) {
        case 1: return "As_Ph";
        case 2: return "Physician";
        case 3: return "Asistent";
        default: return "unknown";
    }
}

// 7 gives "07" and 12 gives "12"; a negative number gets no leading zero.
std::string TwoDigits(std::int32_t n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Lists where the files would be, without looking whether they exist. An identifier that is not
// nineteen digits gives an empty list, so nothing is deleted for it.
std::vector<std::string> ExamFiles(const core::AppContext& ctx, const core::StationSettings& s,
                                   const std::string& examId) {
    if (!IsNineteenDigits(examId)) return {};
    // Six characters from the fourth on name the subfolder: 0012024051234567890 gives 202405. The
    // length check above keeps this within the string.
    const std::string month = examId.substr(3, 6);
    auto eight = [&](const std::string& work, const std::string& big) {
        return std::vector<std::string>{
            work + "\\RTF\\" + examId + ".rtf",
            big + "\\TXT\\" + month + "\\" + examId + ".txt",
            work + "\\Physdat\\" + examId + ".psd",
            work + "\\IXO\\" + examId + ".ixo",
            work + "\\BMP\\m" + examId + ".bmp",
            big + "\\BMPS\\" + month + "\\s" + examId + ".bmp",
            big + "\\BMPS\\" + month + "\\s" + examId + ".gif",
            work + "\\WAV\\" + examId + ".wav",
        };
    };
    std::vector<std::string> files = eight(ctx.WorkPath, ctx.BigExamsPath);
    if (s.UseBackup == 1) {
        // The backup keeps both groups of folders under one root, so the same path is passed twice
        // and the list grows from eight to sixteen entries.
        std::vector<std::string> backup = eight(s.BackupPath, s.BackupPath);
        files.insert(files.end(), backup.begin(), backup.end());
    }
    return files;
}

ExamDeletion::ExamDeletion(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                           ExamBook& book, platform::ui::InputBoxes& inputs)
    : ctx_(ctx), s_(settings), store_(store), book_(book), inputs_(inputs) {}

MsgResult ExamDeletion::Show(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    return ctx_.messages ? ctx_.messages->Show(text, "Lumbra", icon, buttons) : MsgResult::Cancel;
}

// Reports the code and ends the program; DeleteExamRecord does nothing more after calling it.
void ExamDeletion::Fatal(const char* code) {
    Show(ctx_.ErrorText + code + ctx_.RebootText, MsgIcon::Critical);
    book_.window->EndProgram();
}

// True means the deletion goes on. An examination with an image must pass the setting, the
// password, the undo question and the analysis check before the final question; one without an
// image gets only the final question. An identifier that is not nineteen digits is passed without
// questions, as ExamFiles has no files for it.
bool ExamDeletion::Confirmed(const std::string& examId, int row, std::int32_t index) {
    if (!IsNineteenDigits(TrimAtControl(examId))) return true;
    const std::string undo = core::LangTextSave(ctx_, "Form_Main", "Messages", "String1067", "Undo delete?");
    const std::string forbidden =
        core::LangTextSave(ctx_, "Form_Main", "Messages", "String1068", "This string is forbidden for deleting!");
    const std::string prompt =
        core::LangTextSave(ctx_, "Form_Main", "Messages", "String1069", "Enter password and try once again");
    const bool hasImage = !TrimAtControl(ItemText(book_.Panel().ListView_Exam, row, 1)).empty();
    if (hasImage) {
        if (core::IniGetInt(ctx_, "Security", "DelEnabled", 1) != 1) {
            Show(core::LangText(ctx_, "Form_Main", "Messages", "String1036"), MsgIcon::Critical);
            return false;
        }
        // Asked at every such deletion; the typed text lives only for this comparison.
        std::optional<std::string> typed = inputs_.Ask(prompt, "Password", platform::ui::InputEcho::Masked);
        // The optional is tested first, so an absent answer is never dereferenced. It counts like
        // a wrong password: the deletion stops without a message.
        const bool right = typed && core::CheckPassword(ctx_, core::kDeletionPassword, *typed);
        if (typed) std::fill(typed->begin(), typed->end(), '\0');
        if (!right) return false;
        // The question is turned round: it offers to undo, so No continues and every other answer
        // stops the deletion.
        if (Show(undo, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::No) return false;
        if (store_.ExamList[std::size_t(index)].analysisResult != 0) {
            Show(forbidden, MsgIcon::Critical);
            return false;
        }
    }
    const std::string last = core::LangText(ctx_, "Form_Main", "Messages", "String1037");
    return Show(last, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::No;
}

// Needs 0 <= index < ExamCount. Only the used part of the table is rotated and the vector keeps
// its size: with four records A B C D and index 1 it becomes A C D B, then the last slot is
// blanked and the count drops to 3. Every record behind the removed one now has an index lower by
// one.
void ExamDeletion::RemoveRecord(std::int32_t index) {
    auto first = store_.ExamList.begin() + index;
    std::rotate(first, first + 1, store_.ExamList.begin() + store_.ExamCount);
    store_.ExamList[std::size_t(store_.ExamCount - 1)] = examstore::ExamRecord{};
    --store_.ExamCount;
    store_.ExamFileHeader.recordCount = store_.ExamCount;
}

// A missing list or row is reported, but the caller still carries on with the deletion.
void ExamDeletion::RemoveWaitingRow(int row) {
    ExamListView* waiting = book_.Panel().ListView_Add;
    if (!waiting || row < 0) {
        Show("Critical error: (Code 1062)", MsgIcon::Critical);
        return;
    }
    waiting->RemoveRow(row);
    if (waiting->RowCount() == 0) book_.ShowWaitingListPicture("list_none");
}

// The files go only once the list file no longer names the exam: a save that failed (the
// table still brings the deletion in at the next save) or that kept another station's
// newer record leaves them, so no row of the list ever points at deleted files.
void ExamDeletion::DeleteFilesOnceSaved(const std::string& examIdField) {
    // The trimmed form serves comparison, file names and log; the untrimmed field is kept for the
    // row search below.
    const std::string examId = TrimAtControl(examIdField);
    const std::string who = "ExamId " + examId + ", station " + TwoDigits(s_.ConsoleCur) + ", role " +
                            RoleName(s_.UserMode);
    if (examstore::СохранитьФайлСнимковБыстро(ctx_, s_, store_) != 0) {
        core::LogError(ctx_, "Exam deleted from the table, list not saved, files kept", who);
        return;
    }
    const auto& kept = store_.KeptChangedElsewhere;
    if (std::any_of(kept.begin(), kept.end(), [&](const std::string& id) { return TrimAtControl(id) == examId; })) {
        core::LogError(ctx_, "Exam changed by another station, not deleted", who);
        Show(core::LangTextSave(ctx_, "Form_Main", "Messages", "ExamChangedElsewhere",
                                "The examination was changed at another station meanwhile and is not deleted."),
             MsgIcon::Warning);
        // The book shows the examination again, as the list file has it.
        if (store_.ExamCount != 0) {
            // The row was taken out before the save, so the list is refreshed first and only then
            // searched. An empty table is skipped here because DeleteExamRecord reloads the whole
            // list itself in that case.
            book_.ОбновитьСписокПО_1();
            if (int row = book_.FindRowById(examIdField); row >= 0) {
                book_.SelectRow(row);
                book_.ListView_Exam_ItemClick(row);
            }
        }
        return;
    }
    for (const std::string& file : ExamFiles(ctx_, s_, examId)) core::DeleteFileForce(file);
    core::LogError(ctx_, "Exam deleted", who);
}

// EditRowIndex must already hold the deleted row, and the row must be gone. Of five rows, deleting
// row 4 leaves four and selects row 3; deleting row 2 selects row 2 again.
void ExamDeletion::SelectNext() {
    ExamListView* list = book_.Panel().ListView_Exam;
    const int rows = list->RowCount();
    if (store_.ExamCount == 0 || rows == 0) return;
    // The row that took the deleted one's place, or the new last row.
    const int row = rows <= store_.EditRowIndex ? rows - 1 : store_.EditRowIndex;
    book_.SelectRow(row);
    book_.ListView_Exam_ItemClick(row);
}

void ExamDeletion::DeleteExamRecord() {
    if (store_.ArchiveMode || store_.TempArchiveMode) {
        if (platform::UpperText(ctx_.LangCode) == "RUS")
            Show("Функция при данных настройках отключена!", MsgIcon::Warning);
        return;
    }
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list || list->RowCount() == 0) return;
    const int row = list->CurrentRow();
    // The list may have a current row that is not selected; only a selected one is deleted.
    if (row < 0 || !list->RowSelected(row)) return;
    try {
        const std::string examId = examstore::FixedWidth(list->Text(row, 11), kIdLength);
        const std::int32_t index = FindExamIndex(store_, examId);
        if (index < 0) return Fatal("1023");
        if (!Confirmed(examId, row, index)) return;
        const bool hasImage = !TrimAtControl(list->Text(row, 1)).empty();
        // The waiting row is removed only for an examination without an image, and only in modes 1
        // and 3.
        const bool keepsWaitingList = !hasImage && (s_.UserMode == 1 || s_.UserMode == 3);
        // Rows read their records: the waiting row is found while the record still stands.
        ExamListView* waiting = book_.Panel().ListView_Add;
        const int waitingRow = keepsWaitingList && waiting ? waiting->FindRow(11, examId) : -1;
        RemoveRecord(index);
        // Both lists are attached to the same table, so both models must learn that the records
        // behind this index have moved before their rows are used again.
        list->Model().RecordRemoved(index);
        if (waiting) waiting->Model().RecordRemoved(index);
        store_.EditRowIndex = row;
        if (keepsWaitingList) RemoveWaitingRow(waitingRow);
        list->RemoveRow(row);
        store_.SkipPreviousExamSave = true;
        if (store_.ExamCount == 0) {
            // An empty book is saved like any other (a 284-byte list) and read back, so no
            // station ever finds the list file missing.
            Show(core::LangText(ctx_, "Form_Main", "Messages", "String1038"), MsgIcon::Information);
            DeleteFilesOnceSaved(examId);
            // Reloading must follow the save: read earlier, the list file would still name the
            // deleted examination.
            book_.ЗагрузитьСписокСнимков();
        } else {
            // Selection comes before the save, so if the examination turns out to be changed
            // elsewhere, DeleteFilesOnceSaved selects its returned row last and that choice
            // stands.
            SelectNext();
            DeleteFilesOnceSaved(examId);
        }
        if (s_.ConsoleCur == 1) book_.display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    } catch (const std::exception&) {
        // Code 1023 above means the row's identifier is not in the table; 1024 covers any standard
        // exception thrown during the deletion, when table and lists may be only partly updated.
        Fatal("1024");
    }
}

}  // namespace exambook
