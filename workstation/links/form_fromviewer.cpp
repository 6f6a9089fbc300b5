/*
 * Builds the notes window in code and fills its list from TodaysViewerNotes, one row per note. Row
 * i of the list and entry i of notes_ belong together, so loading and deleting change both. Later
 * steps read the examination id, note text and file path back from the row's own columns, not from
 * notes_. A click on a row shows the note and hands its examination id to the callback given at
 * construction. Form_Load must run after the constructor, since it sets the headers and does the
 * first load.
 */
#include "workstation/links/form_fromviewer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/codepage.h"
#include "platform/ui/make_control.h"
#include "workstation/links/station_files.h"

namespace links {

using platform::ui::Make;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The column order is fixed by more than the headers: the click handler reads columns 6 (ID) and 7
// (Message), and deletion reads the file path from column 8. Moving a column means changing those
// indexes too.
constexpr int kColumns = 9;
constexpr const char* kEnglishHeaders[kColumns] = {"Organ", "Name", "SN", "2N", "Birstday", "Sex", "ID", "Message", "FN"};
constexpr const char* kRussianHeaders[kColumns] = {"Зона исследования", "Фамилия", "Имя", "Отчество", "Год рожд",
                                                   "Пол", "ID", "Заметка", ""};
// The widths add up to 1310 pixels against a list 884 wide, so the last columns are reached by
// scrolling sideways.
constexpr int kWidths[kColumns] = {190, 120, 100, 110, 80, 40, 170, 260, 240};

}  // namespace

Form_FromViewer::Form_FromViewer(const core::AppContext& ctx, const core::StationSettings& s,
                                 std::map<std::string, QIcon> icons,
                                 std::function<void(const std::string&)> selectExam, QWidget* parent)
    : QDialog(parent), ctx_(ctx), s_(s), ImageList1(std::move(icons)), selectExam_(std::move(selectExam)) {
    setObjectName("Form_FromViewer");
    setWindowTitle("Patient's");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    resize(900, 460);
    setMinimumSize(480, 300);
    ListView1 = Make<QTreeWidget>(this, "ListView1", 8, 8, 884, 300);
    ListView1->setColumnCount(kColumns);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setIconSize(QSize(16, 16));
    for (int c = 0; c < kColumns; ++c) ListView1->setColumnWidth(c, kWidths[c]);
    Text1 = Make<QPlainTextEdit>(this, "Text1", 8, 316, 884, 90);
    Text1->setReadOnly(true);
    Command_Delete = Make<QPushButton>(this, "Command_Delete", 8, 414, 160, 32, "Delete string");
    Command_Close = Make<QPushButton>(this, "Command_Close", 732, 414, 160, 32, "Close");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Both are switched off so that a stray Enter cannot delete a note.
    Command_Close->setAutoDefault(false);
    for (QPushButton* b : {Command_Delete, Command_Close}) b->setMinimumWidth(150);
    Command_Delete->setAutoDefault(false);
    // Sizable: the list takes what the window gains.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command_Delete);
    buttons->addStretch(1);
    buttons->addWidget(Command_Close);
    // From here the layout sets the geometry; the positions passed to Make above no longer count.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(ListView1, 3);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    connect(Command_Delete, &QPushButton::clicked, this, [this] { Command_Delete_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
    // itemClicked comes from the mouse, not from setCurrentItem, so code that selects a row itself
    // must call ListView1_ItemClick when it wants the same effect.
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ListView1_ItemClick(ListView1->indexOfTopLevelItem(item)); });
}

void Form_FromViewer::Form_Load() {
    if (!ctx_.UserFont.empty()) ListView1->setFont(QFont(Q(ctx_.UserFont), ListView1->font().pointSize()));
    const bool russian = platform::UpperText(ctx_.LangCode) == "RUS";
    QStringList headers;
    for (int c = 0; c < kColumns; ++c) headers << QString::fromUtf8(russian ? kRussianHeaders[c] : kEnglishHeaders[c]);
    ListView1->setHeaderLabels(headers);
    if (russian) {
        setWindowTitle(QString::fromUtf8("Заметки о пациентах"));
        Command_Delete->setText(QString::fromUtf8("Удалить заметку"));
        Command_Close->setText(QString::fromUtf8("Закрыть"));
    }
    ЗагрузитьСписокMessages();
}

