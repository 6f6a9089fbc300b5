// The examination list of the archive writer's window at work: the operator's check boxes,
// the "-" and "+" buttons with the counters of the choice, the preview of the selected row
// and its rebuild, the header sort and its mark, and the clicks into the list or the warning
// list that stop the run's automatic continuation.
#include "archivewriter/archiving/form_arh_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/exam_previews.h"
#include "archivewriter/selection/warning_list_box.h"
#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/paths.h"
#include "workstation/exposure/exam_catalogue.h"

namespace archivewriter {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Calls back on one kind of event of the watched widget and lets the widget handle it too.
class EventWatcher final : public QObject {
  public:
    // The watched widget is the parent, so Qt deletes the watcher with it and callers need not
    // keep the pointer.
    EventWatcher(QWidget* watched, QEvent::Type type, std::function<void()> call)
        : QObject(watched), type_(type), call_(std::move(call)) {
        watched->installEventFilter(this);
    }
    // The callback runs before the widget sees the event; returning true here would swallow the
    // click.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) call_();
        return false;
    }

  private:
    QEvent::Type type_;
    std::function<void()> call_;
};

// The design pictures of the header: a small triangle for the sort column, an empty picture
// of the same size for the others so the titles keep their place.
QIcon HeaderIcon(bool sort) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    if (sort) {
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(64, 64, 64));
        const QPointF triangle[] = {{2, 3}, {10, 3}, {6, 9}};
        painter.drawPolygon(triangle, 3);
    }
    return QIcon(p);
}

QPixmap PictureFile(const std::string& path) {
    // Read afresh each time: a rebuilt preview keeps its name.
    QImage image;
    // An empty path and an unreadable file both give a null pixmap, which clears a label it is set
    // on.
    if (path.empty() || !image.load(Q(platform::ResolvePath(path).string()))) return {};
    return QPixmap::fromImage(image);
}

}  // namespace

// `step` counts from 0, so 0 to 6 address the seven labels and other values are ignored. An empty
// caption keeps the label's present text, and a look other than Done changes the colour only. The
// repaint is immediate because callers may keep the window's thread busy afterwards.
void MarkStep(Form_Arh& f, int step, StepLook look, const std::string& caption) {
    if (step < 0 || std::size_t(step) >= f.Label_ContWork.size()) return;
    QLabel* label = f.Label_ContWork[std::size_t(step)];
    label->setStyleSheet(look == StepLook::Done ? "color: rgb(128, 128, 255);" : "color: rgb(0, 0, 128);");
    if (look == StepLook::Done && !caption.empty()) label->setText(Q(caption));
    label->repaint();
}

// Calls are not counted: the first `false` removes the wait cursor, even after two calls with
// `true`.
void SetHourglass(QWidget& window, bool busy) {
    if (busy)
        window.setCursor(Qt::WaitCursor);
    else
        window.unsetCursor();
}

// The cast is unchecked: ExamList must point to an ArcExamListModel before any list handler runs.
selection::ArcExamListModel& Form_Arh::ArcList() const { return static_cast<selection::ArcExamListModel&>(*ExamList); }

void Form_Arh::ConnectListHandlers() {
    selection::ArcExamListModel& list = ArcList();
    list.operatorCheck = [this](int row, bool checked) { ListView_Exam_ItemCheck(row, checked); };
    // The model works with row numbers only; through this callback it moves the view's current row
    // and scrolls it into sight.
    list.selectRow = [this](int row) {
        const QModelIndex at = ExamList->index(row, 0);
        ListView_Exam->setCurrentIndex(at);
        ListView_Exam->scrollTo(at);
    };
    // The list sorts itself on a header click as the setting says; the view's own sorting
    // stays off.
    ListView_Exam->setSortingEnabled(false);
    ListView_Exam->header()->setSectionsClickable(true);
    // Small row icons: the first column's stored width holds the check box, the icon and
    // the frame number.
    ListView_Exam->setIconSize(QSize(12, 12));
    connect(ListView_Exam->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView_Exam_ColumnClick(column); });
    connect(ListView_Exam, &QTreeView::clicked, this, [this](const QModelIndex&) { ListView_Exam_ItemClick(); });
    // Mouse events of a scrolling view arrive at its viewport, so the filter sits there. It reacts
    // to the press, also on empty space below the rows, whereas `clicked` above needs a valid row
    // and comes only on release.
    new EventWatcher(ListView_Exam->viewport(), QEvent::MouseButtonPress, [this] { StopAutoContinuation(); });
    new EventWatcher(RichTextBox1->viewport(), QEvent::MouseButtonPress, [this] { StopAutoContinuation(); });
    new EventWatcher(Image1, QEvent::MouseButtonDblClick, [this] { Image1_DblClick(); });
    connect(Cmd_Minus, &QPushButton::clicked, this, [this] { Cmd_Minus_Click(); });
    connect(Cmd_Plus, &QPushButton::clicked, this, [this] { Cmd_Plus_Click(); });
}

