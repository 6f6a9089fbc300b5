/*
 * Lays out the archiving window entirely in code and answers some of its buttons: opening an
 * archive disc, repairing the archive database and writing a language file. The constructor makes
 * the controls and timers first and wires them last, because the handlers work on them. The
 * handlers here take paths and options from the writer's context and settings. Optional hooks can
 * stand in for starting a program or opening a folder.
 */
#include "archivewriter/archiving/form_arh.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QUrl>

#include "archivewriter/archiving/burn_texts.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/common/writer_messages.h"
#include "archivewriter/selection/archive_database_repair.h"
#include "archivewriter/archiving/run_window_progress.h"
#include "core/language.h"
#include "core/apply_language.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/ui/make_control.h"

namespace archivewriter {

namespace {

using platform::ui::Make;

// Positions and sizes are designed in twips, 15 to a pixel at 96 dpi.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// Sizes are given in points and may be fractional, such as 9.75 or 8.25, which is why
// setPointSizeF is used. Points follow the screen's resolution while the controls' rectangles are
// fixed pixels, so a larger font needs a check that its text still fits.
QFont DesignFont(double points) {
    QFont f("MS Sans Serif");
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The timer is only prepared: setting the interval does not start it. Once started it repeats
// until stopped, and the parent deletes it.
QTimer* MakeTimer(QObject* parent, const char* name, int ms) {
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(ms);
    return t;
}

}  // namespace

// Order matters here: a control must exist before it is styled, used as a parent or connected.
// Children are owned by their Qt parent, so the plain pointers kept in the members need no delete.
Form_Arh::Form_Arh(ArchiveWriter& w, FormArhHooks hooks, QWidget* parent)
    : QDialog(parent), w_(w), hooks_(std::move(hooks)) {
    setObjectName("Form_Arh");
    setWindowTitle(QString::fromUtf8("Архивация снимков"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The design size 12240 by 8670 twips gives 816 by 578 pixels. The size is fixed because the
    // controls stand at absolute positions and no layout would move them.
    setFixedSize(Twips(0, 0, 12240, 8670).size());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x9D, 0x9D, 0xA2));
    setPalette(pal);
    setAutoFillBackground(true);
    // Child widgets inherit this font, so only those that need another size set their own below.
    setFont(DesignFont(9.75));

    Label_IsData = Make<QLabel>(this, "Label_IsData", Twips(2520, 120, 7575, 615));
    Label_IsData->setAlignment(Qt::AlignCenter);
    Label_IsData->setWordWrap(true);
    Label_Work = Make<QLabel>(this, "Label_Work", Twips(2520, 840, 7575, 615));
    Label_Work->setFont(DesignFont(24));
    Label_Work->hide();
    Image1 = Make<QLabel>(this, "Image1", Twips(10200, 120, 1935, 1935));
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);

    RichTextBox1 = Make<platform::ui::RichTextBox>(this, "RichTextBox1", Twips(2520, 2160, 9615, 5655));
    // The list covers exactly the rectangle of RichTextBox1, 641 by 377 pixels at 168, 144, so the
    // two cannot be read at the same time. A change to one position belongs in both.
    ListView_Exam = Make<QTreeView>(this, "ListView_Exam", Twips(2520, 2160, 9615, 5655));
    ExamList = new selection::ArcExamListModel(ListView_Exam);
    ListView_Exam->setModel(ExamList);
    ListView_Exam->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for the rest, which keeps long lists quick.
    // It holds only while the rows are equally high.
    ListView_Exam->setUniformRowHeights(true);
    ListView_Exam->setAllColumnsShowFocus(true);
    ListView_Exam->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView_Exam->setFont(DesignFont(8.25));
    ListView_Exam->header()->setStretchLastSection(false);
    ListView_Exam->header()->setSectionResizeMode(QHeaderView::Interactive);
    // As the sections can be dragged, a minimum of 0 also lets the operator close a column
    // completely.
    ListView_Exam->header()->setMinimumSectionSize(0);
    // These columns are narrowed to nothing rather than removed, so their values stay in the model
    // and the column numbers do not shift. The model must be set before this, as the header
    // ignores sections it does not have.
    for (int c : {kIntCodeColumn, kNumColumn}) ListView_Exam->header()->resizeSection(c, 0);