// Replaces the rows with today's notes and opens the first one. When none is found it returns
// before the clear, so rows and notes_ from an earlier call stay as they are.
int Form_FromViewer::ЗагрузитьСписокMessages() {
    std::vector<ListedNote> listed = TodaysViewerNotes(ctx_, s_.ConsoleCur, LocalNow(ctx_));
    if (listed.empty()) return -1;
    ListView1->clear();
    notes_.clear();
    QList<QTreeWidgetItem*> items;
    for (ListedNote& n : listed) {
        const ViewerNoteRecord& r = n.record;
        auto* item = new QTreeWidgetItem;
        // notes_ holds the rows done so far, so numbering starts at 1 for the first row.
        const int number = int(notes_.size()) + 1;
        item->setData(0, Qt::UserRole, Q("R" + core::ZeroPad(std::int16_t(number), 3)));
        item->setText(0, Q(r.organ + "/ " + core::TrimAtControl(r.projection)));
        // An icon key that the map lacks leaves the row without a picture.
        if (auto icon = ImageList1.find(r.icon); icon != ImageList1.end()) item->setIcon(0, icon->second);
        item->setText(1, Q(core::TrimAtControl(r.surname)));
        item->setText(2, Q(core::TrimAtControl(r.firstName)));
        item->setText(3, Q(core::TrimAtControl(r.secondName)));
        item->setText(4, Q(r.birthDate));
        item->setText(5, Q(core::TrimAtControl(r.sex)));
        item->setText(6, Q(r.examId));
        item->setText(7, Q(r.note));
        item->setText(8, Q(n.path));
        items << item;
        // The move comes last because r refers to the record inside n; reading r after it would
        // give emptied texts.
        notes_.push_back(std::move(n.record));
    }
    // The tree takes ownership of the items here.
    ListView1->addTopLevelItems(items);
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
    ListView1->scrollToItem(ListView1->topLevelItem(0));
    // Selecting the row above sends no click, so the note text and the current examination are set
    // by this call.
    ListView1_ItemClick(0);
    return 1;
}

// A row outside the list, −1 included, gives a null item and does nothing.
void Form_FromViewer::ListView1_ItemClick(int row) {
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    if (!item) return;
    Text1->setPlainText(item->text(7));
    // Column 6 shows the id as stored, so it is trimmed here before the callback gets it; an id
    // that trims to nothing is not passed on.
    const std::string examId = core::TrimAtControl(item->text(6).toStdString());
    if (selectExam_ && !examId.empty()) selectExam_(examId);
}

void Form_FromViewer::Command_Delete_Click() {
    if (ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* current = ListView1->currentItem();
    if (!current) return;
    int p = ListView1->indexOfTopLevelItem(current);
    // The path must be copied before the row is deleted, as current points to freed memory
    // afterwards.
    const std::string path = current->text(8).toStdString();
    core::DeleteFileForce(path);
    // takeTopLevelItem gives up the tree's ownership, so the item has to be deleted here.
    delete ListView1->takeTopLevelItem(p);
    if (p < int(notes_.size())) notes_.erase(notes_.begin() + p);
    const int count = ListView1->topLevelItemCount();
    if (count == 0) return;
    // The row that followed has moved up to p. After the last one went, p steps back: deleting row
    // 4 of five leaves four rows, and p becomes 3.
    if (p >= count) p = count - 1;
    // The note text and the current examination stay as they were until another click.
    QSignalBlocker quiet(ListView1);
    ListView1->setCurrentItem(ListView1->topLevelItem(p));
    ListView1->scrollToItem(ListView1->topLevelItem(p));
}

}  // namespace links
