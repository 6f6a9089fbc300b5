/*
 * Carries out the commands of the book menu on the shared exam store and the rows of the list.
 * Commands that change the store save it first and then have ExamBook rebuild the rows. A filter
 * is marked twice, by the flag in the store and by the list's background, and EndFilter resets
 * both together. The station's message timer is stopped while the filter or find window is being
 * opened. Where a window or the lists fail to load, the command asks the main window to end the
 * program and returns.
 */
#include "workstation/exambook/book_commands.h"

#include <exception>

#include "core/control_text.h"
#include "core/language.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"
#include "workstation/exambook/book_colours.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/exam_renumber.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/match_keys.h"

namespace exambook {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

BookCommands::BookCommands(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                           ExamBook& book, platform::ui::InputBoxes& inputs, BookCommandLinks links)
    : ctx_(ctx), s_(settings), store_(store), book_(book), inputs_(inputs), links_(std::move(links)) {}

BookCommands::~BookCommands() {
    // The window deletes itself on closing, which sets the QPointer to null; only one that is
    // still open is left to delete here.
    if (find_) delete find_.data();
}

void BookCommands::ShowMessage(const std::string& text, MsgIcon icon) {
    if (ctx_.messages) ctx_.messages->Show(text, "Lumbra", icon, MsgButtons::Ok);
}

// Brings back no rows itself. Callers reload the list first, since the count panel's text is taken
// from the list as it stands.
void BookCommands::EndFilter() {
    ExamListView* list = book_.Panel().ListView_Exam;
    store_.ExamListFiltered = false;
    SetListBack(list, kPlainBack);
    if (links_.filter.setBlinkTimer) links_.filter.setBlinkTimer(false);
    if (links_.hideFilteredLabel) links_.hideFilteredLabel();
    if (links_.filter.setCountPanel) links_.filter.setCountPanel(CountPanelText(list));
}

void BookCommands::Menu_EditNumber_Click() {
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list || list->RowCount() == 0) return;
    const int row = list->CurrentRow();
    if (row < 0) return;
    // Blue is the colour BookRestore::MarkTaken gives a row; rows of another colour keep their
    // number.
    if (list->Model().Colour(row) != RowColour::Blue) {
        ShowMessage(core::LangTextSave(ctx_, "Form_Main", "Messages", "String1095",
                                       "Action is forbidden for this string!"),
                    MsgIcon::None);
        return;
    }
    std::optional<std::string> typed = inputs_.Ask("Enter new number", "Edit number", platform::ui::InputEcho::Plain);
    if (!typed) return;
    const std::string answer = core::TrimAtControl(*typed);
    if (answer.empty()) return;
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(answer);
    std::string number;
    // Counts characters, not bytes, so a multi-byte character is not cut in half. "12345" is
    // entered as "1234".
    for (std::size_t i = 0; i < chars.size() && i < 4; ++i) number += chars[i];
    const std::string examId = list->Text(row, 11);
    list->SetText(row, 0, number);
    // The store is searched by identifier, not by row number, because the rows can be sorted or
    // filtered apart from the store's order.
    const std::int32_t index = FindExamIndex(store_, examId);
    if (index >= 0) store_.ExamList[std::size_t(index)].imageNumber = examstore::FixedWidth(number, 4);
    // Saved before the refresh: a refresh that reads another station's newer list must
    // find the new number in it.
    examstore::СохранитьФайлСнимковБыстро(ctx_, s_, store_);
    book_.ОбновитьСписок(0);
}

void BookCommands::Menu_NewNumString_Click() {
    if (book_.window) book_.window->SetWaitCursor(true);
    try {
        if (store_.ExamCount > 0) {
            examstore::RenumberExamList(store_, s_.ExamNumberSize);
            examstore::СохранитьФайлСнимковБыстро(ctx_, s_, store_);
            if (book_.Panel().ListView_Exam) book_.Panel().ListView_Exam->Clear();
            if (book_.Panel().ListView_Add) book_.Panel().ListView_Add->Clear();
            book_.ShowWaitingListPicture("list_none");
            // Read before the reload, so that the choice below rests on the state the user saw
            // when giving the command.
            const bool wasFiltered = store_.ExamListFiltered;
            book_.ЗагрузитьСписокСнимков();
            if (wasFiltered) EndFilter();
        }
    } catch (const std::exception&) {
        // Execution goes on after the message, so the wait cursor is taken back and the menu item
        // disabled after a failure too.
        ShowMessage(ctx_.ErrorText + "1040" + ctx_.RebootText, MsgIcon::Critical);
    }
    if (book_.window) book_.window->SetWaitCursor(false);
    if (links_.enableRenumberItem) links_.enableRenumberItem(false);
}

void BookCommands::Menu_Filtr_Click() {
    ExamListView* list = book_.Panel().ListView_Exam;
    // Tests the colour, not the flag: a search that filtered nothing leaves another background and
    // may be repeated.
    if (ListBackIs(list, kFilteredBack)) {
        ShowMessage(platform::UpperText(ctx_.LangCode) == "RUS" ? "Данные уже отфильтрованы!"
                                                                : "Data are already filtered!",
                    MsgIcon::Warning);
        return;
    }
    if (book_.window) book_.window->StopMessageTimer();
    {
        // The inner block destroys the window before the list is shown and the timer restarted.
        // exec() does not return until the window is closed.
        Form_Filtr window(ctx_, s_, store_, book_, links_.filter, book_.Panel().Form_Main);
        if (!window.Form_Load()) {
            if (book_.window) book_.window->EndProgram();
            return;
        }
        window.exec();
    }
    if (list) list->show();
    if (s_.ConsoleNum > 1 && book_.window) book_.window->StartMessageTimer();
}

void BookCommands::Menu_Restore_Click() {
    // Force 1 rebuilds the rows even though the list file is unchanged, which is the usual case
    // after filtering.
    book_.ОбновитьСписок(1);
    EndFilter();
}

void BookCommands::Menu_RefreshList_Click() {
    if (examstore::ЗагрузитьСпискиЗаново(ctx_, store_) == examstore::ListLoadEnd::EndProgram) {
        if (book_.window) book_.window->EndProgram();
        return;
    }
    if (store_.ExamListFiltered) {
        book_.ОбновитьСписок(1);
        EndFilter();
        return;
    }
    // With 0 the rows stay as they are if the file time is the one last seen and no results wait
    // to be merged; user mode 3 rebuilds them regardless.
    book_.ОбновитьСписок(s_.UserMode == 3 ? 1 : 0);
}

void BookCommands::Menu_Find_Click() {
    if (book_.window) book_.window->StopMessageTimer();
    // A window still open is brought to the front again with its contents; a new one is made only
    // after the last has closed.
    if (!find_) {
        find_ = new Form_Find(ctx_, s_, store_, book_, book_.Panel().Form_Main);
        find_->setAttribute(Qt::WA_DeleteOnClose);
        if (!find_->Form_Load()) {
            delete find_.data();
            if (book_.window) book_.window->EndProgram();
            return;
        }
    }
    find_->show();
    find_->raise();
    // show() returns at once, so unlike with the filter the timer runs again while the find window
    // is open.
    if (s_.ConsoleNum > 1 && book_.window) book_.window->StartMessageTimer();
}

}  // namespace exambook
