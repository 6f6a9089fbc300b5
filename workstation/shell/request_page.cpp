// The request page of the main window: ListView_Req with its selection, sort and lamps,
// Toolbar3's buttons and the page's own click.
#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include "core/catalogue_lookup.h"
#include "core/control_text.h"
#include "platform/sys/paths.h"
#include "workstation/exposure/exposure_combos.h"
#include "workstation/shell/exposure_services_impl.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/request_links_adapter.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// ShowRows stores the row's key under this role on column 0 and ListView_Req_ItemClick reads it
// back. The key moves with its item when the list is sorted, so a row's position is never used to
// find its request.
constexpr int kKeyRole = Qt::UserRole + 1;

}  // namespace

// Must run before the other handlers can act, since they do nothing while w_ is null. Call it once
// per window: the connections are not unique, and a second call would make every click run its
// handler twice.
void RequestLinksAdapter::AttachWindow(Form_Main& w) {
    w_ = &w;
    QTreeWidget* list = w.ListView_Req;
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionsClickable(true);
    // The order matters little for the selection, but both handlers are needed: the first
    // remembers the row's text and puts the lamp out, the second shows the request and works out
    // its slot.
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ListView_Req_Click();
        ListView_Req_ItemClick(item);
    });
    connect(list->header(), &QHeaderView::sectionClicked, this, [this](int column) { ListView_Req_ColumnClick(column); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { Command_LoadRequest_Click(); });
    connect(w.Toolbar3, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar3_ButtonClick(S(a->data().toString())); });
    connect(w.Command_LoadRequest, &QPushButton::clicked, this, [this] { Command_LoadRequest_Click(); });
    connect(w.Command_DeleteRequest, &QPushButton::clicked, this, [this] { Command_DeleteRequest_Click(); });
    // The panel's default button: Enter on the request list loads the request. The report
    // editor and the text boxes keep their own Enter.
    w.Command_LoadRequest->setDefault(true);
    list->installEventFilter(this);
    for (QAction* a : w.Toolbar3->actions()) {
        const QString key = a->data().toString();
        // An action without data has no key, so it can have neither a picture nor a button action
        // in Toolbar3_ButtonClick.
        if (key.isEmpty()) continue;
        const QPixmap picture(Q(platform::ResolvePath(ws_.ctx.AppPath + "\\ICO\\" + S(key) + ".bmp").string()));
        // A bitmap that is missing or unreadable gives a null pixmap; the action then keeps the
        // icon it had.
        if (!picture.isNull()) a->setIcon(QIcon(picture));
    }
    w.Picture_Request->installEventFilter(this);
}

