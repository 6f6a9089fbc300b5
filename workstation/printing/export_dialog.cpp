/*
 * Lets the user choose an export and a range of creation dates, has the file written and starts a
 * program on the result. The radio-button handlers enable, grey and clear the date boxes, while
 * CheckDateBox tests their text both on typing and, through the event filter, on leaving.
 * Command_OK_Click turns the widgets into a mode and two date bounds, closes the dialog and calls
 * RunExport, which picks the writing function, reports exceptions in one message and passes the
 * outcome to OpenResult. The context and the settings are held by reference, so both must outlive
 * the dialog.
 */
#include "workstation/printing/export_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/utf8_chars.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "workstation/printing/export_book_columns.h"
#include "workstation/printing/export_cells.h"
#include "workstation/printing/export_database_copy.h"
#include "workstation/printing/export_form_table.h"

namespace printing {

namespace {

// Sizes in twips divided by 15 give pixels: the window of 4275 by 2445 becomes 285 by 163, and a
// control at 5160 lands at 344, past the right edge.
constexpr int kTwips = 15;

std::string Trimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

// Counts characters, not bytes: a plain substr could cut a Cyrillic letter, two bytes in UTF-8, in
// half. A text shorter than n comes back whole.
std::string FirstChars(const std::string& text, std::size_t n) {
    const auto chars = core::SplitUtf8Chars(text);
    std::string out;
    for (std::size_t i = 0; i < chars.size() && i < n; ++i) out += chars[i];
    return out;
}

// The lower limit is looser while typing, since a valid value passes through smaller ones: "0"
// must stand for a moment on the way to "05", and "1", "19" and "199" on the way to 1990. The
// stricter limit applies once the box is left.
struct BoxRule {
    std::size_t longest;
    int typingLow, leavingLow;  // the highest is fixed below, the year's is the current year
    int high;
    const char* messageKey;
    std::size_t messageChars;
};

// Only the year's upper limit depends on currentYear. The last number in each rule caps the
// characters of the message shown.
BoxRule RuleOf(Form_ExportDate::Box kind, int currentYear) {
    switch (kind) {
        case Form_ExportDate::Box::Day: return {2, 0, 1, 31, "String2038", 50};
        case Form_ExportDate::Box::Month: return {2, 0, 1, 12, "String2028", 100};
        case Form_ExportDate::Box::Year: return {4, 1, 1900, currentYear, "String2007", 50};
    }
    return {};
}

// setStyleSheet replaces the widget's whole sheet, so a new colour takes the place of the earlier
// one and any other style rule set on the widget would be lost.
void SetTextColour(QWidget* w, const char* colour) { w->setStyleSheet(QString("color: %1;").arg(colour)); }

// Restores the pointer on every way out of the export.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

Form_ExportDate::Form_ExportDate(core::AppContext& ctx, const core::StationSettings& settings,
                                 ExportDialogLinks links, QWidget* parent)
    : QDialog(parent), ctx_(ctx), settings_(settings), links_(std::move(links)) {
    using platform::ui::Make;
    setObjectName("Form_ExportDate");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(4275 / kTwips, 2445 / kTwips);

    Frame1 = Make<QGroupBox>(this, "Frame1", 6, 2, 273, 122, "Current archive");
    Check_StudyReport = Make<QCheckBox>(Frame1, "Check_StudyReport", 10, 18, 254, 20, "Study report");
    Option3 = Make<QRadioButton>(Frame1, "Option3", 10, 42, 110, 20, "All");
    Option4 = Make<QRadioButton>(Frame1, "Option4", 124, 42, 140, 20, "Study period");
    Label_From = Make<QLabel>(Frame1, "Label_From", 10, 70, 40, 18, "from:");
    Label_To = Make<QLabel>(Frame1, "Label_To", 10, 96, 40, 18, "to:");
    // Index 0 is the "from" row at y = 68, index 1 the "to" row at y = 94. Command_OK_Click relies
    // on this order for the begin and end of the range.
    for (int i = 0; i < 2; ++i) {
        const int y = 68 + 26 * i;
        const auto name = [i](const char* base) { return QString("%1(%2)").arg(base).arg(i).toStdString(); };
        Text_Day[i] = Make<QLineEdit>(Frame1, name("Text_Day").c_str(), 54, y, 30, 22);
        Text_Month[i] = Make<QLineEdit>(Frame1, name("Text_Month").c_str(), 88, y, 30, 22);
        Text_Year[i] = Make<QLineEdit>(Frame1, name("Text_Year").c_str(), 122, y, 48, 22);
        for (QLineEdit* box : {Text_Day[i], Text_Month[i], Text_Year[i]}) {
            box->setEnabled(false);
            box->installEventFilter(this);
        }
        connect(Text_Day[i], &QLineEdit::textChanged, this, [this, i] { DateBoxChange(Box::Day, i); });
        connect(Text_Month[i], &QLineEdit::textChanged, this, [this, i] { DateBoxChange(Box::Month, i); });
        connect(Text_Year[i], &QLineEdit::textChanged, this, [this, i] { DateBoxChange(Box::Year, i); });
    }
    // The archive choice lies beyond the window's right edge, out of sight and reach.
    Option2 = Make<QRadioButton>(this, "Option2", 5160 / kTwips, 10, 118, 20, "Current archive");
    Option1 = Make<QRadioButton>(this, "Option1", 5160 / kTwips, 32, 118, 20, "All archive");
    Option2->hide();
    Option1->hide();
    Command_OK = Make<QPushButton>(this, "Command_OK", 56, 129, 84, 28, "OK");
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", 146, 129, 84, 28, "Cancel");
    Command_OK->setDefault(true);
    // Checked before the toggled signals are connected, so no click handler runs here; that is why
    // the boxes are disabled and the labels coloured by hand.
    Option3->setChecked(true);
    Option2->setChecked(true);
    SetLabelColours(true, false);
    SetTextColour(Label_From, "#404040");
    SetTextColour(Label_To, "#404040");
    Check_StudyReport->installEventFilter(this);

    // Switching a pair emits toggled for both buttons, once with false and once with true. The
    // test lets only the newly chosen one act.
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) { if (on) Option3_Click(); });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) { if (on) Option4_Click(); });
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { reject(); });

    // Form_Load.
    core::ApplyLanguage(ctx_, *this);
    // Comes after ApplyLanguage so that this caption is the one that remains.
    if (platform::UpperText(ctx_.LangCode) == "RUS") Check_StudyReport->setText("Журнал исследований");
    if (core::FileSizeOrMissing(ExportBookPath(ctx_)) <= 0) {
        Form_Table table(ctx_, this);
        СоздатьEXBook(ctx_);
    }
}

