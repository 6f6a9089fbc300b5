/*
 * Lets the user write a short note about an examination and send it to one of the consoles named
 * in the settings. The patient data come from v_.PendingViewerNote, which must be filled before
 * Form_Load builds the heading and the console list. Sending takes the console number back out of
 * the chosen entry's text, so the form of that text, "#" and two digits, binds Form_Load and
 * Message together. The dialog is accepted only after the note was written, and the console is
 * then remembered for next time.
 */
#include "archiveviewer/shell/form_message.h"

#include <QGuiApplication>
#include <QScreen>

#include "archiveviewer/shell/viewer_note.h"
#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "platform/ui/make_control.h"

namespace archiveviewer {

namespace {

using platform::ui::Make;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Two digits name the console in the file name.
constexpr int kMaxConsoles = 99;

bool Russian(const Viewer& v) { return QString::fromStdString(v.ctx.LangCode).toUpper() == "RUS"; }

}  // namespace

Form_Message::Form_Message(Viewer& v, QWidget* parent) : QDialog(parent), v_(v) {
    setObjectName("Form_Message");
    setWindowTitle("Physician message");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);
    Label1 = Make<QLabel>(this, "Label1", 8, 8, 464, 22);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    Text1 = Make<QPlainTextEdit>(this, "Text1", 8, 34, 464, 150);
    Combo_Console = Make<QComboBox>(this, "Combo_Console", 8, 194, 160, 26);
    Combo_Console->setEditable(false);
    QPalette light = Combo_Console->palette();
    light.setColor(QPalette::Button, QColor(224, 224, 224));
    light.setColor(QPalette::Base, QColor(224, 224, 224));
    Combo_Console->setPalette(light);
    Command_SendTo = Make<QPushButton>(this, "Command_SendTo", 196, 192, 110, 30, "Send");
    Command_Close = Make<QPushButton>(this, "Command_Close", 362, 192, 110, 30, "Close");
    setMinimumSize(360, 160);
    resize(480, 230);
    connect(Command_SendTo, &QPushButton::clicked, this, [this] { Command_SendTo_Click(); });
    // Esc presses Close; the close box too writes nothing.
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
}

// A resizable window: the note takes the room, the buttons stay along the bottom.
void Form_Message::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The widths keep the bottom row from overlapping at the smallest size. At 360 wide the
    // console box gets 328 / 3 = 109 and ends at 117, Send runs from 125 to 235 and Close begins
    // at 242.
    const int w = width(), h = height();
    Label1->setGeometry(8, 8, w - 16, 22);
    Text1->setGeometry(8, 34, w - 16, h - 34 - 46);
    Combo_Console->setGeometry(8, h - 36, std::min(160, (w - 32) / 3), 26);
    Command_SendTo->setGeometry((w - 110) / 2, h - 38, 110, 30);
    Command_Close->setGeometry(w - 118, h - 38, 110, 30);
}

void Form_Message::Form_Load() {
    if (!v_.ctx.UserFont.empty()) {
        QFont f = Text1->font();
        f.setFamily(Q(v_.ctx.UserFont));
        Text1->setFont(f);
    }
    Combo_Console->clear();
    // Not a whole number: no console is offered. More than two digits cannot be named.
    const std::string number = core::IniGetStrSave(v_.ctx, "UserName", "Number", "0");
    const std::optional<double> parsed = platform::ParseNumber(number);
    // "2.5", or a text that is no number, gives 0, and so does "-3" through the clamp. The upper
    // bound keeps the cast to int in range; "250" passes it and is cut to 99 below.
    int n = parsed && *parsed == double(std::int64_t(*parsed)) ? int(std::clamp(*parsed, 0.0, 1e6)) : 0;
    n = std::min(n, kMaxConsoles);
    const viewernotes::ViewerNoteRecord& p = v_.PendingViewerNote;
    Label1->setText(Q(core::TrimAtControl(p.surname) + "  " + core::TrimAtControl(p.firstName) + "    " +
                      core::TrimAtControl(p.sex) + "    " + core::TrimAtControl(p.birthDate)));
    for (int i = 1; i <= n; ++i) {
        // The padded number serves as part of the settings key, as the entry's prefix and as the
        // name when none is set: console 3 reads Console03 and, unnamed, shows as "#03: 03".
        const std::string nn = core::ZeroPad(std::int16_t(i), 2);
        Combo_Console->addItem(Q("#" + nn + ": " + core::IniGetStrSave(v_.ctx, "UserName", "Console" + nn, nn)));
    }
    const std::string last = core::TrimAtControl(core::IniGetStrSave(v_.ctx, "UserName", "ConsoleCurMess", ""));
    if (Combo_Console->count() > 0) Combo_Console->setCurrentIndex(0);
    for (int i = 0; i < Combo_Console->count(); ++i) {
        // The whole entry text is compared, name included. A console renamed since the last
        // message therefore does not match, and the first entry stays chosen.
        if (core::TrimAtControl(S(Combo_Console->itemText(i))) == last) {
            Combo_Console->setCurrentIndex(i);
            break;
        }
    }
    // Without a console the note would have no station to go to.
    Command_SendTo->setEnabled(Combo_Console->count() > 0);
    Text1->clear();
    if (Russian(v_)) {
        Command_Close->setText(QString::fromUtf8("Закрыть"));
        Command_SendTo->setText(QString::fromUtf8("&Послать"));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

bool Form_Message::Message() {
    const std::string entry = S(Combo_Console->currentText());
    // At least three characters are needed for the two digits after "#" to be there.
    if (Combo_Console->count() == 0 || entry.size() < 3) return false;
    // "#07: Ward" yields "07", hence console 7.
    const std::optional<double> console = platform::ParseNumber(entry.substr(1, 2));
    if (!console) return false;
    return WriteViewerNote(v_, int(*console), v_.PendingViewerNote, S(Text1->toPlainText())).has_value();
}

void Form_Message::Command_SendTo_Click() {
    if (!Command_SendTo->isEnabled()) return;
    // On failure the dialog stays open with its text, so the user can try again or choose another
    // console.
    if (!Message()) {
        // The text is looked up under the list window's language file; an empty result means that
        // the built-in wording is shown.
        const std::string text = core::LangTextNoFallback(v_.ctx, "Form_ArhData", "Message", "NoteNotWritten");
        const std::string builtIn = Russian(v_)
                                        ? "Заметку не удалось записать в рабочую папку. Текст сохранён в окне."
                                        : "The note could not be written into the work folder. Its text is kept in the window.";
        if (v_.ctx.messages)
            v_.ctx.messages->Show(text.empty() ? builtIn : text, S(windowTitle()), platform::ui::MsgIcon::Critical);
        return;
    }
    // Stored only after a successful send, and as the full entry text, because Form_Load compares
    // it with whole entries to choose the console next time.
    platform::WriteProfileString(v_.ctx.MainIniPath, "UserName", "ConsoleCurMess", S(Combo_Console->currentText()),
                                 v_.ctx.codePage);
    accept();
}

}  // namespace archiveviewer
