/*
 * Wires the Qt signals of the panel's controls to the handlers of ExamBook, translating rows,
 * columns, keys and positions into the arguments those expect. Controls missing from the panel are
 * skipped, so it has to be filled beforehand. The handlers keep a plain pointer to the book, which
 * must outlive the controls' signals.
 */
#include "workstation/exambook/book_events.h"

#include <QHeaderView>
#include <QShortcut>

namespace exambook {

// A second call would double the connections: one click on the book button would then switch the
// view and straight back.
void ConnectBookEvents(ExamBook& book) {
    const ExamBookPanel& p = book.Panel();
    ExamBook* b = &book;
    if (ExamListView* list = p.ListView_Exam) {
        QObject::connect(list, &QAbstractItemView::clicked, list,
                         [b](const QModelIndex& i) { b->ListView_Exam_ItemClick(i.row()); });
        QObject::connect(list, &QAbstractItemView::doubleClicked, list,
                         [b](const QModelIndex&) { b->ListView_Exam_DblClick(); });
        list->header()->setSectionsClickable(true);
        // Qt counts columns from 0, the handler from 1.
        QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                         [b](int column) { b->ListView_Exam_ColumnClick(column + 1); });
        auto* ctrlQ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), list);
        // Ctrl+Q acts only while the list itself has the focus.
        ctrlQ->setContext(Qt::WidgetShortcut);
        // 17 is the control code that Ctrl+Q stands for.
        QObject::connect(ctrlQ, &QShortcut::activated, list, [b] { b->ListView_Exam_KeyPress(17); });
        // The menu's position is given in twips of the main window, 15 to a pixel.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(list, &QWidget::customContextMenuRequested, list, [b, list](const QPoint& at) {
            QPoint inWindow = b->Panel().Form_Main ? list->mapTo(b->Panel().Form_Main, at) : at;
            // A point 100 pixels from the left edge is passed as 1500.
            b->ListView_Exam_MouseUp(2, 0, inWindow.x() * 15, inWindow.y() * 15);
        });
    }
    if (platform::ui::ThumbnailStrip* strip = p.OvImageList1)
        strip->itemEvent = [b](std::int16_t n) { b->OvImageList1_ItemEvent(n); };
    if (QPushButton* button = p.Command_ShowListExam)
        QObject::connect(button, &QPushButton::clicked, button, [b] { b->Command_ShowListExam_Click(); });
    if (QAction* item = p.Menu_ShowHideBook)
        QObject::connect(item, &QAction::triggered, item, [b] { b->Command_ShowListExam_Click(); });
}

}  // namespace exambook