// Runs before the rows are inserted, since they take their icons from ImageList1 and their icon
// codes from ExamIconTable.
void Form_Arh::LoadListPictures() {
    ImageList1 = selection::ПодготовитьImageList(w_.ctx);
    // The order matters: entry 0 is the sort mark and entry 1 the empty picture, as passed to
    // SetHeaderIcons below.
    ImageList2 = {HeaderIcon(true), HeaderIcon(false)};
    ArcList().SetHeaderIcons(ImageList2[0], ImageList2[1]);
    exposure::ExamCatalogue catalogue;
    exposure::LoadExamProjectionIcons(w_.ctx, catalogue);
    ExamIconTable = catalogue.ExamIconTable;
}

void Form_Arh::ВставитьСписокВЛист() {
    selection::RowWords words;
    words.SexTexts = SexTexts;
    words.ResultTexts = ResultTexts;
    words.UnknownEntryText = UnknownEntryText;
    words.ViewerSecNameOrID = w_.settings.ViewerSecNameOrID;
    words.iconCode = [this](std::int32_t organ, std::int32_t projection) -> std::string {
        // Negative numbers are ruled out before the casts, which would turn them into huge
        // indexes. Organ 99 with projection 9 is the last valid pair; organ 100 or projection 10
        // gives an empty code.
        if (organ < 0 || std::size_t(organ) >= ExamIconTable.size() || projection < 0 ||
            std::size_t(projection) >= ExamIconTable[0].size())
            return {};
        return ExamIconTable[std::size_t(organ)][std::size_t(projection)];
    };
    SetHourglass(*this, true);
    selection::ВставитьСписокВЛист(w_.ctx, Selection, words, ImageList1, ListSorted, ArcList());
    SetHourglass(*this, false);
    // "-" and "+" act on the rows: they come alive with them.
    Cmd_Minus->setEnabled(true);
    Cmd_Plus->setEnabled(true);
}

void Form_Arh::ПоказатьСортировку(int column) { ArcList().ПоказатьСортировку(column); }

// The row is checked against the model as well, so a current index beyond the present rows yields
// "" instead of reading past them.
std::string Form_Arh::SelectedExamId() const {
    const QModelIndex at = ListView_Exam->currentIndex();
    if (!at.isValid() || at.row() >= ExamList->rowCount()) return {};
    return ExamList->Rows()[std::size_t(at.row())].texts[std::size_t(kExamIdColumn)].toStdString();
}

// When no picture can be loaded, the null pixmap clears Image1, so the preview of the previously
// selected examination does not stay beside another row.
void Form_Arh::ShowSelectedPreview() { Image1->setPixmap(PictureFile(selection::WorkPreviewOf(w_.ctx, SelectedExamId()))); }

// The flag and the timer are cleared together, since the run arms them together.
void Form_Arh::StopAutoContinuation() {
    AutoCountdownReset = false;
    Timer_Auto->stop();
}

void Form_Arh::ListView_Exam_ItemClick() {
    StopAutoContinuation();
    ShowSelectedPreview();
}

void Form_Arh::ListView_Exam_ColumnClick(int column) {
    StopAutoContinuation();
    // The setting is read again at each click, while ListSorted keeps its value from load. With 0
    // the click has still stopped the automatic continuation, but nothing is sorted or marked.
    if (IniGetIntSaveIfMissing(w_.ctx, "Archive", "SortEnable", 0) == 0) return;
    selection::ArcExamListModel& list = ArcList();
    // The selected examination stays selected through the sort.
    const QModelIndex current = ListView_Exam->currentIndex();
    // Sorting changes row numbers but not examination indexes, so the index is remembered. If row
    // 2 shows examination 7 and the sort moves it to row 5, RowOfExam(7) finds row 5 again. -1
    // means no row was current, and then none is reselected.
    const int exam = current.isValid() ? list.ExamIndex(current.row()) : -1;
    list.ListView_Exam_ColumnClick(column);
    if (exam >= 0) list.SelectRow(list.RowOfExam(exam));
    if (list.rowCount() > 0) ListView_Exam_ItemClick();
    ПоказатьСортировку(column);
}

void Form_Arh::ListView_Exam_ItemCheck(int row, bool checked) {
    // The DiscSelection object lives for this call only; the choice itself stays in Selection,
    // which "-", "+" and the counters share.
    selection::DiscSelection(w_.ctx, w_.settings, Selection, ArcList()).ListView_Exam_ItemCheck(row, checked);
    ShowCounters();
}