// The date labels always change colour; the two radio buttons follow only with optionsToo, which
// the archive choice uses because it affects the whole frame.
void Form_ExportDate::SetLabelColours(bool grey, bool optionsToo) {
    const char* colour = grey ? "#606060" : "#000000";
    SetTextColour(Label_From, colour);
    SetTextColour(Label_To, colour);
    if (optionsToo) {
        SetTextColour(Option3, colour);
        SetTextColour(Option4, colour);
    }
}

void Form_ExportDate::Option3_Click() {
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* box : {Text_Day[i], Text_Month[i], Text_Year[i]}) box->setEnabled(false);
    SetLabelColours(true, false);
}

void Form_ExportDate::Option4_Click() {
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* box : {Text_Day[i], Text_Month[i], Text_Year[i]}) box->setEnabled(true);
    SetLabelColours(false, false);
}

// setChecked emits nothing when Option3 is already on, so Option3_Click is also called directly to
// make sure the boxes end up disabled. Clearing them fires textChanged, but CheckDateBox returns
// at once on empty text and no warning appears.
void Form_ExportDate::Option1_Click() {
    Frame1->setEnabled(false);
    SetLabelColours(true, true);
    Option3->setChecked(true);
    Option3_Click();
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* box : {Text_Day[i], Text_Month[i], Text_Year[i]}) box->clear();
}

