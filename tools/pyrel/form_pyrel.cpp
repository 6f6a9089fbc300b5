/*
 * Shows a running BurnJob in a small fixed-size dialog. The constructor builds the widgets and
 * starts the timer; each tick advances the job by one poll and copies its phase and percentage to
 * the window. When the job reports its end, the timer stops, the outcome is shown and the close
 * button is enabled. Texts come from the language data, with English defaults.
 */
#include "tools/pyrel/form_pyrel.h"

#include "core/apply_language.h"
#include "core/language.h"

namespace pyrel {

// The widgets belong to the dialog, which deletes them. The context and the job are held by
// reference only and must outlive the window.
Form_Pyrel::Form_Pyrel(const core::AppContext& ctx, BurnJob& job, QWidget* parent)
    : QDialog(parent),
      Label_Title(new QLabel(this)),
      Label_Phase(new QLabel(this)),
      ProgressBar1(new QProgressBar(this)),
      Label_Result(new QLabel(this)),
      Command_Close(new QPushButton(this)),
      Timer_Burn(new QTimer(this)),
      ctx_(ctx),
      job_(job) {
    setObjectName("Form_Pyrel");
    setFixedSize(480, 190);
    Label_Title->setObjectName("Label_Title");
    Label_Title->setGeometry(16, 12, 448, 22);
    QFont bold = Label_Title->font();
    bold.setBold(true);
    Label_Title->setFont(bold);
    Label_Phase->setObjectName("Label_Phase");
    Label_Phase->setGeometry(16, 44, 448, 20);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(16, 70, 448, 22);
    ProgressBar1->setRange(0, 100);
    Label_Result->setObjectName("Label_Result");
    Label_Result->setGeometry(16, 100, 448, 40);
    Label_Result->setWordWrap(true);
    Command_Close->setObjectName("Command_Close");
    Command_Close->setGeometry(364, 148, 100, 28);
    // Stays disabled until the job has ended, see Timer_Burn_Timer.
    Command_Close->setEnabled(false);
    Timer_Burn->setObjectName("Timer_Burn");
    Timer_Burn->setInterval(200);
    core::ApplyLanguage(ctx_, *this);
    Label_Phase->setText(QString::fromStdString(Text("String1", "Preparing the disc image...")));
    Label_Result->clear();
    connect(Command_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Timer_Burn, &QTimer::timeout, this, [this] { Timer_Burn_Timer(); });
    Timer_Burn->start();
}

std::string Form_Pyrel::Text(const char* key, const char* def) const {
    const std::string t = core::LangText(ctx_, "Form_Pyrel", "Messages", key);
    return t.empty() ? def : t;
}

// Results -1 to -5 pick String8 to String12: -3 gives n = 3, key "String10" and the third default.
// Any other result returns the message unchanged.
std::string Form_Pyrel::FailureText(std::int32_t result, const std::string& message) const {
    // The answer files keep the tool's own English words; the window says them in the
    // station's language, with what follows them (a path, the burner's last lines) as it is.
    static const char* const kDefaults[] = {"The burn request could not be read",
                                            "The folder to burn does not exist",
                                            "The burning program could not be started",
                                            "The disc image could not be written",
                                            "The disc could not be burned"};
    const int n = -result;
    if (n < 1 || n > int(std::size(kDefaults))) return message;
    const std::string key = "String" + std::to_string(7 + n);
    std::string text = Text(key.c_str(), kDefaults[n - 1]);
    // Cut at the first ": " only, so colons further on stay in the detail.
    const std::size_t colon = message.find(": ");
    const std::string detail = colon == std::string::npos ? message : message.substr(colon + 2);
    return detail.empty() ? text : text + ": " + detail;
}

void Form_Pyrel::Timer_Burn_Timer() {
    const bool more = job_.Poll();
    // Read after the poll, so the label follows the step just made. A phase other than these three
    // leaves the label as it was.
    const std::string& phase = job_.Progress().phase;
    if (phase == "Writing Lead-in") Label_Phase->setText(QString::fromStdString(Text("String1", "Preparing the disc image...")));
    if (phase == "Writing tracks") Label_Phase->setText(QString::fromStdString(Text("String2", "Writing the disc...")));
    if (phase == "Writing Lead-out") Label_Phase->setText(QString::fromStdString(Text("String3", "Checking the disc...")));
    ProgressBar1->setValue(job_.Percent());
    if (more) return;
    // The job is over, so it must not be polled again.
    Timer_Burn->stop();
    // After a failure the bar stays where the burn stopped.
    ProgressBar1->setValue(job_.Succeeded() ? 100 : ProgressBar1->value());
    if (job_.Succeeded()) {
        Label_Phase->setText(QString::fromStdString(Text("String4", "Finished.")));
        Label_Result->setText(QString::fromStdString(Text("String5", "The disc was written and checked.")));
    } else {
        Label_Phase->setText(QString::fromStdString(Text("String6", "The disc was not written.")));
        // A negative result is a failed burn. Failure without one means that the check of the disc
        // did not pass.
        const std::string why = job_.Progress().result < 0 ? FailureText(job_.Progress().result, job_.Progress().message)
                                                           : Text("String7", "The check of the written disc failed.");
        Label_Result->setText(QString::fromStdString(why));
    }
    Command_Close->setEnabled(true);
    // A disabled button cannot take the focus, so this follows the enabling.
    Command_Close->setFocus();
}

}  // namespace pyrel