// Returning true for Return and Enter keeps the key from the list's own handling. The mouse press
// on the page is passed on after the refresh, so normal processing still follows.
bool RequestLinksAdapter::eventFilter(QObject* watched, QEvent* event) {
    // A click on the page itself, not on one of its controls, refreshes at once.
    if (w_ && watched == w_->Picture_Request && event->type() == QEvent::MouseButtonPress) ОбновитьЗапросы();
    if (w_ && watched == w_->ListView_Req && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command_LoadRequest_Click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RequestLinksAdapter::Toolbar3_ButtonClick(const std::string& key) {
    if (key == "task_load") Command_LoadRequest_Click();
    if (key == "task_del") Command_DeleteRequest_Click();
}

void RequestLinksAdapter::Lamp(const char* picture) {
    if (w_) w_->ShowPicture(w_->Picture_NewRequest, picture);
}

void RequestLinksAdapter::ListView_Req_Click() {
    if (!w_ || w_->ListView_Req->topLevelItemCount() == 0) return;
    if (QTreeWidgetItem* item = w_->ListView_Req->currentItem()) table_.SelectedRequestText = S(item->text(0));
    Lamp("lamp_off");
}

void RequestLinksAdapter::ListView_Req_ColumnClick(int column) {
    if (!w_) return;
    // One direction is shared by all columns and flips on each header click, whichever column is
    // hit. It starts as descending, so the first click sorts ascending.
    order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    w_->ListView_Req->header()->setSortIndicatorShown(true);
    w_->ListView_Req->sortItems(column, order_);
    Lamp("lamp_off");
}

// Reached by a click and by SelectAfterRebuild, so a list refresh also resets the Option__Tonik
// choice and repeats the recognition. It does not touch the lamp, which only the click handlers
// switch off here.
void RequestLinksAdapter::ListView_Req_ItemClick(QTreeWidgetItem* item) {
    if (!w_ || !item) return;
    table_.SelectedRequestText = S(item->text(0));
    // The row's key names its slot, whatever the order of the rows or their times. Every
    // listed row's slot was filled with it, also after a load lowered the count.
    const std::int32_t slot = links::SlotOfRowKey(S(item->data(0, kKeyRole).toString()));
    // A key that names no slot clears the text and sets the index to -1, so that the previous
    // request does not stay current. The recognition below then runs on an empty text.
    if (slot < 0 || slot >= links::kRequestSlots) {
        w_->Text_Request->clear();
        table_.CurrentRequestIndex = -1;
    } else {
        w_->Text_Request->setPlainText(Q(core::TrimAtControl(table_.RequestList[std::size_t(slot)].RequestText)));
        table_.CurrentRequestIndex = slot;
    }
    w_->Option__Tonik[0]->setChecked(true);
    auto* exposure = dynamic_cast<ExposureServicesImpl*>(ws_.exposure.get());
    // The search reads the text back from the box, so it works on exactly what is displayed.
    // Without an ExposureServicesImpl the expression stops early, the search is not called and the
    // request counts as not recognized.
    table_.RequestRecognized =
        exposure && exposure::НайтиЗонуПроекциюВСписках(ws_.ctx, ws_.settings, ws_.catalogue, exposure->Panel(),
                                                         S(w_->Text_Request->toPlainText()));
}

// Appends to the list without clearing it and uses w_ unchecked, so the caller must have a window
// and must have emptied the list if it wants a rebuild. The items are made without a parent and
// handed over together at the end, when the list takes ownership.
void RequestLinksAdapter::ShowRows(const std::vector<links::RequestRow>& rows) {
    QTreeWidget* list = w_->ListView_Req;
    const core::CaptionCatalogue captions = exposure::CaptionView(ws_.catalogue.catalogue);
    const auto& icons = ws_.catalogue.catalogue.ExamIconTable;
    std::vector<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const links::RequestRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < int(row.texts.size()) && c < list->columnCount(); ++c)
            item->setText(c, Q(row.texts[std::size_t(c)]));
        item->setData(0, kKeyRole, Q(row.key));
        const std::int32_t e = core::FindExamNumberByText(captions, row.requestText);
        const std::int32_t j = core::FindProjectionNumberByText(captions, row.requestText);
        std::string icon = "NPR";
        // Both numbers must be found and in range: examination 5 with projection 3 takes
        // icons[5][3], while -1 for either, or projection 10, leaves "NPR".
        if (e >= 0 && std::size_t(e) < icons.size() && j >= 0 && j < 10) icon = icons[std::size_t(e)][std::size_t(j)];
        // An icon the image list lacks shows as "NPR", which it always holds.
        if (ws_.book) {
            const auto found = ws_.book->ImageList1.find(icon);
            if (found != ws_.book->ImageList1.end()) item->setIcon(0, found->second);
        }
        items.push_back(item);
    }
    list->addTopLevelItems(QList<QTreeWidgetItem*>(items.begin(), items.end()));
}

void RequestLinksAdapter::SelectAfterRebuild() {
    QTreeWidget* list = w_->ListView_Req;
    if (list->topLevelItemCount() == 0) return;
    QTreeWidgetItem* chosen = nullptr;
    const QString wanted = Q(table_.SelectedRequestText);
    // With no remembered text the loop body never runs and the top row is taken below.
    for (int i = 0; i < list->topLevelItemCount() && !wanted.isEmpty(); ++i) {
        const QString text = list->topLevelItem(i)->text(0);
        // The remembered text may be only the beginning of the row's text, but it must end at a
        // space: "12" finds "12 A" and not "123". The first match from the top wins.
        if (text == wanted || text.startsWith(wanted + " ")) {
            chosen = list->topLevelItem(i);
            break;
        }
    }
    if (!chosen) chosen = list->topLevelItem(0);
    list->setCurrentItem(chosen);
    list->scrollToItem(chosen);
    // Setting the current item in code emits no itemClicked, so the handler is called directly to
    // bring the text box, slot index and recognition into line with the new row.
    ListView_Req_ItemClick(chosen);
}

}  // namespace shell