void Form_ExportDate::Option2_Click() {
    Frame1->setEnabled(true);
    // The labels turn black here only until Option3_Click greys them again; what lasts is the
    // black of the two radio buttons.
    SetLabelColours(false, true);
    Option3->setChecked(true);
    Option3_Click();
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* box : {Text_Day[i], Text_Month[i], Text_Year[i]}) box->clear();
}

// The index must be 0 or 1, as the arrays are read without a range check.
QLineEdit* Form_ExportDate::BoxOf(Box kind, int index) const {
    switch (kind) {
        case Box::Day: return Text_Day[index];
        case Box::Month: return Text_Month[index];
        case Box::Year: return Text_Year[index];
    }
    return nullptr;
}

void Form_ExportDate::DateBoxChange(Box kind, int index) { CheckDateBox(kind, index, false); }
void Form_ExportDate::DateBoxLostFocus(Box kind, int index) { CheckDateBox(kind, index, true); }

// Text that is not a number, is negative or misses the limits brings a warning and clears the box.
// For a day, "45" is cleared as soon as the 5 is typed, while "0" stands until the box is left,
// where the lower limit rises from 0 to 1. Blank text is accepted both times, so a box may be left
// empty.
void Form_ExportDate::CheckDateBox(Box kind, int index, bool leaving) {
    QLineEdit* box = BoxOf(kind, index);
    const std::string t = box->text().toStdString();
    if (box->text().trimmed().isEmpty()) return;
    // The clock of the context comes first, with the system clock as the fallback, so the newest
    // year allowed follows whichever is in use.
    const int year = ctx_.clock ? ctx_.clock->Now().year : platform::SystemClock().Now().year;
    const BoxRule rule = RuleOf(kind, year);
    const auto warn = [&] {
        const std::string message = core::LangText(ctx_, "Form_DataExam", "Mesages", rule.messageKey);
        if (ctx_.messages) ctx_.messages->Show(FirstChars(message, rule.messageChars), "", platform::ui::MsgIcon::Warning);
    };
    const auto value = platform::IsNumeric(t) ? platform::ParseNumber(t) : std::nullopt;
    if (value && *value >= 0) {
        if (core::SplitUtf8Chars(t).size() > rule.longest) {
            warn();
            // Setting the shortened text fires textChanged and so runs this check again on the new
            // text: "123" in a day box warns, becomes "12" and passes the second time. Returning
            // here keeps the old value from being judged as well.
            box->setText(QString::fromStdString(FirstChars(t, rule.longest)));
            return;
        }
        const int low = leaving ? rule.leavingLow : rule.typingLow;
        const bool whole = *value == std::round(*value);
        if (whole && *value >= low && *value <= rule.high) return;
        // A whole year outside the range on leaving keeps its text and the focus.
        if (leaving && kind == Box::Year && whole) {
            warn();
            box->setFocus();
            return;
        }
    }
    warn();
    box->clear();
}

