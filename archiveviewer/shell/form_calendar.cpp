/*
 * Shows one calendar day at a time as a rich-text note and a list of timed tasks, and calls the
 * user when a checked task is due. The texts year_, month_ and day_ say which day the controls
 * hold and name its two files; while they are empty no day is shown and nothing is stored. Picking
 * a day, turning the page and closing the window first go through StoreShownDay, and only then are
 * the controls refilled or emptied. Form_Load has to follow the constructor, since it loads the
 * first day and starts the timer. ShowDiary does both and keeps a single window open.
 */
#include "archiveviewer/shell/form_calendar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include "archiveviewer/shell/viewer_pictures.h"
#include "core/control_text.h"
#include "core/language.h"
#include "dayplanner/day_file.h"
#include "platform/sys/files.h"
#include "platform/ui/make_control.h"
#include "workstation/dayplanner/planner_tasks.h"

namespace archiveviewer {

namespace {

using platform::ui::Make;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The texts the workstation's planner shows too, from its language file in the same folder.
constexpr char kPlannerTexts[] = "Form_Calendar";

// A checked task sounds from its minute to ten minutes after it.
constexpr int kDueMinutes = 10;
constexpr int kMinutesOfDay = 1440;

// The language code is compared without regard to case, so "rus" and "RUS" both count.
bool Russian(const Viewer& v) { return QString::fromStdString(v.ctx.LangCode).toUpper() == "RUS"; }

}  // namespace

Form_Calendar::Form_Calendar(Viewer& v, QWidget* parent) : QWidget(parent), v_(v) {
    setObjectName("Form_Calendar");
    setWindowTitle("Plan");
    // A fixed tool window without minimise or maximise, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(800, 518);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    ListView1 = Make<QTreeWidget>(this, "ListView1", 8, 8, 516, 462);
    ListView1->setColumnCount(2);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnWidth(0, 90);
    ListView1->setHeaderLabels({"Time", "Make"});
    ListView1->header()->setSectionsClickable(true);
    Calendar1 = Make<QCalendarWidget>(this, "Calendar1", 532, 8, 260, 200);
    Calendar1->setGridVisible(true);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    RichTextBox1 = Make<platform::ui::RichTextBox>(this, "RichTextBox1", 532, 216, 260, 254);
    RichTextBox1->SetCodePage(v.ctx.codePage);
    Text_Hour = Make<QLineEdit>(this, "Text_Hour", 8, 480, 36, 28);
    Метка1 = Make<QLabel>(this, "Метка1", 46, 480, 8, 28, ":");
    Метка1->setAlignment(Qt::AlignCenter);
    Text_Minute = Make<QLineEdit>(this, "Text_Minute", 56, 480, 36, 28);
    Text_New = Make<QLineEdit>(this, "Text_New", 100, 480, 332, 28);
    Command_Add = Make<QPushButton>(this, "Command_Add", 440, 478, 38, 32);
    Command_Close = Make<QPushButton>(this, "Command_Close", 486, 478, 38, 32);
    Command_OK = Make<QPushButton>(this, "Command_OK", 712, 478, 80, 32, "OK");
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    for (QPushButton* b : {Command_Add, Command_Close, Command_OK}) b->setFont(bold);
    Command_Add->setIcon(ViewerPicture("TaskAdd"));
    Command_Close->setIcon(ViewerPicture("TaskDelete"));
    for (QPushButton* b : {Command_Add, Command_Close}) b->setIconSize(QSize(26, 26));
    Часы1 = new QTimer(this);
    Часы1->setObjectName("Часы1");
    // Two ticks a minute let a reminder come within about half a minute of its time. The timer
    // stands still until Form_Load starts it.
    Часы1->setInterval(30000);

    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Add, &QPushButton::clicked, this, [this] { Command_Add_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
    connect(Text_Hour, &QLineEdit::textChanged, this, [this] { Text_Hour_Change(); });
    connect(Text_Minute, &QLineEdit::textChanged, this, [this] { Text_Minute_Change(); });
    // Qt counts header sections from 0, while ListView1_ColumnClick takes columns from 1.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { Calendar1_DayPicked(); });
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this] { Calendar1_PageChanged(); });
    // After the month was turned away and back, the day still selected is picked by a click.
    connect(Calendar1, &QCalendarWidget::clicked, this, [this] {
        // While a day is shown this test fails, so an ordinary click does not store and load the
        // day again.
        if (year_.empty()) Calendar1_DayPicked();
    });
    connect(Часы1, &QTimer::timeout, this, [this] { Часы1_Timer(); });
}

// A text from the planner's language file wins. When that file has none, the built-in Russian or
// English one is used, so a caller always has something to show.
std::string Form_Calendar::Text(const char* section, const char* key, const char* english, const char* russian) const {
    const std::string t = core::LangTextNoFallback(v_.ctx, kPlannerTexts, section, key);
    return !t.empty() ? t : Russian(v_) ? russian : english;
}

