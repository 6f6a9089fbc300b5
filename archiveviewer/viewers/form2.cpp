/*
 * Edits one RTF report in a text box below a row of controls placed by hand. The constructor
 * builds and connects the controls, then runs Form_Load, which fills the font lists and decides
 * which buttons can be used; OpenReport comes after that, loads a file and remembers its path for
 * saving. Formatting runs both ways: the controls change the selection, and a caret move writes
 * the selection's format back to the controls. Saving and exporting both write through SaveTo,
 * which warns when a write fails.
 */
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form2.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QTextCursor>

#include "archiveviewer/viewers/report_files.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/paths.h"
#include "platform/sys/program_lookup.h"
#include "platform/ui/make_control.h"
#include "platform/ui/printers.h"
#include "platform/ui/rich_text_caret.h"

namespace viewers {

using platform::ui::Make;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kRowHeight = 24;  // 360 twips

// Loads the picture from the program's ICO folder. When it can't be loaded, the button shows the
// first two letters of the picture name, such as Al for AlignLeft, so it doesn't stay blank.
template <class B>
B* PictureButton(QWidget* parent, const char* name, int x, const char* tip, const std::string& appPath,
                 const char* picture) {
    B* b = Make<B>(parent, name, x, 0, 25, 25);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    const QPixmap p(Q(platform::ResolvePath(appPath + "\\ICO\\Viewer" + picture + ".bmp").string()));
    if (!p.isNull()) {
        b->setIcon(QIcon(p));
        b->setIconSize(QSize(20, 20));
    } else {
        b->setText(QString::fromUtf8(picture).left(2));
    }
    return b;
}

}  // namespace

