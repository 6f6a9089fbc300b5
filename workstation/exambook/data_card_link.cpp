/*
 * Carries the results of the data card and of a report template into the book. The card works on
 * CurrentExam, a copy of the selected record; on OK the copy goes back into the table, its row is
 * rebuilt, and in some modes the matching waiting-list row is refreshed. The list is then saved if
 * it has unsaved changes, and the current row is clicked again so that the display follows. A
 * template result changes only the current row's texts and colour here.
 */
#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_messages.h"

namespace exambook {

using core::TrimAtControl;

namespace {

std::string CardText(const core::AppContext& ctx, int k) {
    return core::LangText(ctx, "Form_DataExam", "Global", "Message200" + std::to_string(k));
}

}  // namespace

void ExamBook::Command_DataExam_Click() {
    if (s_.UserMode == 2) {
        examstore::ЗагрузитьСпискиЗаново(ctx_, store_);
        if (core::IniGetInt(ctx_, "MAIN", "QuickViewData", 0) == 0 && !store_.ExamListFiltered)
            ОбновитьСписок(0);
    }
    ExamListView* list = panel_.ListView_Exam;
    // Checked after the reload above, which may have changed the selection or the number of
    // records.
    if (store_.CurExamIndex == -1 || !list || list->CurrentRow() < 0) return;
    if (store_.CurExamIndex < 0 || store_.CurExamIndex >= store_.ExamCount) return;

    store_.CurrentExam = store_.ExamList[std::size_t(store_.CurExamIndex)];
    // EditRowIndex counts rows from 1, while the list counts from 0.
    store_.EditRowIndex = list->CurrentRow() + 1;

    CardRowTexts texts;
    window->StopMessageTimer();
    bool ok = dataCard->ShowForm_DataExam(texts, ExamLockedElsewhere);
    if (s_.ConsoleNum > 1) window->StartMessageTimer();
    // The card offers no OK for an exam another console holds; an OK from it anyway must not
    // overwrite that console's work.
    // A Cancel leaves the unsaved-changes flag as it was: changes made before the card opened
    // are still to be saved.
    if (ok && !ExamLockedElsewhere) {
        ИзменитьДанныеПослеРедактирования(texts);
        // With UserMode 2 an OK clears the flag, so the save below is skipped.
        store_.ExamListChanged = s_.UserMode != 2;
    }

    window->SetWaitCursor(true);
    // This also runs after a Cancel, so changes still pending from before the card are written
    // now.
    if (store_.ExamListChanged) examstore::СохранитьФайлСнимковБыстро(ctx_, s_, store_);
    if (s_.ConsoleCur == 1) display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    if (list->CurrentRow() >= 0) ListView_Exam_ItemClick(list->CurrentRow());
    window->SetWaitCursor(false);
}

void ExamBook::ИзменитьДанныеПослеРедактирования(const CardRowTexts& card) {
    // The record and its row are found again by the identifier: a reload while the card was
    // open may have moved them, and the card's copy must land on its own exam only.
    const std::int32_t index = FindExamIndex(store_, store_.CurrentExam.ExamId);
    if (index < 0 || index > store_.ExamCount - 1) return;
    store_.ExamList[std::size_t(index)] = store_.CurrentExam;
    store_.CurExamIndex = index;
    const examstore::ExamRecord& r = store_.ExamList[std::size_t(index)];

    // The row is looked up separately because its position in the list need not equal the record's
    // index in the table. Without a row the record keeps its new values and only the display work
    // is left out.
    const int item = FindRowById(r.ExamId);
    if (item < 0) return;
    ExamRow row = RowOf(item);
    RebuildEditedRow(ctx_, s_, texts, r, card, CardText(ctx_, 1), row);
    ApplyRow(item, row);

    if (core::IniGetIntSave(ctx_, "VIEW", "XRayOrName", 0) == 1 && panel_.Label_InfoFrame)
        panel_.Label_InfoFrame->setText(
            QString::fromStdString(row.text[2] + "  " + row.text[3] + "\r\n" + row.text[12]));
    if (panel_.ListView_Exam) panel_.ListView_Exam->viewport()->update();

    // Goes on only for UserMode 1 or 3 with column 1 empty up to its first control character. Such
    // an exam is expected in the waiting list too, matched by the text of column 11, and a missing
    // partner is reported as an error.
    if (!TrimAtControl(row.text[1]).empty() || (s_.UserMode != 1 && s_.UserMode != 3)) return;
    const int waiting = panel_.ListView_Add ? panel_.ListView_Add->FindRow(11, row.text[11]) : -1;
    if (waiting < 0) {
        examstore::ShowBox(ctx_, "Critical error: (Code 1061). Reboot computer",
                           platform::ui::MsgIcon::Critical);
        return;
    }
    CopyToWaiting(item, waiting);
    panel_.ListView_Add->viewport()->update();
    ShowWaitingListPicture("list_ok");
}

void ExamBook::ИзменитьДанныеПослеРедактированияПоШаблону(const TemplateResult& t) {
    if (!t.TemplateResultApplied) return;
    links->ОтправитьРегистраторуРезультатыАнализа(store_.CurExamIndex, t);
    ExamListView* list = panel_.ListView_Exam;
    const int item = list ? list->CurrentRow() : -1;
    if (item < 0) return;
    ExamRow row = RowOf(item);
    // The message number is the type plus one: type 0 takes Message2001 and turns red, type 3
    // takes Message2004 and is green with a "Full" mark, otherwise in the default colour. A type
    // outside 0 to 5 gets the unknown-entry text in red.
    if (t.conclusionType >= 0 && t.conclusionType <= 5) {
        row.text[10] = CardText(ctx_, t.conclusionType + 1);
        row.colour = t.conclusionType == 0  ? RowColour::Red
                     : t.fullMark == "Full" ? RowColour::Green
                                            : RowColour::Default;
    } else {
        row.text[10] = texts.UnknownEntryText;
        row.colour = RowColour::Red;
    }
    if (s_.AddAssOrPhys == 1) row.text[9].clear();
    ApplyRow(item, row);
    list->viewport()->update();
}

}  // namespace exambook
