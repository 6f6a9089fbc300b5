/*
 * Builds three small dialogs with fixed pixel layouts converted from twips, and reads the
 * predefined label texts that the first of them offers. Form_Text writes the chosen text into a
 * label owned by its caller, and its done() hides that label unless OK was pressed.
 * Form_ServerIsBusy polls for a marker file once a second and closes itself when the file has gone
 * or the tick limit is passed. Form_Process is driven from outside: its caller sets the range,
 * then the value and caption, which are painted at once.
 */
#include "workstation/shell/small_dialogs.h"

#include <QApplication>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"

namespace shell {

namespace {

// 1440 twips to the inch at 96 dots per inch give 15 twips per pixel, so a width of 5025 becomes
// 335 pixels.
constexpr int kTwips = 15;

void ToolWindow(QDialog& d, const char* name, const char* caption, int widthTwips, int heightTwips) {
    d.setObjectName(name);
    d.setWindowTitle(caption);
    d.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setFixedSize(widthTwips / kTwips, heightTwips / kTwips);
    d.setStyleSheet("QDialog { background-color: rgb(157, 157, 159); }");
}

QFont SansBold(int points, bool bold = true) {
    QFont f("MS Sans Serif", points);
    f.setBold(bold);
    return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::vector<std::string> PictureTexts(const core::AppContext& ctx) {
    std::int32_t n = core::IniGetIntSave(ctx, "PictureText", "Num", 0);
    std::vector<std::string> texts;
    // The key has two digits, hence the limit of 99 whatever Num says. Num = 3 reads PT01, PT02
    // and PT03; zero or a negative number gives an empty list.
    for (std::int32_t i = 1; i <= n && i <= 99; ++i) {
        texts.push_back(core::IniGetStrSave(ctx, "PictureText",
                                            "PT" + core::ZeroPad(static_cast<std::int16_t>(i), 2), ""));
    }
    return texts;
}

Form_Text::Form_Text(const core::AppContext& ctx, QLabel* labelText, QCheckBox* textTool, QWidget* parent)
    : QDialog(parent),
      Text1(new QTextEdit(this)),
      List1(new QListWidget(this)),
      Command_OK(new QPushButton("OK", this)),
      Command_Exit(new QPushButton("Close", this)),
      labelText_(labelText),
      textTool_(textTool) {
    ToolWindow(*this, "Form_Text", "Text", 5025, 2580);
    Text1->setObjectName("Text1");
    List1->setObjectName("List1");
    Command_OK->setObjectName("Command_OK");
    Command_Exit->setObjectName("Command_Exit");
    Text1->setStyleSheet("color: white; background-color: black;");
    Text1->setFont(SansBold(18));
    List1->setFont(SansBold(12));
    Text1->setGeometry(8, 8, 200, 120);
    List1->setGeometry(216, 8, 106, 120);
    Command_OK->setGeometry(8, 134, 96, 26);
    Command_Exit->setGeometry(226, 134, 96, 26);
    // Only the family is replaced: the box keeps its 18 points, the list its 12, and both stay
    // bold.
    if (!ctx.UserFont.empty()) {
        for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(List1)}) {
            QFont f = w->font();
            f.setFamily(Q(ctx.UserFont));
            w->setFont(f);
        }
    }
    for (const std::string& t : PictureTexts(ctx)) List1->addItem(Q(t));
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Exit, &QPushButton::clicked, this, [this] { Command_Exit_Click(); });
}

void Form_Text::List1_Click() {
    if (QListWidgetItem* item = List1->currentItem()) Text1->setPlainText(item->text());
}

void Form_Text::Command_OK_Click() {
    if (labelText_) labelText_->setText(Text1->toPlainText());
    // Must be set before accept(), which runs done(): with the flag still false, done() would hide
    // the label that has just received its text.
    accepted_ = true;
    accept();
}

void Form_Text::Command_Exit_Click() {
    if (textTool_) textTool_->setChecked(false);
    reject();
}