Form2::Form2(ViewerScope scope, QWidget* parent) : QWidget(parent), s_(std::move(scope)) {
    setObjectName("Form2");
    // The window destroys itself on close, so it must be created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ViewerFont());
    resize(586, 670);  // 8790 × 10050 twips
    const std::string& app = s_.ctx.AppPath;
    Combo_Font = Make<QComboBox>(this, "Combo_Font", 0, 1, 129, 23);
    Combo_Font->setToolTip(QString::fromUtf8("Наименование шрифта"));
    Combo_FontSize = Make<QComboBox>(this, "Combo_FontSize", 128, 1, 53, 23);
    Combo_FontSize->setToolTip(QString::fromUtf8("Высота шрифта"));
    const char* styleTips[3] = {"Жирный шрифт", "Курсивный шрифт", "Подчеркнутый шрифт"};
    const char* stylePictures[3] = {"Bold", "Italic", "Underline"};
    const char* alignTips[3] = {"Выравнивание абзаца влево", "Выравнивание абзаца по центру",
                                "Выравнивание абзаца вправо"};
    const char* alignPictures[3] = {"AlignLeft", "AlignCentre", "AlignRight"};
    const int styleX[3] = {188, 214, 240}, alignX[3] = {274, 299, 324};
    // The index ties each button to its meaning in the click handlers: 0 to 2 are bold, italic and
    // underline in one row, left, centre and right in the other.
    for (int i = 0; i < 3; ++i) {
        const std::string n1 = "Chk_Font(" + std::to_string(i) + ")", n2 = "Check_Aligm(" + std::to_string(i) + ")";
        Chk_Font[std::size_t(i)] =
            PictureButton<QPushButton>(this, n1.c_str(), styleX[i], styleTips[i], app, stylePictures[i]);
        Check_Aligm[std::size_t(i)] =
            PictureButton<QPushButton>(this, n2.c_str(), alignX[i], alignTips[i], app, alignPictures[i]);
        Chk_Font[std::size_t(i)]->setCheckable(true);
        Check_Aligm[std::size_t(i)]->setCheckable(true);
        // Qt sends clicked for a user's click but not for setChecked, so showing the caret's
        // format on the buttons doesn't apply it to the text again. Focus goes back to the text so
        // that typing can continue.
        connect(Chk_Font[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            Chk_Font_Click(i);
            RichTextBox_Report->setFocus();
        });
        connect(Check_Aligm[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            Check_Aligm_Click(i);
            RichTextBox_Report->setFocus();
        });
    }
    Command1 = PictureButton<QPushButton>(this, "Command1", 400, "Export to word processor", app, "Word");
    Command2 = PictureButton<QPushButton>(this, "Command2", 425, "Print report", app, "Print");
    Command_Save = PictureButton<QPushButton>(this, "Command_Save", 464, "Save report", app, "Save");
    Command_SaveAs = PictureButton<QPushButton>(this, "Command_SaveAs", 488, "Save As...", app, "SaveAs");
    // The Part gives the paste button no tooltip; a picture button needs one.
    Command_Paste = PictureButton<QPushButton>(this, "Command_Paste", 528, "Вставить изображение", app, "Paste");
    RichTextBox_Report = new platform::ui::RichTextBox(this);
    RichTextBox_Report->setObjectName("RichTextBox_Report");
    RichTextBox_Report->move(0, kRowHeight);
    // Set before any report is loaded into the box.
    RichTextBox_Report->SetCodePage(s_.ctx.codePage);
    RichTextBox_Report->onSelChange = [this] { RichTextBox_Report_SelChange(); };
    // For the same reason the lists use activated, which setCurrentIndex doesn't send.
    connect(Combo_Font, &QComboBox::activated, this, [this] { Combo_Font_Click(); });
    connect(Combo_FontSize, &QComboBox::activated, this, [this] { Combo_FontSize_Click(); });
    connect(Command_Paste, &QPushButton::clicked, this, [this] { Command_Paste_Click(); });
    connect(Command_Save, &QPushButton::clicked, this, [this] { Command_Save_Click(); });
    connect(Command_SaveAs, &QPushButton::clicked, this, [this] { Command_SaveAs_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Form_Load();
}

// Runs at the end of the constructor, since it needs the controls. Without a word processor the
// export button is disabled, and its tooltip gives the reason. A read-only viewer loses Save but
// keeps Save As.
void Form2::Form_Load() {
    WordProcessor = platform::WordProcessorProgram(s_.values.PathWord);
    Command1->setEnabled(!WordProcessor.empty());
    if (WordProcessor.empty()) Command1->setToolTip("The word processor is not available");
    Command_Save->setEnabled(s_.values.ViewerIsReadOnly != 1);
    ПодготовитьРедакторПротоколов();
    // Exports leave their copies on disk for the word processor to open, so old ones are cleared
    // when an editor starts.
    RemoveOldExportCopies(s_.ctx.AppPath);
}

void Form2::ПодготовитьРедакторПротоколов() {
    const bool russian = s_.ctx.LangCode == "Rus";
    Combo_Font->clear();
    for (const QString& family : QFontDatabase::families()) {
        // In Russian a family without Cyrillic letters is left out, as report text could not be
        // shown in it.
        if (russian && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic)) continue;
        Combo_Font->addItem(family);
    }
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        Combo_FontSize->addItem(QString::number(size));
    // findText gives -1 for a face that isn't installed. Size 11 is in the list above, so in
    // practice the face decides which branch is taken.
    const int face = Combo_Font->findText(russian ? "Arial Cyr" : "Arial");
    const int size = Combo_FontSize->findText("11");
    // Both lists fall back together.
    Combo_Font->setCurrentIndex(face >= 0 && size >= 0 ? face : (Combo_Font->count() ? 0 : -1));
    // With the face missing, the size goes to index 0, which is 8, although 11 is there.
    Combo_FontSize->setCurrentIndex(face >= 0 && size >= 0 ? size : 0);
}

// Loading and placing the caret would both trigger the selection handler, so updating_ silences it
// for that time. LastSelStart is set to 0 to match the caret at the start. The path is kept even
// when loading fails; the caller learns of that from the result.
bool Form2::OpenReport(const std::string& path) {
    ReportPath = path;
    // The tool row keeps its defaults until the user moves the caret.
    updating_ = true;
    const bool loaded = RichTextBox_Report->LoadFile(path, platform::ui::TextFileKind::Rtf);
    QTextCursor start = RichTextBox_Report->textCursor();
    start.movePosition(QTextCursor::Start);
    RichTextBox_Report->setTextCursor(start);
    updating_ = false;
    LastSelStart = 0;
    return loaded;
}

// Shows the format at the caret in the tool row. Size and face are both looked up before anything
// is set, so the row never mixes old and new values. If either is missing from its list, the row
// stays as it was; a size of 10.5 does this.
void Form2::RichTextBox_Report_SelChange() {
    if (updating_) return;
    platform::ui::RichTextBox& box = *RichTextBox_Report;
    const int start = box.Caret().SelStart();
    // Compares the start alone, so stretching a selection from the same start doesn't refresh the
    // row.
    if (start == LastSelStart) return;
    const std::optional<double> size = box.SelFontSize();
    const int sizeIndex = size ? Combo_FontSize->findText(QString::number(*size)) : -1;
    if (sizeIndex < 0) return;
    const std::optional<std::string> face = box.SelFontName();
    const int faceIndex = face ? Combo_Font->findText(Q(*face)) : -1;
    if (faceIndex < 0) return;
    Combo_FontSize->setCurrentIndex(sizeIndex);
    Combo_Font->setCurrentIndex(faceIndex);
    const std::optional<bool> styles[3] = {box.SelBold(), box.SelItalic(), box.SelUnderline()};
    // A style with no single value for the selection is shown as off.
    for (int i = 0; i < 3; ++i) Chk_Font[std::size_t(i)]->setChecked(styles[i].value_or(false));
    if (const std::optional<platform::rtf::Alignment> a = box.SelAlignment()) {
        // Alignments other than left and centre are shown on the right button.
        const int index = *a == platform::rtf::Alignment::Left ? 0 : *a == platform::rtf::Alignment::Centre ? 1 : 2;
        for (int i = 0; i < 3; ++i) Check_Aligm[std::size_t(i)]->setChecked(i == index);
    }
    // Recorded only after a full update, so a position that was given up above is tried again at
    // the next event.
    LastSelStart = start;
}

void Form2::Combo_Font_Click() { RichTextBox_Report->SetSelFontName(Combo_Font->currentText().toStdString()); }

void Form2::Combo_FontSize_Click() { RichTextBox_Report->SetSelFontSize(Combo_FontSize->currentText().toDouble()); }

void Form2::Chk_Font_Click(int index) {
    const bool on = Chk_Font[std::size_t(index)]->isChecked();
    if (index == 0) RichTextBox_Report->SetSelBold(on);
    if (index == 1) RichTextBox_Report->SetSelItalic(on);
    if (index == 2) RichTextBox_Report->SetSelUnderline(on);
}

// Makes the three buttons act as a group: checking 2 releases 0 and 1. Releasing the checked one
// leaves none checked, no alignment is applied and the paragraph keeps its own.
void Form2::Check_Aligm_Click(int index) {
    if (Check_Aligm[std::size_t(index)]->isChecked()) {
        Check_Aligm[std::size_t((index + 1) % 3)]->setChecked(false);
        Check_Aligm[std::size_t((index + 2) % 3)]->setChecked(false);
    }
    using platform::rtf::Alignment;
    if (Check_Aligm[0]->isChecked()) RichTextBox_Report->SetSelAlignment(Alignment::Left);
    if (Check_Aligm[1]->isChecked()) RichTextBox_Report->SetSelAlignment(Alignment::Centre);
    if (Check_Aligm[2]->isChecked()) RichTextBox_Report->SetSelAlignment(Alignment::Right);
}

// Takes the picture that the Copy command of either viewer left in the Temp folder; without that
// file the click does nothing.
void Form2::Command_Paste_Click() {
    const std::string picture = s_.ctx.AppPath + "\\Temp\\tmpf1.bmp";
    if (core::FileExists(picture) != 1) return;
    platform::ui::RichTextCaret caret = RichTextBox_Report->Caret();
    // With text selected, the start is moved on by one before inserting: a selection from 10 gives
    // 11.
    if (caret.SelLength() > 0) caret.SetSelStart(caret.SelStart() + 1);
    if (!caret.InsertPictureFile(picture)) Warn("The picture could not be inserted.");
}

// Without a message service the warning is dropped.
void Form2::Warn(const std::string& text) {
    if (s_.ctx.messages) s_.ctx.messages->Show(text, "", platform::ui::MsgIcon::Warning);
}

bool Form2::SaveTo(const std::string& path, platform::ui::TextFileKind kind) {
    if (RichTextBox_Report->SaveFile(path, kind)) return true;
    Warn("The report could not be written: " + path);
    return false;
}

// Writes RTF whatever the extension of the path. Only the lock at another station is reported; a
// blank path or an archived report ends without a message.
void Form2::Command_Save_Click() {
    switch (CheckReportSave(s_.values, ReportPath)) {
    case ReportSaveCheck::Allowed:
        SaveTo(ReportPath, platform::ui::TextFileKind::Rtf);
        break;
    case ReportSaveCheck::LockedElsewhere:
        Warn("The report is open at another station and was not saved.");
        break;
    case ReportSaveCheck::Blank:
    case ReportSaveCheck::OnArchive:  // an archived report is never changed
        break;
    }
}

// The archive and lock checks come before the question about replacing, so the user isn't asked
// about a file that would be refused anyway. ReportPath stays as it is, so a later Save still goes
// to the report that was opened.
void Form2::Command_SaveAs_Click() {
    if (!s_.links.dialogs) return;
    std::int32_t entry = 1;
    const std::optional<std::string> chosen = s_.links.dialogs->SaveFile("", "*.rtf|*.rtf|*.txt|*.txt", entry);
    if (!chosen || chosen->empty()) return;
    const ReportSaveCheck check = CheckReportSave(s_.values, *chosen);
    if (check == ReportSaveCheck::OnArchive) return;
    if (check == ReportSaveCheck::LockedElsewhere) return Warn("The file is open at another station and was not saved.");
    // A file that can be opened already exists. The handle is closed at once, so it isn't held
    // during the write.
    int handle = core::OpenFileRead(*chosen);
    if (handle > 0) {
        platform::FfClose(handle);
        const std::string question =
            *chosen + " " + core::LangTextNoFallback(s_.ctx, "Form_Main", "Messages", "String1041");
        // No is the default answer, and without a message service an existing file is left alone.
        if (!s_.ctx.messages ||
            s_.ctx.messages->ShowWithDefault(question, "", platform::ui::MsgIcon::Question,
                                             platform::ui::MsgButtons::YesNo,
                                             platform::ui::MsgDefault::Second) != platform::ui::MsgResult::Yes)
            return;
    }
    // The format follows from the chosen name, not from the filter entry picked in the dialog.
    SaveTo(*chosen, SavesAsRichText(*chosen) ? platform::ui::TextFileKind::Rtf : platform::ui::TextFileKind::Plain);
}

// Exports a copy named after the current time and leaves the report itself untouched. The copy
// must be written before its access can be restricted, and that is done before the word processor
// is started.
void Form2::Command1_Click() {
    if (WordProcessor.empty()) return;
    const platform::LocalTime t = s_.ctx.clock ? s_.ctx.clock->Now() : platform::SystemClock().Now();
    const std::string copy = ExportCopyPath(s_.ctx.AppPath, t);
    if (!SaveTo(copy, platform::ui::TextFileKind::Rtf)) return;
    RestrictToOwner(copy);
    const std::vector<std::string> argv = {WordProcessor, platform::ResolvePath(copy).string()};
    // Without a start function the result is -1, which is reported like a failed start.
    const int started = s_.links.startProgram ? s_.links.startProgram(argv) : -1;
    if (started < 0) Warn("The word processor could not be started.");
}

void Form2::Command2_Click() {
    try {
        const std::int32_t n = core::IniGetIntSave(s_.ctx, "Report", "Printer", 0);
        const std::vector<platform::ui::PrinterEntry> printers =
            platform::ui::InstalledPrinters(s_.ctx.AppPath, s_.ctx.codePage);
        // The setting is a position in the list of installed printers: with two printers, 0 and 1
        // are valid. The sign is tested first, before the conversion to an unsigned type.
        if (n < 0 || std::size_t(n) >= printers.size()) return Warn("Printer error, Code 1001_1");
        // The printed copy goes without pictures; the window keeps them.
        platform::ui::RichTextBox copy;
        copy.SetCodePage(s_.ctx.codePage);
        // The text travels as RTF into a second box, so removing its pictures can't touch the
        // window.
        copy.SetRtf(RichTextBox_Report->Rtf());
        copy.RemoveObjects();
        std::unique_ptr<QPrinter> printer = platform::ui::OpenPrinter(printers[std::size_t(n)]);
        copy.PrintTo(*printer, 0, 0);
        // After printing, the window's caret is moved to the end of the report.
        QTextCursor end = RichTextBox_Report->textCursor();
        end.movePosition(QTextCursor::End);
        RichTextBox_Report->setTextCursor(end);
        // A printer can fail without throwing, so its state is asked as well; an exception gives
        // the same message.
        if (printer->printerState() == QPrinter::Error) Warn("Printer error, Code 1002_2");
    } catch (...) {
        Warn("Printer error, Code 1002_2");
    }
}

void Form2::resizeEvent(QResizeEvent*) {
    // Minimizing doesn't change the text box. Otherwise it takes all the height below the tool
    // row: 670 pixels leave 646.
    if (isMinimized()) return;
    RichTextBox_Report->resize(width(), height() - kRowHeight);
}

// Empties the text box, objects first, and then accepts the close, after which Qt deletes the
// window.
void Form2::closeEvent(QCloseEvent* e) {
    RichTextBox_Report->RemoveObjects();
    RichTextBox_Report->ClearAll();
    e->accept();
}

}  // namespace viewers