// With nothing passed over, the text box is left as it is, neither cleared nor raised.
void Form_Arh::ShowPassedOver() {
    if (Selection.PassedOverNear.empty()) return;
    const core::AppContext& ctx = w_.ctx;
    const auto text = [&](const char* key, const char* def) {
        return Q(LangTextSaveArchival(ctx, "Messages", key, def, "Form_Arh"));
    };
    const auto date = [](const examstore::ExamRecord& r) {
        const std::string d = core::TrimAtControl(r.xrayDate);  // DDMMYYYY
        // Eight characters DDMMYYYY become DD.MM.YYYY; a value of another length is shown
        // unchanged.
        return d.size() == 8 ? d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4) : d;
    };
    const auto name = [](const examstore::ExamRecord& r) {
        return core::TrimAtControl(r.surname) + " " + core::TrimAtControl(r.firstName);
    };
    selection::WarningListBox box(*RichTextBox1);
    const std::string heading =
        text("PassedOverHeading", "Not ticked for this disc: the same patient has an examination without an "
                                  "analysis result near it in the list. Describe that one, or tick the row by hand.")
            .toStdString();
    // A box holding only blanks is started anew with the heading; otherwise the heading is
    // appended, so warnings already listed stay readable.
    if (box.PlainText().find_first_not_of(" \r\n\t") == std::string::npos) box.Restart(heading);
    else box.AppendLine(heading, selection::LineColour::Black);
    const QString line = text("PassedOverNeighbour", "%1, examination %2 of %3: examination %4 of %5 is not described");
    // Each pair holds two indexes into ArcExamList: the examination passed over, then its
    // undescribed neighbour. They are used without a range check, so the pairs must belong to the
    // table as it stands now.
    for (const auto& [passed, undescribed] : Selection.PassedOverNear) {
        const examstore::ExamRecord& r = Selection.ArcExamList[std::size_t(passed)];
        const examstore::ExamRecord& n = Selection.ArcExamList[std::size_t(undescribed)];
        // All five values go into one `arg` call, which replaces the places in a single pass: a
        // "%2" inside a patient's name is not taken for a place. A translated text may also order
        // the places differently.
        box.AppendLine(line.arg(Q(name(r)), Q(core::TrimAtControl(r.imageNumber)), Q(date(r)),
                                Q(core::TrimAtControl(n.imageNumber)), Q(date(n)))
                           .toStdString(),
                       selection::LineColour::Red);
    }
    // Brought to the front as the load's problems are; the next step shows the list again.
    RichTextBox1->setEnabled(true);
    RichTextBox1->raise();
}

void Form_Arh::Image1_DblClick() {
    const std::string id = SelectedExamId();
    if (!selection::Image1_DblClick(w_.ctx, id)) return;
    // Unlike a row click, a picture that cannot be loaded here leaves the shown one in place.
    if (QPixmap shown = PictureFile(selection::WorkPreviewOf(w_.ctx, id)); !shown.isNull()) Image1->setPixmap(shown);
}

void Form_Arh::Cmd_Minus_Click() {
    selection::DiscSelection(w_.ctx, w_.settings, Selection, ArcList()).Cmd_Minus_Click();
    ShowCounters();
}

void Form_Arh::Cmd_Plus_Click() {
    const int count = Selection.ArcExamCount;
    // Ten rows give the range 0 to 9. Below three rows the maximum is held at 1, because one row
    // would give 0, Qt's busy indicator, and an empty table -1.
    ProgressBar1->setRange(0, count < 3 ? 1 : count - 1);
    ProgressBar1->setValue(0);
    SetHourglass(*this, true);
    const selection::StepEnd end =
        selection::DiscSelection(w_.ctx, w_.settings, Selection, ArcList()).ПодготовкаСпискаАрхивированияNew();
    SetHourglass(*this, false);
    // The wait cursor is already removed by now. The return keeps the counters and the step label
    // from reporting a finished selection.
    if (end == selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    // The bar is filled whatever value the selection left it at.
    ProgressBar1->setValue(ProgressBar1->maximum());
    ShowCounters();
    // Index 4 is the fifth label of the progress list; should the caption come back empty,
    // MarkStep recolours the label and keeps its text.
    MarkStep(*this, 4, StepLook::Done, core::LangTextNoFallback(w_.ctx, "Form_Arh", "Captions", "Label_Work_C12"));
}

// Call this after each change of the choice, as the labels do not follow Selection by themselves.
// The disc build and the burning write to Label_Count too, so the last writer's text is the one
// shown.
void Form_Arh::ShowCounters() {
    const selection::CounterTexts texts = selection::CounterDisplay(w_.ctx, Selection);
    Label_Count->setText(Q(texts.count));
    Label_Volume->setText(Q(texts.volume));
}

}  // namespace archivewriter
