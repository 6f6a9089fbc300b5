/*
 * Shows a calendar beside the task list of one day, keeps that day in a file of its own and brings
 * the window forward when a ticked task is due. The strings year_, month_ and day_ name the day
 * whose tasks are in the list, and all three empty mean that none is shown. They follow the
 * calendar's selection only when TakeShownDay runs, so a handler must save the old day before
 * calling it. Edits live in ListView1 until SaveDayShown writes them; LoadAndFillTasks goes the
 * other way, from file to list.
 */
#include "workstation/dayplanner/form_calendar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTextCharFormat>

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/numtext.h"
#include "platform/ui/make_control.h"
#include "workstation/dayplanner/planner_tasks.h"

namespace planner {

namespace {

constexpr char kWindow[] = "Form_Calendar";

// QString reads and writes std::string as UTF-8, so texts passing through these two helpers must
// be UTF-8, whatever code page the files use.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

std::string Two(int n) { return core::ZeroPad(std::int16_t(n), 2); }

using platform::ui::Make;

}  // namespace

Form_Calendar::Form_Calendar(const core::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(kWindow);
    // A fixed tool window, kept out of the task bar; it is minimised, not closed, by "OK".
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(802, 585);
    Calendar1 = Make<QCalendarWidget>(this, "Calendar1", 8, 8, 380, 250);
    Calendar1->setGridVisible(true);
    RichTextBox1 = Make<QTextEdit>(this, "RichTextBox1", 8, 266, 380, 270);
    Text1 = Make<QLineEdit>(this, "Text1", 714, 8, 80, 26);
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    ListView1 = Make<QTreeWidget>(this, "ListView1", 396, 42, 398, 452);
    ListView1->setColumnCount(2);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnWidth(0, 80);
    ListView1->header()->setSectionsClickable(true);
    Text_Hour = Make<QLineEdit>(this, "Text_Hour", 396, 502, 34, 26);
    Label1 = Make<QLabel>(this, "Label1", 432, 502, 8, 26);
    Label1->setAlignment(Qt::AlignCenter);
    Text_Minute = Make<QLineEdit>(this, "Text_Minute", 442, 502, 34, 26);
    Text_New = Make<QLineEdit>(this, "Text_New", 482, 502, 144, 26);
    Command_Add = Make<QPushButton>(this, "Command_Add", 630, 502, 80, 26);
    Command_Close = Make<QPushButton>(this, "Command_Close", 714, 502, 80, 26);
    Command_OK = Make<QPushButton>(this, "Command_OK", 590, 546, 100, 30);
    Command1 = Make<QPushButton>(this, "Command1", 694, 546, 100, 30);
    // The timer is only set up here; Form_Load starts it and closeEvent stops it.
    Часы1 = new QTimer(this);
    Часы1->setObjectName("Часы1");
    Часы1->setInterval(30000);

    Menu_Font = new QMenu(this);
    Menu_Font->setObjectName("Menu_Font");
    Menu_FontMSSansSerif = Menu_Font->addAction("MS Sans Serif");
    Menu_FontMSSansSerif->setObjectName("Menu_FontMSSansSerif");
    // The loop below runs to the size of Menu_FontArial, so this array needs at least as many
    // names as that member has entries.
    const char* arial[] = {"Arial", "Arial Greek", "Arial Tur", "Arial Baltic", "Arial CE", "Arial Cyr"};
    for (std::size_t i = 0; i < Menu_FontArial.size(); ++i) {
        Menu_FontArial[i] = Menu_Font->addAction(arial[i]);
        Menu_FontArial[i]->setVisible(false);
    }
    // Qt emits customContextMenuRequested only under this policy; otherwise the text box would
    // open its own standard menu.
    RichTextBox1->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command_Add, &QPushButton::clicked, this, [this] { Command_Add_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
    connect(Text_Hour, &QLineEdit::textChanged, this, [this] { Text_Hour_Change(); });
    connect(Text_Minute, &QLineEdit::textChanged, this, [this] { Text_Minute_Change(); });
    // Qt numbers header sections from 0, the handler counts columns from 1 and subtracts the one
    // again.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { Calendar1_DayPicked(); });
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this] { Calendar1_MonthChanged(); });
    // After a month was turned away and back, the day still selected is picked by a click.
    connect(Calendar1, &QCalendarWidget::clicked, this, [this] {
        // While a day is shown, selectionChanged already handles a new pick; without this test
        // each click would save and load the day a second time.
        if (year_.empty()) Calendar1_DayPicked();
    });
    connect(Часы1, &QTimer::timeout, this, [this] { Часы1_Timer(); });
    connect(Menu_FontMSSansSerif, &QAction::triggered, this, [this] { Menu_FontMSSansSerif_Click(); });
    connect(RichTextBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        Menu_Font->popup(RichTextBox1->mapToGlobal(p));
    });
}