    Picture1 = Make<QFrame>(this, "Picture1", Twips(120, 120, 2295, 8415));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < 7; ++i) {
        const std::string name = "Label_ContWork_" + std::to_string(i);
        // Positions inside this panel are mostly plain pixels, not twips. The labels stand 44
        // pixels apart: the last, i = 6, starts at 272 and ends at 312, just above Label_Count at
        // 326.
        Label_ContWork[std::size_t(i)] = Make<QLabel>(Picture1, name.c_str(), QRect(6, 8 + 44 * i, 141, 40));
        Label_ContWork[std::size_t(i)]->setWordWrap(true);
    }
    // The burning's fixed texts ("Закрытие образа диска  и проверка  90%") need three lines here.
    Label_Count = Make<QLabel>(Picture1, "Label_Count", QRect(6, 326, 141, 50), "Count: ");
    Label_Count->setWordWrap(true);
    Label_Count->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Volume = Make<QLabel>(Picture1, "Label_Volume", QRect(6, 378, 141, 22), "Common:");
    ProgressBar1 = Make<QProgressBar>(Picture1, "ProgressBar1", QRect(6, 406, 141, 17));
    ProgressBar1->setTextVisible(false);
    Shape1 = Make<QFrame>(Picture1, "Shape1", QRect(66, 430, 20, 20));
    Shape1->setStyleSheet("background-color: cyan;");
    Shape1->hide();
    Command_Burn = Make<QPushButton>(Picture1, "Command_Burn", QRect(6, 470, 141, 36), "Burn disk");
    Cmd_Explor = Make<QPushButton>(Picture1, "Cmd_Explor", QRect(6, 512, 36, 36), "E");
    RichTextBox2 = Make<platform::ui::RichTextBox>(Picture1, "RichTextBox2", QRect(0, 0, 10, 10));
    RichTextBox3 = Make<platform::ui::RichTextBox>(Picture1, "RichTextBox3", QRect(0, 0, 10, 10));
    RichTextBox4 = Make<platform::ui::RichTextBox>(Picture1, "RichTextBox4", QRect(0, 0, 10, 10));
    for (auto* r : {RichTextBox2, RichTextBox3, RichTextBox4}) r->hide();

    Command_Begin = Make<QPushButton>(this, "Command_Begin", Twips(3120, 7920, 2895, 615));
    Label_LabelVol = Make<QLabel>(this, "Label_LabelVol", Twips(6840, 7920, 2280, 615));
    Label_LabelVol->setFont(DesignFont(16.5));
    Label_LabelVol->setAlignment(Qt::AlignCenter);
    Command_Exit = Make<QPushButton>(this, "Command_Exit", Twips(9240, 7920, 2895, 615));
    Cmd_Minus = Make<QPushButton>(this, "Cmd_Minus", Twips(2640, 7920, 360, 360), "-");
    Cmd_Plus = Make<QPushButton>(this, "Cmd_Plus", Twips(2640, 8280, 360, 360), "+");
    // Hidden at first but connected below, so it works as soon as it is shown.
    Cmnd_Reparire = Make<QPushButton>(this, "Cmnd_Reparire", Twips(6240, 7920, 480, 615), "R");
    Cmnd_Reparire->hide();
    Command1 = Make<QPushButton>(this, "Command1", Twips(0, 0, 375, 375));
    Command2 = Make<QPushButton>(this, "Command2", Twips(0, 0, 375, 375));
    Комманда1 = Make<QPushButton>(this, "Комманда1", Twips(0, 0, 375, 375), "Комманда1");
    for (auto* b : {Command1, Command2, Комманда1}) b->hide();

    // The controls made with this frame as parent are placed relative to it and stay invisible
    // while it is hidden, whatever their own state.
    Picture_RusOperator = Make<QFrame>(this, "Picture_RusOperator", Twips(0, 0, 6135, 4815));
    Picture_RusOperator->hide();
    QWidget* op = Picture_RusOperator;
    Cmd_RusArch = Make<QPushButton>(op, "Cmd_RusArch", Twips(120, 120, 5775, 615), "Выполнить архивацию на CD/DVD");
    Cmd_Test = Make<QPushButton>(op, "Cmd_Test", Twips(120, 1560, 5775, 615), "Проверить архивный диск");
    Cmd_Explorer = Make<QPushButton>(op, "Cmd_Explorer", Twips(5280, 840, 615, 615), "E");
    // Hidden on its own account as well, so showing the frame does not bring it up. The same holds
    // for Label4 to Label6 and Lbl4 below.
    Cmd_Explorer->hide();
    Label_Funct = Make<QLabel>(op, "Label_Funct", Twips(120, 3960, 3360, 240));
    Label_Result = Make<QLabel>(op, "Label_Result", Twips(120, 4200, 3360, 240));
    Label_Message = Make<QLabel>(op, "Label_Message", Twips(120, 4440, 3360, 240));
    Label_Phase = Make<QLabel>(op, "Label_Phase", Twips(3600, 3960, 2295, 240));
    Label_State = Make<QLabel>(op, "Label_State", Twips(3600, 4440, 2295, 240));
    Label4 = Make<QLabel>(op, "Label4", Twips(120, 3960, 600, 240));
    Label5 = Make<QLabel>(op, "Label5", Twips(120, 4200, 600, 240));
    Label6 = Make<QLabel>(op, "Label6", Twips(120, 4440, 600, 240));
    for (auto* l : {Label4, Label5, Label6}) l->hide();
    // Lies over the area of the status labels at the frame's lower left, so showing it calls for
    // those labels to be empty or hidden.
    Lbl4 = Make<QLabel>(op, "Lbl4", Twips(120, 4080, 3360, 615), "Запишите на диске эту метку");
    Lbl4->setWordWrap(true);
    Lbl4->hide();

