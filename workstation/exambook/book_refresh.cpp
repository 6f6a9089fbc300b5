/*
 * Keeps the list on screen in step with the exam list file, switches between book view and image
 * view, and ties thumbnails to rows. ОбновитьСписок compares file times, merges waiting results,
 * reloads and then selects a row by identifier. Which view is shown is recorded only in the
 * tooltip of the book button, while the filter flag lives in the store. Column 11 holds the
 * identifier that links rows, store records and thumbnails.
 */
#include <QApplication>

#include "workstation/examstore/examlist_reread.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/housekeeping.h"
#include "platform/sys/files.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/physdat_merge.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/exambook/book_colours.h"

namespace exambook {

void SetListBack(QWidget* list, std::uint32_t bgr) {
    if (!list) return;
    QPalette p = list->palette();
    p.setColor(QPalette::Base, ColourFromBgr(bgr));
    list->setPalette(p);
}

// Lets the background serve as a state that other commands can ask for; without a list the answer
// is false.
bool ListBackIs(const QWidget* list, std::uint32_t bgr) {
    return list && list->palette().color(QPalette::Base) == ColourFromBgr(bgr);
}

namespace {

constexpr int kBookViewHeight = 1137;
constexpr int kImageViewHeight = 73;

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetBack(QWidget* list, std::uint32_t bgr) { SetListBack(list, bgr); }

void SetHeight(QWidget* w, int height) {
    if (w) w->resize(w->width(), height);
}

}  // namespace

void ExamBook::ОбновитьСписок(std::int16_t force) {
    const bool working = !store_.ArchiveMode && !store_.TempArchiveMode;
    // A time that cannot be read counts as 0, so a file that vanishes or returns also shows up as
    // a change.
    std::uint64_t t = platform::LastWriteFileTime(examstore::ExamListPath(ctx_)).value_or(0);
    // Tests for difference, not for newer, so a list replaced by an older copy is reloaded too.
    if (t != ListFileTime) {
        ListFileTime = t;
    } else {
        // With the file unchanged, result files in Physdat still call for a refresh, but only on
        // console 1 and outside the archive modes.
        bool results =
            working && s_.ConsoleCur == 1 && platform::FindFirst(ctx_.WorkPath + "\\Physdat\\*.psd");
        if (!results && force != 1) return;
    }

    // Taken before ClearLists, which removes the rows. The identifier is kept because the same
    // exam may stand in another row after the reload.
    std::string remembered;
    if (panel_.ListView_Exam && panel_.ListView_Exam->CurrentRow() >= 0)
        remembered = ItemText(panel_.ListView_Exam, panel_.ListView_Exam->CurrentRow(), 11);

    window->SetWaitCursor(true);
    ClearLists();
    if (s_.ConsoleNum >= 2) core::PurgeConsoleAddFiles(ctx_, s_, Mode());
    if (working && s_.ConsoleCur == 1) {
        // Merged before the reload so that the new rows show the results. The files are purged
        // only after a merge that returned 1; otherwise they stay, and the next refresh finds them
        // again.
        if (examstore::ИзменитьФайлСнимковПоPhysDat(ctx_, s_, store_) == 1)
            core::PurgePhysdatFiles(ctx_, s_, Mode());
        else
            examstore::ShowBox(ctx_, examstore::WarningCodeText(ctx_, "10001271"),
                               platform::ui::MsgIcon::None);
    }
    examstore::ExamListLoadResult res = ЗагрузитьСписокСнимков();
    // The cursor is reset on this path too, and no row is selected from a list that did not load.
    if (res.end != examstore::LoadEnd::GoOn) {
        window->SetWaitCursor(false);
        return;
    }
    ExamListView* list = panel_.ListView_Exam;
    if (list) {
        list->viewport()->update();
        if (int row = remembered.empty() ? -1 : FindRowById(remembered); row >= 0) {
            SelectRow(row);
            // Selecting a row in code sends no clicked signal, so the handler is called directly
            // to bring the rest of the window in line with it.
            ListView_Exam_ItemClick(row);
        } else if (list->RowCount() == 0) {
            examstore::ShowBox(ctx_, examstore::MainWindowMessage(ctx_, "String1027"),
                               platform::ui::MsgIcon::Critical);
            window->SetWaitCursor(false);
            window->EndProgram();
            return;
        } else {
            // An exam that is no longer listed, or no earlier selection, leads to the last row:
            // with 40 rows, row 39.
            const int last = list->RowCount() - 1;
            SelectRow(last);
            ListView_Exam_ItemClick(last);
        }
    }
    window->SetWaitCursor(false);
}

// Rebuilds the rows without looking at the file time. Unlike ОбновитьСписок it merges no results
// and selects no row.
void ExamBook::ОбновитьСписокПО_1() {
    window->SetWaitCursor(true);
    ClearLists();
    if (s_.ConsoleNum >= 2) core::PurgeConsoleAddFiles(ctx_, s_, Mode());
    ЗагрузитьСписокСнимков();
    if (panel_.ListView_Exam) panel_.ListView_Exam->viewport()->update();
    window->SetWaitCursor(false);
}

bool ExamBook::BookViewShown() const {
    return panel_.Command_ShowListExam && panel_.Command_ShowListExam->toolTip() == Q(ShowListExamTip1);
}

void ExamBook::Command_ShowListExam_Click() {
    ExamListView* list = panel_.ListView_Exam;
    // The tooltip names the view to switch to, so it must hold exactly one of the two texts. Any
    // other text, or no button, leads to the image view.
    const bool toBook =
        panel_.Command_ShowListExam && panel_.Command_ShowListExam->toolTip() == Q(ShowListExamTip0);
    const std::string& tip = toBook ? ShowListExamTip1 : ShowListExamTip0;
    if (panel_.Command_ShowListExam) panel_.Command_ShowListExam->setToolTip(Q(tip));
    if (panel_.Menu_ShowHideBook) panel_.Menu_ShowHideBook->setText(Q(tip));
    SetButtonPicture(toBook ? "snimok168.bmp" : "issled168.bmp");
    if (toBook) {
        if (panel_.Picture_Main) panel_.Picture_Main->hide();
        SetHeight(list, kBookViewHeight);
        SetBack(list, kPlainBack);
        // The tabs are enabled just for the switch to page 0 and locked again for as long as the
        // book is shown.
        if (panel_.SSTab1) panel_.SSTab1->setEnabled(true);
        display->SSTab1_Click(0);
        if (panel_.SSTab1) panel_.SSTab1->setEnabled(false);
        if (panel_.Picture_Frame) panel_.Picture_Frame->show();
        if (panel_.Frame_Palette) panel_.Frame_Palette->setEnabled(false);
        if (list && list->CurrentRow() >= 0) ListViewExamItemClick(list->CurrentRow());
        if (list) list->setFocus();
        report->ЗапретитьВставкиИзображенияВПротокол();
        // Set last, after the row has been clicked: the cyan that Menu_Filtr_Click looks for comes
        // back from the store's flag, since the image view had painted over it.
        SetBack(list, store_.ExamListFiltered ? kFilteredBack : kPlainBack);
        return;
    }
    if (panel_.Picture_Main) panel_.Picture_Main->show();
    if (panel_.Frame_Palette) panel_.Frame_Palette->setEnabled(true);
    SetHeight(list, kImageViewHeight);
    SetBack(list, kImageViewBack);
    if (list) {
        list->setFocus();
        // The list shrinks from 1137 to 73 pixels here, which could leave the current row out of
        // sight.
        if (list->currentIndex().isValid()) list->scrollTo(list->currentIndex());
    }
    if (panel_.Command_ShowListExam) panel_.Command_ShowListExam->setFocus();
    // In preview mode the frame stays on screen and the tabs stay locked; otherwise the current
    // row is clicked again so that its image is shown.
    if (!display->PreviewMode()) {
        if (panel_.SSTab1) panel_.SSTab1->setEnabled(true);
        if (panel_.Picture_Frame) panel_.Picture_Frame->hide();
        if (list && list->CurrentRow() >= 0) ListViewExamItemClick(list->CurrentRow());
    } else {
        if (panel_.SSTab1) panel_.SSTab1->setEnabled(false);
        if (panel_.Picture_Frame) panel_.Picture_Frame->show();
    }
    report->РазрешитьВставкиИзображенияВПротокол();
}

std::string ExamBook::ThumbnailKeyOf(std::int16_t n) const {
    return panel_.OvImageList1 ? panel_.OvImageList1->KeyOf(n) : "";
}

// A positive n is a thumbnail to select. Zero or a negative n opens the menu instead, with n
// giving the height: -3 puts it 10 + 240 = 250 pixels below the strip's top. The key is stored in
// both cases.
void ExamBook::OvImageList1_ItemEvent(std::int16_t n) {
    ThumbnailKey = ThumbnailKeyOf(n);
    if (n > 0) {
        ВыбратьИзображениеИзThumhals(ThumbnailKey);
        return;
    }
    if (!panel_.Menu_Thumhals || !panel_.OvImageList1) return;
    QPoint at(panel_.OvImageList1->x() + 14, panel_.OvImageList1->y() + 10 - 80 * n);
    panel_.Menu_Thumhals->popup(panel_.Form_Main ? panel_.Form_Main->mapToGlobal(at) : at);
}

int ExamBook::RowOfThumbnailKey(const std::string& key) const {
    const std::string wanted = core::TrimAtControl(key);
    const ExamListView* list = panel_.ListView_Exam;
    // An empty key is turned away here, or it would match the first row without an identifier.
    if (wanted.empty() || !list) return -1;
    for (int row = 0; row < list->RowCount(); ++row)
        if (core::TrimAtControl(list->Text(row, 11)) == wanted) return row;
    return -1;
}

void ExamBook::ВыбратьИзображениеИзThumhals(const std::string& key) {
    const int row = RowOfThumbnailKey(key);
    // A thumbnail whose exam is not among the rows, for instance while a filter hides it, changes
    // nothing.
    if (row < 0) return;
    SelectRow(row);
    ListView_Exam_ItemClick(row);
    display->RefreshPreview();
}

// Reads the list into the store again without touching the rows. Only a missing list ends the
// program, after a warning; other outcomes return silently.
void ExamBook::ОбновитьСписокСнимковПриСообщении() {
    if (window) window->SetWaitCursor(true);
    const examstore::ListReread read = examstore::ReReadExamList(ctx_, store_);
    // Reset before the message box, so that the user does not have to answer it under an
    // hourglass.
    if (window) window->SetWaitCursor(false);
    if (read != examstore::ListReread::Missing) return;
    if (ctx_.messages)
        ctx_.messages->Show(examstore::MainWindowMessage(ctx_, "String1002"), "", platform::ui::MsgIcon::Warning,
                            platform::ui::MsgButtons::Ok);
    if (window) window->EndProgram();
}

}  // namespace exambook