Form_Calendar::~Form_Calendar() = default;

// An empty language text counts as absent and gives way to the built-in wording.
std::string Form_Calendar::Text(const char* section, const char* key, const char* builtIn) const {
    std::string t = core::LangText(ctx_, kWindow, section, key);
    return t.empty() ? builtIn : t;
}

// Without a message service in the context the warning is dropped silently.
void Form_Calendar::Warn(const std::string& text) const {
    if (ctx_.messages) ctx_.messages->Show(text, S(windowTitle()), platform::ui::MsgIcon::Warning);
}

// Prepares the window for showing. The shown day is cleared at the start, so nothing is saved
// under a day left from an earlier opening, and it is set again before the tasks are loaded,
// because the file path is built from it.
void Form_Calendar::Form_Load() {
    ShowClock();
    ClearShownDay();
    core::ApplyLanguage(ctx_, *this);
    ListView1->setHeaderLabels({Q(Text("ListView", "Time_T")), Q(Text("ListView", "Shedule_T"))});
    if (QString::fromStdString(ctx_.LangCode).compare("RUS", Qt::CaseInsensitive) == 0) {
        Command1->setText(QString::fromUtf8("Отмена"));
        Calendar1->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    } else {
        Calendar1->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    const platform::LocalTime now = ctx_.clock->Now();
    {
        // Moving the page and the selection would otherwise run the month and day handlers, which
        // would load the tasks early and a second time.
        const QSignalBlocker quiet(Calendar1);
        Calendar1->setCurrentPage(now.year, now.month);
        Calendar1->setSelectedDate(QDate(now.year, now.month, now.day));
    }
    TakeShownDay();
    if (!ctx_.UserFont.empty()) {
        for (QWidget* w : {static_cast<QWidget*>(RichTextBox1), static_cast<QWidget*>(ListView1)}) {
            QFont f = w->font();
            f.setFamily(Q(ctx_.UserFont));
            w->setFont(f);
        }
    }
    // The note needs the rich-text layer of the report editor: until then it is off, and a
    // note file of the day is neither read nor replaced.
    RichTextBox1->setEnabled(false);
    RichTextBox1->setPlaceholderText(Q(Text("Messages", "NoteNotAvailable")));
    LoadAndFillTasks();
    Часы1->start();
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    open_ = true;
}

// The timer must stop here: left running, it could bring the closed window back at the next due
// task.
void Form_Calendar::closeEvent(QCloseEvent* e) {
    SaveDayShown();
    Часы1->stop();
    open_ = false;
    QWidget::closeEvent(e);
}

// An empty path means that no day is shown. The check also guards std::stoi, which throws on an
// empty string.
std::string Form_Calendar::DayFilePath() const {
    if (year_.empty() || month_.empty() || day_.empty()) return {};
    return ctx_.AppPath + "\\Calendar\\" +
           dayplanner::DayFileName(std::stoi(year_), std::stoi(month_), std::stoi(day_));
}

std::string Form_Calendar::NoteFilePath() const {
    if (year_.empty() || month_.empty() || day_.empty()) return {};
    return ctx_.AppPath + "\\Calendar\\" +
           dayplanner::NoteFileName(std::stoi(year_), std::stoi(month_), std::stoi(day_));
}

// Copies the calendar's selection into the day strings: 2 January 2025 gives 2025, 01 and 02.
void Form_Calendar::TakeShownDay() {
    const QDate d = Calendar1->selectedDate();
    year_ = std::to_string(d.year());
    month_ = Two(d.month());
    day_ = Two(d.day());
}

void Form_Calendar::ClearShownDay() { year_.clear(), month_.clear(), day_.clear(); }

// Returns true when no day is shown, as there is nothing to save. The tasks are read from the list
// widget, and tasks_ takes them over only after the file was written, so after a failure it still
// holds the earlier state.
bool Form_Calendar::SaveDayShown() {
    const std::string file = DayFilePath();
    if (file.empty()) return true;
    std::vector<dayplanner::PlannerTaskRecord> tasks = TasksOfList(*ListView1);
    if (!dayplanner::SaveDay(file, tasks, ctx_.codePage)) {
        Warn(Text("Messages", "SaveFailed", "The tasks of the day could not be saved; the earlier file is kept."));
        return false;
    }
    tasks_ = std::move(tasks);
    return true;
}

void Form_Calendar::LoadAndFillTasks() {
    // Emptied before loading, so that the old day's rows are not on screen while a warning about a
    // damaged file is shown.
    ListView1->clear();
    dayplanner::DecodedDay day = dayplanner::LoadDay(DayFilePath(), ctx_.codePage);
    if (day.damaged)
        Warn(Text("Messages", "DayDamaged", "The task file of this day is damaged: a copy is kept as .bad."));
    // Taken over even when the file is damaged: whatever tasks LoadDay returned are still listed.
    tasks_ = std::move(day.tasks);
    FillTaskList(*ListView1, tasks_);
}

void Form_Calendar::ShowClock() {
    const platform::LocalTime now = ctx_.clock->Now();
    Text1->setText(Q(Two(now.hour) + ":" + Two(now.minute)));
}

void Form_Calendar::Command_OK_Click() {
    // A day that could not be saved stays in front, so nothing typed is lost unseen.
    if (SaveDayShown()) showMinimized();
}

void Form_Calendar::Calendar1_DayPicked() {
    // The calendar already has the new date selected, but the day strings still name the old one.
    // Saving after TakeShownDay would write the old day's list into the new day's file.
    SaveDayShown();
    TakeShownDay();
    LoadAndFillTasks();
}

// The day shown is saved before the month turns, then none is shown until one is picked.
void Form_Calendar::Calendar1_MonthChanged() {
    // This must come before the list is emptied, or an empty list would replace the day's tasks in
    // the file.
    SaveDayShown();
    ClearShownDay();
    ListView1->clear();
    tasks_.clear();
}

// Changes the list only; the file follows at the next SaveDayShown.
void Form_Calendar::Command_Add_Click() { AddTaskFromBoxes(*ListView1, *Text_Hour, *Text_Minute, *Text_New); }

// Removes the selected task and leaves the window open, unlike what the name suggests.
void Form_Calendar::Command_Close_Click() { RemoveSelectedTask(*ListView1); }

// The limit also picks the message: 23 means the hour box, other values the minute box.
void Form_Calendar::CheckTimeBox(QLineEdit& box, int limit) {
    const std::string message = limit == 23
                                    ? Text("Messages", "HourRange", "Час должен быть в диапазоне от 00 до 23")
                                    : Text("Messages", "MinuteRange", "Минуты  должны быть в диапазоне от 00 до 59");
    // The namespace is needed: the plain name would find this two-argument member and hide the
    // free function.
    planner::CheckTimeBox(box, limit, [&] { Warn(message); });
}

void Form_Calendar::ListView1_ColumnClick(int column) {
    // One direction is shared by both columns and flips at each click, also when the click goes to
    // the other column.
    order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(column - 1, order_);
}

// Refreshes the clock, then looks for the first ticked row whose time was reached no more than ten
// minutes ago. A task at 14:05 is due from 14:05 to 14:15: at 14:07 late is 2, at 14:16 it is 11
// and the row is passed over. Within that span the window comes forward at each tick until the row
// is unticked.
void Form_Calendar::Часы1_Timer() {
    ShowClock();
    const platform::LocalTime t = ctx_.clock->Now();
    const int now = t.hour * 60 + t.minute;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        const int at = MinuteOfDay(item->text(0));
        const int late = now - at;
        // A negative at marks a row without a usable time; it is tested separately because
        // subtracting it would only make late larger.
        if (item->checkState(0) != Qt::Checked || at < 0 || late < 0 || late > 10) continue;
        showNormal();
        raise();
        activateWindow();
        ListView1->setCurrentItem(item);
        // One beep: a run of beeps would hold the whole station for seconds.
        QApplication::beep();
        // One row per tick: a second due row would move the selection away from the first.
        return;
    }
}

void Form_Calendar::Menu_FontMSSansSerif_Click() {
    // Only the family is set, so merging leaves size, weight and colour as they are. It applies to
    // the selected text or, without a selection, to what is typed next.
    QTextCharFormat f;
    f.setFontFamilies({Menu_FontMSSansSerif->text()});
    RichTextBox1->mergeCurrentCharFormat(f);
}

}  // namespace planner