// accept() and reject() both end here, and so does the window's close button, which QDialog turns
// into reject(). Without OK the label is hidden and its parent loses the cursor set on it.
void Form_Text::done(int r) {
    if (!accepted_ && labelText_) {
        labelText_->hide();
        if (QWidget* picture = labelText_->parentWidget()) picture->unsetCursor();
    }
    QDialog::done(r);
}

// Keeps a reference to ctx for the timer, so the context must outlive the dialog. The timer starts
// here, before the dialog is shown.
Form_ServerIsBusy::Form_ServerIsBusy(const core::AppContext& ctx, QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(this)),
      ProgressBar1(new QProgressBar(this)),
      Timer1(new QTimer(this)),
      ctx_(ctx) {
    ToolWindow(*this, "Form_ServerIsBusy", "Server State", 5565, 1020);
    setModal(true);
    Label1->setObjectName("Label1");
    ProgressBar1->setObjectName("ProgressBar1");
    Timer1->setObjectName("Timer1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("color: rgb(255, 0, 0);");
    Label1->setFont(SansBold(24, false));
    Label1->setGeometry(4, 2, width() - 8, 37);  // the 24-point line with its descent
    ProgressBar1->setGeometry(4, 41, width() - 8, 22);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label1->setText(
        Q(core::LangTextSave(ctx, "Form_Main", "Captions", "Caption1010", "Tarvix Server is busy !")));
    setCursor(Qt::WaitCursor);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

Form_ServerIsBusy::~Form_ServerIsBusy() = default;

// Both ways out call accept(), so the dialog's result does not tell them apart; Ticks() does. It
// is at most 66 when the marker has gone, since that tick is not counted, and 67 after the time
// limit, about 67 seconds.
void Form_ServerIsBusy::Timer1_Timer() {
    if (core::FileSizeOrMissing(ctx_.WorkPath + "\\IsCapture.123") < 0) {
        accept();
        return;
    }
    ++ticks_;
    ProgressBar1->setValue(ticks_ > 100 ? 100 : ticks_);
    if (ticks_ > kBusyTickLimit) accept();
}

void Form_ServerIsBusy::done(int r) {
    // Stopped first so that no later tick can call accept() on a dialog that is already closed.
    Timer1->stop();
    unsetCursor();
    if (parentWidget()) parentWidget()->unsetCursor();
    QDialog::done(r);
}

Form_Process::Form_Process(QWidget* parent)
    : QDialog(parent),
      ProgressBar1(new QProgressBar(this)),
      Label1(new QLabel("Phase: Add images...", this)) {
    ToolWindow(*this, "Form_Process", "Process", 7230, 1095);
    // The window opens at the fixed position 1103, 992 in pixels.
    move(16545 / kTwips, 14880 / kTwips);
    ProgressBar1->setObjectName("ProgressBar1");
    Label1->setObjectName("Label1");
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    ProgressBar1->setGeometry(6, 6, width() - 12, 22);
    Label1->setGeometry(6, 34, width() - 12, 22);
    ProgressBar1->setRange(min_, max_);
}

void Form_Process::MinProgressProperty(std::int32_t lMinProgress) {
    min_ = lMinProgress;
    ProgressBar1->setMinimum(min_);
}

void Form_Process::MaxProgressProperty(std::int32_t lMaxProgress) {
    // A maximum of 0 with a minimum of 0 would turn Qt's bar into an endless busy indicator, so
    // the last valid maximum is kept instead.
    if (lMaxProgress <= 0) return;
    max_ = lMaxProgress;
    ProgressBar1->setMaximum(max_);
}

// QProgressBar ignores a value outside its range, so the range has to be set before the values
// that need it.
void Form_Process::ProgressValueProperty(std::int32_t lProgressValue) {
    value_ = lProgressValue;
    ProgressBar1->setValue(value_);
    // Paints now and does not wait for the event loop, so progress stays visible while the caller
    // works on in this thread.
    ProgressBar1->repaint();
}

void Form_Process::CaptionProperty(const std::string& sCaption) {
    Label1->setText(Q(sCaption));
    Label1->repaint();
}

}  // namespace shell