void Form_Calendar::Warn(const std::string& text) const {
    if (v_.ctx.messages) v_.ctx.messages->Show(text, S(windowTitle()), platform::ui::MsgIcon::Warning);
}

void Form_Calendar::Form_Load() {
    // Emptied first, so that no earlier day counts as shown while the calendar is being set.
    year_.clear(), month_.clear(), day_.clear();
    const platform::LocalTime now = v_.ctx.clock->Now();
    Calendar1->setLocale(Russian(v_) ? QLocale(QLocale::Russian, QLocale::Russia)
                                     : QLocale(QLocale::English, QLocale::UnitedKingdom));
    {
        // A change of date here would otherwise run Calendar1_DayPicked and load the day once more
        // than the calls below do. Signals flow again when this scope ends.
        const QSignalBlocker quiet(Calendar1);
        Calendar1->setCurrentPage(now.year, now.month);
        Calendar1->setSelectedDate(QDate(now.year, now.month, now.day));
    }
    // This must come before both loads, because the file paths are built from the texts it sets.
    TakeShownDay();
    LoadNote();
    LoadTasks();
    if (!v_.ctx.UserFont.empty()) {
        for (QWidget* w : {static_cast<QWidget*>(RichTextBox1), static_cast<QWidget*>(ListView1),
                           static_cast<QWidget*>(Text_New)}) {
            QFont f = w->font();
            f.setFamily(Q(v_.ctx.UserFont));
            w->setFont(f);
        }
    }
    if (Russian(v_)) {
        setWindowTitle(QString::fromUtf8("Ежедневник"));
        ListView1->setHeaderLabels({QString::fromUtf8("Время"), QString::fromUtf8("Задача")});
    }
    Command_Add->setToolTip(Q(Text("Command", "Command_Add_TTT", "Add the task at the time given",
                                   "Добавить дело на указанное время")));
    Command_Close->setToolTip(
        Q(Text("Command", "Command_Close_TTT", "Delete the task selected", "Удалить выбранное дело")));
    Часы1->start();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Month and day are padded to two digits: 5 March 2024 gives Cal2024_03_05.dat, and its note the
// same name with .rtf.
std::string Form_Calendar::DayFilePath() const {
    return v_.ctx.AppPath + "\\Calendar\\Cal" + year_ + "_" + month_ + "_" + day_ + ".dat";
}

std::string Form_Calendar::NoteFilePath() const {
    return v_.ctx.AppPath + "\\Calendar\\Cal" + year_ + "_" + month_ + "_" + day_ + ".rtf";
}

void Form_Calendar::TakeShownDay() {
    const QDate d = Calendar1->selectedDate();
    year_ = std::to_string(d.year());
    month_ = core::ZeroPad(std::int16_t(d.month()), 2);
    day_ = core::ZeroPad(std::int16_t(d.day()), 2);
}

// A day without a note file shows an empty note.
void Form_Calendar::LoadNote() {
    // The box is emptied even when the day has no note file. Text left from the day before would
    // otherwise be saved as this day's note at the next store.
    RichTextBox1->RemoveObjects();
    RichTextBox1->ClearAll();
    if (platform::PathExists(NoteFilePath())) RichTextBox1->LoadFile(NoteFilePath());
}

// A day shown for the first time gets its empty task file at once, as the planner's days do.
void Form_Calendar::LoadTasks() {
    ListView1->clear();
    const std::string file = DayFilePath();
    if (!platform::PathExists(file)) platform::WriteFileNew(file, std::string(4, '\0'));
    const dayplanner::DecodedDay day = dayplanner::LoadDay(file, v_.ctx.codePage);
    // A damaged file does not stop the load: the user is warned, and whatever tasks could be
    // decoded are still listed below.
    if (day.damaged)
        Warn(Text("Messages", "DayDamaged", "The task file of this day is damaged: a copy is kept as .bad.",
                  "Файл дел этого дня повреждён: показано то, что удалось прочитать, копия сохранена с "
                  "расширением .bad."));
    planner::FillTaskList(*ListView1, day.tasks);
}

// Returns true when no day is shown, so callers can go on to load one. The note is handled first,
// and the tasks are written only if that went well.
bool Form_Calendar::StoreShownDay() {
    const bool set = !year_.empty() && !month_.empty() && !day_.empty();
    bool ok = true;
    if (set) {
        // A note of nothing but white space, with no embedded object, counts as empty: no file is
        // written for it, and one that exists is deleted.
        const bool hasText = !RichTextBox1->toPlainText().trimmed().isEmpty();
        if (hasText || RichTextBox1->HasObjects()) {
            ok = RichTextBox1->SaveFile(NoteFilePath());
        } else if (platform::PathExists(NoteFilePath())) {
            ok = platform::DeleteFile(NoteFilePath());
        }
    }
    // Without a day the tasks have no file of their own to go to.
    if (ok && set) ok = dayplanner::SaveDay(DayFilePath(), planner::TasksOfList(*ListView1), v_.ctx.codePage);
    if (!ok)
        Warn(Text("Messages", "SaveFailed", "The day could not be stored; its earlier files are kept.",
                  "Дела дня не удалось сохранить; прежний файл сохранён."));
    return ok;
}

void Form_Calendar::Calendar1_DayPicked() {
    if (!StoreShownDay()) {
        // Without the blocker, putting the old date back would signal a new pick, which would try
        // the failing store again and repeat the warning.
        const QSignalBlocker quiet(Calendar1);
        // A store can fail only while a day is shown, so the three texts are not empty here and
        // std::stoi has digits to read; "03" gives 3.
        const QDate shown(std::stoi(year_), std::stoi(month_), std::stoi(day_));
        Calendar1->setCurrentPage(shown.year(), shown.month());
        Calendar1->setSelectedDate(shown);
        return;
    }
    TakeShownDay();
    LoadNote();
    LoadTasks();
}

void Form_Calendar::Calendar1_PageChanged() {
    // With no day shown there is nothing to store, so turning several pages in a row stores only
    // at the first. If the store fails, the day stays in the controls although the calendar shows
    // another page.
    if (year_.empty() || !StoreShownDay()) return;
    // Empty texts mark that no day is shown. They go together with the controls, so the emptied
    // note and list cannot be stored over the day just left.
    year_.clear(), month_.clear(), day_.clear();
    RichTextBox1->RemoveObjects();
    RichTextBox1->ClearAll();
    ListView1->clear();
}

void Form_Calendar::closeEvent(QCloseEvent* e) {
    StoreShownDay();
    // A tick after closing could bring the window back, since a reminder calls showNormal.
    Часы1->stop();
    QWidget::closeEvent(e);
}

void Form_Calendar::Command_Add_Click() { planner::AddTaskFromBoxes(*ListView1, *Text_Hour, *Text_Minute, *Text_New); }

void Form_Calendar::Command_Close_Click() { planner::RemoveSelectedTask(*ListView1); }

void Form_Calendar::Text_Hour_Change() {
    planner::CheckTimeBox(*Text_Hour, 23, [this] { Warn("Час должен быть в диапазоне от 00 до 23"); });
}

void Form_Calendar::Text_Minute_Change() {
    planner::CheckTimeBox(*Text_Minute, 59, [this] { Warn("Минуты  должны быть в диапазоне от 00 до 59"); });
}

void Form_Calendar::ListView1_ColumnClick(int column) {
    // The order flips at each click, whichever column it falls on. As order_ starts descending,
    // the first click sorts ascending; a click on the other column next sorts that one descending.
    order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(column - 1, order_);
}

// Only times are compared, across midnight too: a task at 23:55 is still due at 00:03.
void Form_Calendar::Часы1_Timer() {
    const platform::LocalTime t = v_.ctx.clock->Now();
    const int now = t.hour * 60 + t.minute;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        const int at = planner::MinuteOfDay(item->text(0));
        // Unchecked tasks are passed over, as are those whose time text gives no minute of the
        // day.
        if (item->checkState(0) != Qt::Checked || at < 0) continue;
        // The minutes since the task's time, wrapped into 0 to 1439. At 00:03 a task of 23:55
        // gives 3 - 1435 = -1432, plus 1440 is 8, so it is due. One minute before its time a task
        // gives 1439 and is not. The inner sum is needed because % keeps the minus sign in C++.
        const int late = ((now - at) % kMinutesOfDay + kMinutesOfDay) % kMinutesOfDay;
        if (late > kDueMinutes) continue;
        // One beep and the window in front: a run of beeps would hold the station for seconds.
        showNormal();
        raise();
        activateWindow();
        QApplication::alert(this);
        ListView1->setCurrentItem(item);
        QApplication::beep();
        // A tick calls for one task only, the first due in list order. That task calls again at
        // later ticks until it is unchecked or more than ten minutes late, and only then does
        // another due task below it get its turn.
        return;
    }
}

}  // namespace archiveviewer

namespace archiveviewer {

Form_Calendar* ShowDiary(Viewer& v, QWidget* parent, QPointer<Form_Calendar>& open) {
    // The QPointer turns null by itself when the closed window is deleted, so the next call builds
    // a new one. A window still open is not loaded again, which would replace text not yet stored.
    if (!open) {
        open = new Form_Calendar(v, parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->Form_Load();
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

}  // namespace archiveviewer