    Timer_Auto = MakeTimer(this, "Timer_Auto", 1100);
    Timer1 = MakeTimer(this, "Timer1", 1000);
    Timer_WriteCD = MakeTimer(this, "Timer_WriteCD", 500);

    // Enter presses this button unless another push button has the focus. While it is disabled,
    // Enter does nothing through it.
    Command_Begin->setDefault(true);
    // The archiving run and the burning connect these; until then they are visibly off.
    for (QPushButton* b : {Command_Begin, Cmd_RusArch, Command_Burn, Cmd_Explor, Cmd_Explorer, Cmd_Minus, Cmd_Plus})
        b->setEnabled(false);

    // The connecting calls come after the loop that disables the buttons; placed before it, any
    // button they enable would be switched off again.
    ConnectRun();
    connect(Command_Exit, &QPushButton::clicked, this, [this] { Command_Exit_Click(); });
    connect(Cmd_Test, &QPushButton::clicked, this, [this] { Cmd_Test_Click(); });
    connect(Комманда1, &QPushButton::clicked, this, [this] { Комманда1_Click(); });
    connect(Cmnd_Reparire, &QPushButton::clicked, this, [this] { Cmnd_Reparire_Click(); });
    ConnectBurning();
    ConnectListHandlers();
}

void Form_Arh::Cmd_Test_Click() {
    // Nothing on the disc is run: a disc that carries the viewer is opened with the viewer
    // installed here, maximised; without one the disc's folder is shown.
    const std::string drive = w_.settings.ArcDrive;
    // A size of zero or less counts as no data, so an empty file is treated like a missing one.
    if (core::FileSizeOrMissing(drive + "\\DovexIXO.exe") <= 0) {
        ShowWriterMessage(w_.ctx, BurnText(w_.ctx, "Данные не найдены!"), platform::ui::MsgIcon::Warning);
        return;
    }
    // Only the first two characters are kept, so a setting of "E:" or "E:\data" gives "E:\". The
    // backslash matters: "E:" alone would mean the current folder of that drive.
    const std::string folder = platform::ResolvePath(drive.substr(0, 2) + "\\").string();
    const std::string viewer = platform::ResolveProgram(w_.ctx.AppPath + "\\DovexIXO.exe").string();
    if (!viewer.empty()) {
        const std::vector<std::string> argv{viewer, folder};
        // A hook that is set replaces the real start and gets the same arguments: the viewer's
        // path first, then the disc's root.
        if (hooks_.startProgram) hooks_.startProgram(argv, 3);
        else platform::StartProgramArgs(argv, 3);
    } else if (hooks_.openFolder) {
        hooks_.openFolder(folder);
    } else {
        // fromLocalFile is needed because a bare "E:\" would be parsed as a URL whose scheme is
        // the drive letter.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
    }
}

// The call structure carries addresses of the context, the settings and the local progress object,
// so the repair must be done with them when it returns.
void Form_Arh::Cmnd_Reparire_Click() {
    const auto text = [this](const char* key) { return core::LangTextNoFallback(w_.ctx, "Form_Arh", "Messages", key); };
    WindowProgress progress(this, ProgressBar1);
    selection::RepairCall call;
    call.ctx = &w_.ctx;
    call.userMode = w_.settings.UserMode;
    // The texts are matched by position, so their order must stay that of the fields they fill.
    call.texts = {text("RepairQuestion"), text("RepairIndexUnreadable"), text("RepairFailed")};
    call.writer = &w_.settings;
    call.progress = &progress;
    // The namespace is required: the bare name would mean this member function, which takes no
    // argument.
    selection::Cmnd_Reparire_Click(call);
    // Empties the bar once the repair returns, whatever its outcome, so that no old progress stays
    // on the window.
    ProgressBar1->setValue(0);
}

// Passes this window itself to the language writer, with Form_Arh.rus in the program's folder as
// the target. The constructor hides its button, so an operator does not normally reach it.
void Form_Arh::Комманда1_Click() { core::WriteLanguageFile(w_.ctx, *this, w_.ctx.AppPath + "\\Form_Arh.rus"); }

}  // namespace archivewriter
