/*
 * Takes the operator through a password login, a choice of operation and a working window that
 * runs a backup or a restore in timed steps. All windows share one BackupState: the login and the
 * mode dialog write BackupMode, and the working window reads it when it loads, so it has to be set
 * by then. BackupProgram owns the windows and loads the next one before it unloads the one before.
 * The working window owns the BackupRun and is also its view: a timer tick calls into the run, and
 * the run reports steps and file names back through the RunView overrides.
 */
#include "backup/forms.h"

#include "backup/backup_contents.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "backup/backup_contents.h"
#include "backup/log_writers.h"
#include "backup/settings_readers.h"
#include "backup/startup.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/password_setting.h"
#include "core/startup.h"
#include "platform/sys/files.h"
#include "platform/sys/instance_lock.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "workstation/examstore/examlist_write.h"

namespace backup {
namespace {

using platform::ui::Make;
using platform::ui::MsgIcon;

// The windows are laid out in twips, 15 to a pixel at 96 dpi.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// fromStdString reads the bytes as UTF-8, so texts in the program's strings have to be UTF-8 to
// show correctly.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Freezes the size the dialog has at this moment, so the constructors call it after resize.
// Setting window flags hides a visible widget in Qt, which is another reason to call it before
// show.
void FixedDialog(QDialog& d) {
    d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setFixedSize(d.size());
}

// Uses the widget's current size, so it comes after the size is settled. Without a primary screen
// the position is left to the window system.
void Centre(QWidget& w) {
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w.move(s->availableGeometry().center() - QPoint(w.width() / 2, w.height() / 2));
}

QFont WindowFont(double points, bool bold) {
    QFont f("MS Sans Serif");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Each call replaces the label's whole style sheet, so ShowStep can recolour a label repeatedly
// without old rules piling up. The background stays transparent to let the parent's picture or
// grey panel show through.
void Colour(QLabel* l, QColor c) { l->setStyleSheet(QString("color: %1; background: transparent;").arg(c.name())); }

// The role texts by position; a missing language text shows the role's English name.
std::string RoleText(const BackupState& st, int index) {
    // Valid for index 0 and 1 only. The order must match the combo box entries and the role test
    // in Command_OK_Click.
    static const char* keys[] = {"As_Ph", "Asistent"};
    static const char* names[] = {"Assistant and physician", "Assistant"};
    std::string t = LangTextNoFallback(st, "Global", keys[index], "Form_User");
    return t.empty() ? names[index] : t;
}

// A button picture: a disc with an arrow towards it, or a cross.
QIcon ButtonPicture(bool cancel) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (cancel) {
        g.setPen(QPen(QColor(170, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(5, 5, 19, 19);
        g.drawLine(19, 5, 5, 19);
    } else {
        g.setBrush(QColor(0, 0, 128));
        g.setPen(Qt::NoPen);
        QPainterPath arrow;
        arrow.moveTo(3, 9);
        arrow.lineTo(13, 9);
        arrow.lineTo(13, 4);
        arrow.lineTo(21, 12);
        arrow.lineTo(13, 20);
        arrow.lineTo(13, 15);
        arrow.lineTo(3, 15);
        arrow.closeSubpath();
        g.drawPath(arrow);
    }
    return QIcon(p);
}

}  // namespace

// The drawing takes the rows from 10 to about 60 whatever the height, and Label4 starts at 1080 /
// 15 = 72 on the same picture, so the title stays clear of it. The disc is placed from the right
// edge: a width of 329 puts its centre at x 269.
QPixmap BackupPicture(int width, int height) {
    QPixmap p(width, height);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Across the top, above the titles: a folder, three sheets on their way, a disc.
    const int top = 10, h = 50;
    g.setPen(QPen(QColor(120, 90, 0), 2));
    g.setBrush(QColor(240, 200, 90));
    g.drawRect(QRectF(24, top, 24, 8));
    g.drawRoundedRect(QRectF(24, top + 6, 64, h - 6), 4, 4);
    g.setPen(QPen(QColor(150, 150, 160), 1));
    g.setBrush(Qt::white);
    // The sheets climb to the right: their tops lie at 24, 20 and 16.
    for (int i = 0; i < 3; ++i) g.drawRect(QRectF(110 + i * 36, top + 14 - i * 4, 20, 26));
    g.setPen(QPen(QColor(60, 60, 90), 2));
    g.setBrush(QColor(200, 205, 225));
    const QPointF disc(width - 60, top + h / 2.0);
    g.drawEllipse(disc, h / 2.0, h / 2.0);
    g.setBrush(Qt::white);
    g.drawEllipse(disc, 6, 6);
    return p;
}

// ---- Form_User ----

Form_User::Form_User(BackupState& st, BackupProgram& program) : st_(st), program_(program) {
    setObjectName("Form_User");
    resize(330, 150);
    // The lookup gives an empty text when the language file has none, so each caption brings its
    // own default here.
    std::string title = LangTextNoFallback(st, "Form", "Title", "Form_User");
    setWindowTitle(Q(title.empty() ? "User & Password" : title));
    Combo_User = Make<QComboBox>(this, "Combo_User", 20, 16, 290, 26);
    Text_Password = Make<QLineEdit>(this, "Text_Password", 20, 56, 290, 26);
    Text_Password->setEchoMode(QLineEdit::Password);
    std::string ok = LangTextNoFallback(st, "Command", "Command_OK_C", "Form_User");
    std::string cancel = LangTextNoFallback(st, "Command", "Command_Cancel_C", "Form_User");
    Command_OK = Make<QPushButton>(this, "Command_OK", 20, 104, 130, 30);
    Command_OK->setText(Q(ok.empty() ? "OK" : ok));
    // Enter in the password field then works like a click on OK.
    Command_OK->setDefault(true);
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", 180, 104, 130, 30);
    Command_Cancel->setText(Q(cancel.empty() ? "Отмена" : cancel));
    // The tips of the station's shared login language file.
    Combo_User->setToolTip(Q(LangTextNoFallback(st, "ComboBoxes", "Combo_User_TTT", "Form_User")));
    Command_OK->setToolTip(Q(LangTextNoFallback(st, "Command", "Command_OK_TTT", "Form_User")));
    Command_Cancel->setToolTip(Q(LangTextNoFallback(st, "Command", "Command_Cancel_TTT", "Form_User")));
    QObject::connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    QObject::connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    FixedDialog(*this);
    Centre(*this);
}

// Fills the role list, which stays empty after the constructor. With ConsoleCur other than 1 it
// ends the program and returns false, and OpenLogin then doesn't show the window.
bool Form_User::ПодготовитьФорму() {
    if (st_.ConsoleCur != 1) {
        ShowBox(st_, "ConsoleCur is not equal \"1\"", MsgIcon::Critical);
        st_.EndProgram();
        return false;
    }
    Combo_User->addItem(Q(RoleText(st_, 0)));
    Combo_User->addItem(Q(RoleText(st_, 1)));
    Combo_User->setCurrentIndex(1);
    return true;
}

bool Form_User::Form_Load() { return ПодготовитьФорму(); }

void Form_User::Command_OK_Click() {
    // Backup is the mode unless Form1 changes it. When RecoveryOff skips that dialog, this 0 is
    // what Form_Backup loads with.
    st_.BackupMode = 0;
    const int role = Combo_User->currentIndex();
    // currentIndex is -1 when nothing is selected.
    if (role < 0) return;
    const core::PasswordSetting& p = role == 0 ? core::kPhysicianPassword : core::kAssistantPassword;
    if (!core::CheckPassword(st_.ctx, p, Text_Password->text().toStdString())) {
        ShowBox(st_, LangTextNoFallback(st_, "Messages", "String3001", "Form_User"), MsgIcon::Critical);
        Text_Password->clear();
        return;
    }
    // The first role becomes UserMode 1 and the second becomes 3; the combo index itself is not
    // stored.
    st_.UserMode = role == 0 ? 1 : 3;
    // A nonzero RecoveryOff goes straight to the working window, so no restore can be chosen.
    // Either call unloads this window while its handler is still running, which Unload allows for.
    if (IniGetIntNoLimit(st_, "BACKUP", "RecoveryOff", 0) != 0)
        program_.OpenBackup();
    else
        program_.OpenMode();
}

void Form_User::Command_Cancel_Click() { st_.EndProgram(); }
// QDialog calls reject for Esc and for the close button, so both end the program just as Cancel
// does.
void Form_User::reject() { st_.EndProgram(); }

// ---- Form1 ----

Form1::Form1(BackupState& st, BackupProgram& program) : st_(st), program_(program) {
    setObjectName("Form1");
    resize(500, 190);
    setFont(WindowFont(9.75, true));
    for (int i = 0; i < 3; ++i) {
        Option1[i] = Make<QRadioButton>(this, "Option1", 24, 18 + i * 36, 460, 28);
        // The button's position is also the BackupMode it stands for: 0 backup, 1 restore from the
        // basic backup, 2 restore from the reserved one.
        Option1[i]->setProperty("index", i);
    }
    Command2 = Make<QPushButton>(this, "Command2", 24, 138, 200, 34);
    Command1 = Make<QPushButton>(this, "Command1", 276, 138, 200, 34);
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    FixedDialog(*this);
    Centre(*this);
}

void Form1::Form_Load() {
    setWindowTitle(Q(BackupText(st_, "Form", "Form1_Title", "Mode")));
    Command2->setText(Q(BackupText(st_, "Commands", "Command_OK_C", "OK")));
    Command1->setText(Q(BackupText(st_, "Commands", "Command_Cancel_C", "Cancel")));
    Option1[0]->setText(Q(BackupText(st_, "Operations", "Operation1_C", "BACKUP")));
    Option1[1]->setText(Q(BackupText(st_, "Operations", "Operation2_C", "RECOVERY DATA FROM BASIC BACKUP")));
    Option1[2]->setText(Q(BackupText(st_, "Operations", "Operation3_C", "RECOVERY DATA FROM RESERVED BACKUP")));
    // One option is checked from the start, so Command2_Click finds a mode to store even if the
    // operator touches nothing.
    Option1[0]->setChecked(true);
    // -1 passes the start as "not in use": there is no reserved location to restore from.
    if (IniGetIntSaveNoLimit(st_, "BACKUP", "UseReservedBackup", 0) != 1) Option1[2]->setEnabled(false);
}

void Form1::Command2_Click() {
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) st_.BackupMode = i;
    // Form_Load of the next window exchanges paths according to BackupMode, so the mode must be
    // stored before this call.
    program_.OpenBackup();
}

void Form1::Command1_Click() { st_.EndProgram(); }
void Form1::reject() { st_.EndProgram(); }

// ---- Form_Backup ----

Form_Backup::Form_Backup(BackupState& st, BackupProgram& program) : st_(st), program_(program) {
    setObjectName("Form_Backup");
    resize(Twips(0, 0, 8715, 5130).size());
    setFont(WindowFont(9.75, true));
    // The selector limits the grey to the dialog itself; a bare rule would also reach the child
    // widgets.
    setStyleSheet("QDialog#Form_Backup { background: rgb(157, 157, 162); }");
    Picture2 = Make<QLabel>(this, "Picture2", Twips(3720, 120, 4935, 3735));
    Picture2->setPixmap(BackupPicture(Picture2->width(), Picture2->height()));
    // A child of Picture2, so its position counts from the picture's corner and not from the
    // window's.
    Label4 = Make<QLabel>(Picture2, "Label4", Twips(120, 1080, 4695, 1455));
    Label4->setFont(WindowFont(18, true));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    Colour(Label4, QColor(255, 0, 0));
    Label1 = Make<QLabel>(Picture2, "Label1", Twips(120, 3000, 4815, 615), "BACKUP:");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Colour(Label1, QColor(255, 0, 0));
    Picture1 = Make<QLabel>(this, "Picture1", Twips(120, 120, 3495, 4335));
    Picture1->setStyleSheet("background: rgb(192, 192, 192);");
    const int tops[] = {120, 480, 1080, 1560, 2040, 2520, 3000};
    for (int i = 0; i < 7; ++i) {
        // The second and last captions get taller labels for wrapped text: 495 / 15 = 33 and 615 /
        // 15 = 41 pixels against 25 for the others.
        const int height = i == 1 ? 495 : i == 6 ? 615 : 375;
        Label3[i] = Make<QLabel>(Picture1, "Label3", Twips(120, tops[i], 3135, height));
        Label3[i]->setProperty("index", i);
        Label3[i]->setWordWrap(true);
        Colour(Label3[i], QColor(128, 128, 128));
    }
    Label_FileCopy = Make<QLabel>(Picture1, "Label_FileCopy", Twips(120, 3840, 3255, 375));
    Label_FileCopy->setAlignment(Qt::AlignCenter);
    Label_FileCopy->setFrameShape(QFrame::Box);
    ProgressBar1 = Make<QProgressBar>(this, "ProgressBar1", Twips(3720, 3960, 4935, 495));
    // A starting range only; the run can set another maximum through SetStepCount.
    ProgressBar1->setRange(0, 7);
    ProgressBar1->setValue(0);
    Command_Begin = Make<QPushButton>(this, "Command_Begin", Twips(120, 4560, 3495, 495));
    Command_Begin->setIcon(ButtonPicture(false));
    Check_Cancel = Make<QCheckBox>(this, "Check_Cancel", Twips(5040, 4560, 3615, 495));
    Check_Cancel->setIcon(ButtonPicture(true));
    Label2 = Make<QLabel>(this, "Label2", Twips(4200, 4560, 375, 375));
    Label2->setVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(2000);
    QObject::connect(Command_Begin, &QPushButton::clicked, this, [this] { Command_Begin_Click(); });
    // The box keeps its state, so clearing it again before the next tick withdraws the cancel.
    QObject::connect(Check_Cancel, &QCheckBox::clicked, this, [this] { Check_Cancel_Click(); });
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    FixedDialog(*this);
    Centre(*this);
}

Form_Backup::~Form_Backup() {
    // The run holds a reference to this window as its view, so it is abandoned here, while the
    // labels still exist. After a cancel this is a second call for the same run, so Abandon must
    // bear repeating.
    if (run_) run_->Abandon();
}

// Must run once per window, since a second swap in mode 1 would turn the direction back.
void Form_Backup::Form_Load() {
    core::AppContext& ctx = st_.ctx;
    if (st_.BackupMode == 1) {
        st_.UseReservedBackup = 0;
        // The source is WorkPath and the target BackupPath in every mode, so a restore exchanges
        // them. With work D and backup B, the run now reads from B and writes to D.
        std::swap(ctx.WorkPath, st_.BackupPath);
    } else if (st_.BackupMode == 2) {
        st_.UseReservedBackup = 0;
        // BackupPath has to take the working path before the next line overwrites it. With work D
        // and reserved backup R, the run reads from R and writes to D.
        st_.BackupPath = ctx.WorkPath;
        ctx.WorkPath = st_.ReservedBackupPath;
    }
    setWindowTitle(Q(BackupText(st_, "Form", "Title", "Backup")));
    struct Caption {
        const char* key;
        const char* text;
    };
    // The order is that of the step numbers ShowStep receives as its pattern.
    const Caption steps[] = {
        {"Label_Prep_C", "Preparation"},
        {"Label_CopyBasImages_C", "Copying of basic data"},
        {"Label_CopyIXOImages_C", "Copying of IXO images"},
        {"Label_CopyBMPImages_C", "Copying of BMP images"},
        {"Label_CopyBMPSImages_C", "Copying of BMPS images"},
        {"Label_CopyRTFFiles_C", "Copying of RTF files"},
        {"Label_CopyTXTFiles_C", "Copying of TXT files"},
    };
    for (int i = 0; i < 7; ++i) Label3[i]->setText(Q(BackupText(st_, "Labels", steps[i].key, steps[i].text)));
    Command_Begin->setText(Q(BackupText(st_, "Commands", "Command_Begin_C", "Begin")));
    Check_Cancel->setText(Q(BackupText(st_, "Commands", "Command_Cancel_C", "Cancel")));
    Label4->setText(Q(OperationTitle(st_, st_.BackupMode)));
    Label1->setText(Q(BackupText(st_, "Labels", "Label1_C", "BACKUP:")));
}

// WorkPath is already the source after Form_Load, so for a restore this checks the backup and not
// the working data.
bool Form_Backup::CheckSourceData() {
    const std::string& w = st_.ctx.WorkPath;
    return FileExistsFlag(w + "\\RTF\\backup_t.rtf") > 0 && core::AnyImageFilesPresent(st_.ctx) > 0 &&
           examstore::ExamListFileIsWhole(st_.ctx, w + "\\Exams\\exams.dat");
}

bool Form_Backup::ConfirmRestore() {
    const std::string lockFile =
        st_.lumbraLockFile.empty() ? core::DefaultInstanceLockFile(st_.ctx) : st_.lumbraLockFile;
    // A title read from the lock file refuses the restore before any question is asked.
    if (platform::ReadHeldLockTitle(platform::ResolvePath(lockFile).string())) {
        ShowBox(st_, BackupText(st_, "Messages", "String07", "Close Lumbra before its data are restored."),
                MsgIcon::Critical);
        return false;
    }
    const std::string list = st_.ctx.WorkPath + "\\Exams\\exams.dat";
    // Stays in the question when the list's time can't be read.
    std::string date = "?";
    if (auto t = platform::LastWriteLocal(list)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", t->day, t->month, t->year, t->hour, t->minute);
        date = buf;
    }
    // A list of 2516 bytes gives (2516 - 284) / 1116 = 2. A remainder under 1116 bytes isn't
    // counted, and an unreadable size is taken as 284, which gives 0.
    const std::int64_t count = std::max<std::int64_t>(0, (platform::FileSize(list).value_or(284) - 284) / 1116);
    QString text = Q(BackupText(st_, "Messages", "String06",
                                "The working data will be replaced by the backup of %1 (%2 examinations). Go on?"))
                       .arg(Q(date))
                       .arg(count);
    // With no way to ask, the answer is no.
    if (!st_.ctx.messages) return false;
    // The second button, No, is the default, and any result other than Yes refuses.
    return st_.ctx.messages->ShowWithDefault(text.toStdString(), "backup", MsgIcon::Question,
                                             platform::ui::MsgButtons::YesNo, platform::ui::MsgDefault::Second) ==
           platform::ui::MsgResult::Yes;
}

bool Form_Backup::ConfirmIncompleteRestore() {
    const std::vector<std::string> missing = ImagesMissingFrom(st_.ctx, st_.ctx.WorkPath);
    if (missing.empty()) return true;
    constexpr std::size_t kNamed = 10;
    std::string names;
    for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i) names += "\n" + missing[i];
    // With 12 images missing, ten are named and this line marks the rest, while the message gives
    // the full 12. With exactly ten there is no mark.
    if (missing.size() > kNamed) names += "\n…";
    const QString text =
        Q(BackupText(st_, "Messages", "String14",
                     "This backup is not complete: %1 images named in its list are missing:"))
            .arg(missing.size()) +
        Q(names) + "\n\n" + Q(BackupText(st_, "Messages", "String15", "Restore it all the same?"));
    if (!st_.ctx.messages) return false;
    return st_.ctx.messages->ShowWithDefault(text.toStdString(), "backup", MsgIcon::Warning,
                                             platform::ui::MsgButtons::YesNo, platform::ui::MsgDefault::Second) ==
           platform::ui::MsgResult::Yes;
}

void Form_Backup::Command_Begin_Click() {
    // Read before StartBackupLog, so the log starts with the setting already in the state.
    st_.CreateLogFile = IniGetIntSaveNoLimit(st_, "Backup", "CreateLogFile", 1);
    StartBackupLog(st_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A second click would replace run_ while the first run is under way.
    Command_Begin->setEnabled(false);
    if (!CheckSourceData()) {
        // Takes the wait cursor off before the message box opens.
        RunEnded();
        ShowBox(st_, "Backup data are corrupted. Connect with developers", MsgIcon::Critical);
        End();
        return;
    }
    // A backup asks nothing. For a restore the missing images come first, and one refusal ends the
    // program without creating a run.
    if (st_.BackupMode != 0 && (!ConfirmIncompleteRestore() || !ConfirmRestore())) {
        RunEnded();
        End();
        return;
    }
    run_ = std::make_unique<BackupRun>(st_, *this);
    // Nothing is copied in this handler; the first step comes with the first tick, two seconds
    // later.
    Timer1->start();
}

void Form_Backup::Check_Cancel_Click() {
    // The timer alone doesn't tell whether a run exists, because it is stopped during each tick;
    // run_ covers that time.
    if (!Timer1->isActive() && !run_) End();
    // During a run the box only changes; the next tick acts on it.
}

void Form_Backup::Timer1_Timer() {
    // No step starts while a box of the run is open: the timer waits for the tick's end.
    Timer1->stop();
    // ending_ catches a tick that arrives after End, while the program is closing.
    if (!run_ || ending_) return;
    if (Check_Cancel->isChecked()) {
        RunEnded();
        run_->Abandon();
        ShowBox(st_, BackupText(st_, "Messages", "String08", "BACKUP is not ending!"), MsgIcon::Warning);
        End();
        return;
    }
    // The timer restarts after the step, so two seconds lie between the end of one step and the
    // next. A step can end the program itself through BackupRun::Critical, so both the result and
    // st_.ended must allow another tick.
    if (run_->ВыполнитьBACKUP() == TickResult::Continue && !st_.ended) Timer1->start();
}

// Closing the window doesn't wait for a tick as the cancel box does: the run is abandoned at once.
void Form_Backup::reject() {
    if (run_) run_->Abandon();
    End();
}

void Form_Backup::End() {
    ending_ = true;
    Timer1->stop();
    st_.EndProgram();
}

void Form_Backup::SetTitle(const std::string& text) { Label4->setText(Q(text)); }
void Form_Backup::SetStepCount(int n) { ProgressBar1->setMaximum(n); }

void Form_Backup::ShowStep(int n, const std::string& caption, int pattern) {
    // QProgressBar ignores a value beyond its maximum, so step 9 of 7 is shown as 7 instead of
    // leaving the bar where it was.
    ProgressBar1->setValue(std::min(n, ProgressBar1->maximum()));
    // The step runs inside the timer's handler, so an ordinary update would not be painted until
    // it returns.
    ProgressBar1->repaint();
    Label1->setText(Q(caption));
    Label1->repaint();
    // A negative pattern changes the bar and the caption but leaves the step colours alone.
    if (pattern < 0) return;
    // Pattern 2 shows captions 0 and 1 in light blue as done, 2 in dark blue as current and 3 to 6
    // in grey. Pattern 7 marks all seven as done.
    for (int i = 0; i < 7; ++i)
        Colour(Label3[i], i < pattern ? QColor(128, 128, 255) : i == pattern ? QColor(0, 0, 128) : QColor(128, 128, 128));
}

// Called for the files during copying, hence the immediate repaint; an empty name clears the line.
void Form_Backup::ShowFileName(const std::string& name) {
    Label_FileCopy->setText(Q(name));
    Label_FileCopy->repaint();
}

// Override cursors stack in Qt, so the loop removes them all. With none set it does nothing, which
// makes repeated calls harmless.
void Form_Backup::RunEnded() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- the chain ----

namespace {

template <class W>
void Unload(std::unique_ptr<W>& w) {
    // Null is normal here: mode_ is empty when the login opened the working window directly.
    if (!w) return;
    // release empties the pointer without deleting, so ownership passes to deleteLater and the
    // window is deleted once, from the event loop.
    W* old = w.release();
    old->hide();
    old->deleteLater();  // it may be the window whose handler is running
}

}  // namespace

BackupProgram::~BackupProgram() = default;

void BackupProgram::OpenLogin() {
    user_ = std::make_unique<Form_User>(st_, *this);
    // The login stays owned but unshown when its load fails.
    if (!user_->Form_Load()) return;
    user_->show();
}

void BackupProgram::OpenMode() {
    mode_ = std::make_unique<Form1>(st_, *this);
    mode_->Form_Load();
    Unload(user_);
    mode_->show();
}

void BackupProgram::OpenBackup() {
    backup_ = std::make_unique<Form_Backup>(st_, *this);
    // Loads while the earlier windows still exist, and they are hidden before this one is shown,
    // so two windows are not on screen together.
    backup_->Form_Load();
    Unload(user_);
    Unload(mode_);
    backup_->show();
}

}  // namespace backup
