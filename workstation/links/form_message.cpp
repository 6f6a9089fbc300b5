/*
 * Runs the message window in its two modes, chosen in Form_Load by the flags of the shared
 * MessageSession. For sending, it fills the station list, records clips of about ten seconds into
 * a temporary wave file and embeds each in the rich text, which Command_SendTo_Click writes out
 * for the chosen station. For receiving, it takes the waiting message and shows it with its
 * sender. Recording goes from MMControl1_Record through the timer ticks to StopSteps, reached by
 * the Stop button or the last tick. However the window ends, Unload resets the session flags once.
 */
#include "workstation/links/form_message.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QPixmap>
#include <QTextCursor>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/language.h"
#include "core/rich_font.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "platform/ui/wave_file.h"
#include "workstation/links/station_files.h"
#include "workstation/links/station_message_files.h"

namespace links {

using platform::ui::Make;

namespace {

// With a 100 ms timer, a count that starts from 0 reaches 99 after 9.9 seconds, which ends the
// recording.
constexpr int kLastTick = 99;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A picture that cannot be loaded gives a null pixmap, so the control just stays without an image.
QPixmap Picture(const core::AppContext& ctx, const char* name) {
    return QPixmap(Q(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + name).string()));
}

// The caption is both the menu text and the key by which Menu_Font_Click finds the entry again.
struct FontEntry {
    const char* caption;
    int charSet;  // -1: the face only
};
constexpr FontEntry kFontEntries[] = {
    {"Arial", 0},      {"Arial Greek", 161}, {"Arial Tur", 162},     {"Arial Baltic", 186},
    {"Arial CE", 238}, {"Arial Cyr", 204},   {"MS Sans Serif", -1},
};

}  // namespace