bool Form_ExportDate::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the right press, so the check box never sees it and only the column
    // window opens.
    if (watched == Check_StudyReport && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Check_StudyReport_RightClick();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        for (int i = 0; i < 2; ++i) {
            if (watched == Text_Day[i]) DateBoxLostFocus(Box::Day, i);
            if (watched == Text_Month[i]) DateBoxLostFocus(Box::Month, i);
            if (watched == Text_Year[i]) DateBoxLostFocus(Box::Year, i);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The window lives on the stack and must be run modally; a showModal that returned before it
// closed would leave it destroyed at the end of this method.
void Form_ExportDate::Check_StudyReport_RightClick() {
    Form_Table table(ctx_, this);
    if (links_.showModal) links_.showModal(table);
    else table.exec();
}

void Form_ExportDate::Command_OK_Click() {
    // Mode 2 leads to the database copy, 0 and 1 to a CSV table.
    const int mode = Option1->isChecked() ? 2 : Option4->isChecked() ? 1 : 0;
    std::string begin, end;
    bool allSix = true;
    // A single empty box leaves both bounds empty, and InExportRange then accepts every
    // examination.
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* box : {Text_Day[i], Text_Month[i], Text_Year[i]}) allSix = allSix && !Trimmed(box).empty();
    if (allSix) {
        // Pads to two digits so that bounds compare correctly as text: year 2024, month 3 and day
        // 7 give "20240307", the same width as the date inside an ExamId.
        const auto two = [](const QLineEdit* box) {
            const auto v = platform::ParseNumber(Trimmed(box));
            return core::ZeroPad(static_cast<std::int16_t>(v ? platform::RoundHalfEven(*v) : 0), 2);
        };
        begin = Trimmed(Text_Year[0]) + two(Text_Month[0]) + two(Text_Day[0]);
        end = Trimmed(Text_Year[1]) + two(Text_Month[1]) + two(Text_Day[1]);
    }
    // Read before accept, like the dates, so that the export works from values fixed while the
    // dialog was open.
    const bool studyReport = Check_StudyReport->isChecked();
    accept();
    // Stored before the archive test, so the work path is written even when archive data then ends
    // the export.
    platform::WriteProfileString(ctx_.MainIniPath, "External", "CurWorkPath", ctx_.WorkPath, ctx_.codePage);
    if (links_.archiveData && links_.archiveData()) return;
    RunExport(mode, begin, end, studyReport);
}

void Form_ExportDate::RunExport(int mode, const std::string& begin, const std::string& end, bool studyReport) {
    // The database copy has no study form, so this combination ends without a file or a message.
    if (studyReport && mode == 2) return;
    try {
        WaitCursor wait;
        // Fetched only now, so the export sees the examinations as they are after the dialog was
        // confirmed. The link must be set: calling an empty function throws, which ends in the
        // message below.
        const ExamBookSource book = links_.book();
        if (mode == 2) {
            const std::string path = BookDatabasePath(ctx_);
            const bool written = CreateDatabaseForExport(book, settings_.ViewerSecNameOrID == 1, path);
            // With no book.mdb in place the program is started without a file argument instead of
            // with a path that leads nowhere.
            OpenResult(settings_.PathAccess, core::FileExists(path) == 1 ? path : std::string(), written);
            return;
        }
        const std::string path = studyReport ? StudiesCsvPath(ctx_) : ImagesCsvPath(ctx_);
        const bool written = studyReport ? CreateCSVFileStudy(book, begin, end) : CreateCSVFile(book, begin, end);
        OpenResult(settings_.PathExcel, path, written);
    } catch (const std::exception&) {
        // Unwinding has already destroyed WaitCursor, so this message appears with the normal
        // pointer.
        if (ctx_.messages) ctx_.messages->Show("Error export!", "", platform::ui::MsgIcon::Critical);
    }
}

// An empty program name or a missing link counts as a failed start, the same as -1 from the link.
// The message then appears only if the file was written.
void Form_ExportDate::OpenResult(const std::string& program, const std::string& file, bool written) {
    std::vector<std::string> argv{program};
    if (!file.empty()) argv.push_back(platform::ResolvePath(file).string());
    const int pid = program.empty() || !links_.startProgram ? -1 : links_.startProgram(argv, 1);
    if (pid >= 0 || !written || !ctx_.messages) return;
    // The file is there even though no program could open it: say where.
    const std::string text = core::LangTextSave(
        ctx_, "Form_ExportDate", "Messages", "FileWritten",
        platform::UpperText(ctx_.LangCode) == "RUS" ? "Файл записан:" : "The file is written:");
    ctx_.messages->Show(text + " " + platform::ResolvePath(file).string(), "", platform::ui::MsgIcon::Information);
}

}  // namespace printing