Form_Message::Form_Message(core::AppContext& ctx, core::StationSettings& s, MessageSession& session, QWidget* parent)
    : QDialog(parent), ctx_(ctx), s_(s), session_(session) {
    setObjectName("Form_Message");
    setWindowTitle("Message");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(560, 420);
    RichTextBox1 = Make<platform::ui::RichTextBox>(this, "RichTextBox1", 8, 8, 544, 330);
    RichTextBox1->SetCodePage(ctx.codePage);
    Combo_Console = Make<QComboBox>(this, "Combo_Console", 8, 348, 200, 26);
    Command_SendTo = Make<QPushButton>(this, "Command_SendTo", 216, 346, 110, 30, "Send To >");
    // The record and stop buttons are children of this widget, so enabling or disabling it
    // switches both together.
    MMControl1 = Make<QWidget>(this, "MMControl1", 340, 346, 76, 30);
    Command_Record = Make<QPushButton>(MMControl1, "Command_Record", 0, 0, 36, 30);
    Command_Stop = Make<QPushButton>(MMControl1, "Command_Stop", 40, 0, 36, 30);
    Command_Record->setIcon(Picture(ctx, "RecordStart.bmp"));
    Command_Stop->setIcon(Picture(ctx, "RecordStop.bmp"));
    Command_Record->setToolTip("Record");
    Command_Stop->setToolTip("Stop");
    Image1 = Make<QLabel>(this, "Image1", 428, 346, 30, 30);
    Image1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = Make<QProgressBar>(this, "ProgressBar1", 8, 386, 544, 22);
    ProgressBar1->setRange(0, kLastTick);
    ProgressBar1->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    Menu_Font = new QMenu(this);
    Menu_Font->setObjectName("Menu_Font");
    for (const FontEntry& f : kFontEntries) {
        QAction* a = Menu_Font->addAction(f.caption);
        // The caption is captured as a string of its own, so the handler does not depend on the
        // loop variable.
        connect(a, &QAction::triggered, this, [this, caption = std::string(f.caption)] { Menu_Font_Click(caption); });
    }

    recorder_.Open(MessageClipWav(ctx));
    // The three functions are looked up at each use, not bound here, so replacing them after
    // construction takes effect.
    startRecording = [this] { return recorder_.Record(); };
    saveRecording = [this] { return recorder_.Save(); };
    playClip = [](const std::string& wav) { platform::ui::PlayWaveBytesBlocking(wav); };

    connect(Command_SendTo, &QPushButton::clicked, this, [this] { Command_SendTo_Click(); });
    connect(Command_Record, &QPushButton::clicked, this, [this] { MMControl1_Record(); });
    connect(Command_Stop, &QPushButton::clicked, this, [this] { MMControl1_Stop(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    RichTextBox1->onRightButtonUp = [this] { Menu_Font->popup(QCursor::pos()); };
    RichTextBox1->onSoundActivated = [this](const std::string& wav) {
        if (playClip) playClip(wav);
    };
}

// Covers a window destroyed without being closed; after done() or closeEvent() the call does
// nothing.
Form_Message::~Form_Message() { Unload(); }

// The entry has the form "#03: name". Command_SendTo_Click reads the number back from characters 1
// and 2, so the prefix must keep this shape.
void Form_Message::AddStation(int n) {
    const std::string nn = core::ZeroPad(std::int16_t(n), 2);
    const std::string name = core::IniGetStrSave(ctx_, "UserName", "Console" + nn, nn);
    Combo_Console->addItem(Q("#" + nn + ": " + name));
}

void Form_Message::Form_Load() {
    if (!ctx_.UserFont.empty()) RichTextBox1->setFont(QFont(Q(ctx_.UserFont), RichTextBox1->font().pointSize()));
    Combo_Console->clear();
    Image1->setPixmap(Picture(ctx_, "ReportRecSound.bmp"));
    // Everything starts disabled, and send mode switches it on again below. A window opened to
    // receive therefore shows the sender in the list but cannot send or record.
    for (QWidget* w : {static_cast<QWidget*>(Combo_Console), static_cast<QWidget*>(Command_SendTo), MMControl1})
        w->setEnabled(false);
    QApplication::beep();

    if (session_.MessageSendMode) {
        for (QWidget* w : {static_cast<QWidget*>(Combo_Console), static_cast<QWidget*>(Command_SendTo), MMControl1})
            w->setEnabled(true);
        // Leaving out our own station shifts the entries after it: at station 2, entry 1 is
        // station 3. That is why sending goes by the number in the text and not by the index.
        for (int n = 1; n <= s_.ConsoleNum; ++n)
            if (n != s_.ConsoleCur) AddStation(n);
        if (Combo_Console->count() > 0) Combo_Console->setCurrentIndex(0);
        // Nowhere to send to: a single station.
        Command_SendTo->setEnabled(Combo_Console->count() > 0);
    }
    if (!session_.MessageWaiting) {
        // A fresh clip file has to exist before the recorder is opened on it. Without one,
        // recording is disabled while text can still be sent.
        if (!СоздатьMesTmpWav(ctx_)) MMControl1->setEnabled(false);
        recorder_.Open(MessageClipWav(ctx_));
        return;
    }
    ReceivedMessage m;
    // With any other result the box stays empty and MessageShown() stays false.
    if (TakeStationMessage(ctx_, s_.ConsoleCur, s_.ConsoleNum, m) != ReceiveResult::Shown) return;
    shown_ = true;
    // The clips kept show our own speaker, as the sender's box showed them.
    const QImage speaker = platform::ui::SpeakerPicture();
    // The speaker is encoded to PNG once, and the bytes are copied into each embedded object
    // below. This has to happen before the document is handed to the text box.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    speaker.save(&out, "PNG");
    for (platform::rtf::Paragraph& p : m.document.paragraphs)
        for (platform::rtf::Run& r : p.runs) {
            if (!r.object) continue;
            r.object->format = platform::rtf::PictureFormat::Png;
            r.object->picture.assign(png.constData(), std::size_t(png.size()));
            r.object->width = speaker.width();
            r.object->height = speaker.height();
        }
    RichTextBox1->SetDocumentModel(m.document);
    // No station is left out here, so in a window opened just to receive, station n is entry n − 1
    // and sender 3 selects index 2. An unknown sender leaves nothing selected.
    for (int n = 1; n <= s_.ConsoleNum; ++n) AddStation(n);
    Combo_Console->setCurrentIndex(-1);
    if (m.sender) Combo_Console->setCurrentIndex(*m.sender - 1);
}

void Form_Message::Command_SendTo_Click() {
    const std::string entry = Combo_Console->currentText().toStdString();
    // "#03: name" yields "03". The length check comes first because substr(1, 2) throws on an
    // empty text. A number that cannot be parsed, or our own, ends the call with the window still
    // open.
    const std::optional<int> to = entry.size() >= 3 ? ParseSenderNumber(entry.substr(1, 2), s_.ConsoleNum) : std::nullopt;
    if (!to || *to == s_.ConsoleCur) return;
    // If the write fails, the window stays open with its text, so the message can be sent again.
    if (!WriteStationMessage(ctx_, *to, s_.ConsoleCur, RichTextBox1->Rtf())) {
        const std::string text = core::LangTextSave(ctx_, "Form_Main", "Messages", "MessageNotWritten",
                                                    "The message could not be written into the work folder!");
        if (ctx_.messages)
            ctx_.messages->Show(text, "", platform::ui::MsgIcon::Critical, platform::ui::MsgButtons::Ok);
        return;
    }
    // accept() ends in done(), which unloads the window and clears the text, so the message must
    // be written before this.
    accept();
}

void Form_Message::MMControl1_Record() {
    // The device is started last, after the cheaper checks. If it refuses, neither the flag nor
    // the timer is set.
    if (recording_ || !MMControl1->isEnabled() || !startRecording || !startRecording()) return;
    recording_ = true;
    ProgressBar1->setValue(0);
    Timer1->start();
}

void Form_Message::Timer1_Timer() {
    // The mark is used up at the first tick of a recording, which then shows 1. Without the mark
    // the count goes on from where it stood: from 40 it continues with 41, and from 99 it wraps to
    // 0.
    if (session_.restartMark) {
        session_.recordingTicks = 0;
        session_.restartMark = false;
    }
    session_.recordingTicks = (session_.recordingTicks + 1) % (kLastTick + 1);
    ProgressBar1->setValue(session_.recordingTicks);
    if (session_.recordingTicks == kLastTick) StopSteps();
}

void Form_Message::MMControl1_Stop() {
    if (recording_) StopSteps();
}

// Ends a recording and puts its clip into the text. The timer and the flag are cleared first, so
// each early return below leaves the window ready to record again.
void Form_Message::StopSteps() {
    Timer1->stop();
    if (!recording_) return;
    recording_ = false;
    if (!saveRecording || !saveRecording()) return;
    QTextCursor c = RichTextBox1->textCursor();
    if (c.hasSelection()) {
        // Drops the selection and puts the cursor one character after its start: with 5 to 9
        // selected it stands at 6. InsertSound then has no selection to act on.
        c.setPosition(c.selectionStart() + 1);
        RichTextBox1->setTextCursor(c);
    }
    QFile f(Q(platform::ResolvePath(MessageClipWav(ctx_)).string()));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    const std::string wav(bytes.constData(), std::size_t(bytes.size()));
    const auto clip = platform::ui::ParseWave(wav);
    // Nothing recorded (no input, stopped at once): no empty object in the message.
    if (!clip || clip->pcm.empty()) return;
    RichTextBox1->InsertSound(wav);
    // The clip's bytes are already in the text, so its file can be made anew for the next
    // recording and the recorder opened on it again. The restart mark is set only if that file
    // could be created.
    if (!СоздатьMesTmpWav(ctx_)) return;
    recorder_.Open(MessageClipWav(ctx_));
    session_.restartMark = true;
}

void Form_Message::Menu_Font_Click(const std::string& entry) {
    for (const FontEntry& f : kFontEntries) {
        if (entry != f.caption) continue;
        // A negative character set changes just the face of the selection. The others go through
        // RichSetFontEachChar with their number, for example 204 for "Arial Cyr". A caption not in
        // the table changes nothing.
        if (f.charSet < 0)
            RichTextBox1->SetSelFontName("MS Sans Serif");
        else
            core::RichSetFontEachChar(*RichTextBox1, std::uint8_t(f.charSet));
    }
}

void Form_Message::Unload() {
    // done(), closeEvent() and the destructor can each get here for the same window. The session
    // outlives it, so a second pass could clear flags already set for the next window.
    if (unloaded_) return;
    unloaded_ = true;
    Timer1->stop();
    // A recording cut off by closing: the next one counts its ticks from 0 again.
    if (recording_) session_.restartMark = true;
    recording_ = false;
    session_.MessageSendMode = false;
    session_.MessageWaiting = false;
    RichTextBox1->ClearAll();
}

// accept() and reject() both end here, so unloading does not depend on a close event.
void Form_Message::done(int r) {
    Unload();
    QDialog::done(r);
}

void Form_Message::closeEvent(QCloseEvent* e) {
    Unload();
    QDialog::closeEvent(e);
}

}  // namespace links
