// The report editor's fonts: the user font, the screen-font file, the format controls
// that follow the selection and their operations on it.
#include <QFontDatabase>
#include <cmath>

#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/sys/ini.h"
#include "platform/ui/printers.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/report_editor.h"

namespace report {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A null control or an empty face leaves the font alone. The control's own font is taken and given
// the new family, so its size and weight stay as they were.
void SetFace(QWidget* w, const std::string& face) {
    if (!w || face.empty()) return;
    QFont f = w->font();
    f.setFamily(Q(face));
    w->setFont(f);
}

}  // namespace

// Without a UserFont the selection keeps its face. The examination data block calls this once the
// caret stands on its new last line, so the block is written in the user font.
void ReportEditor::УстановитьFontRTReport() {
    if (!ctx_.UserFont.empty()) c_.RichTextBox_Report->SetSelFontName(ctx_.UserFont);
}

void ReportEditor::УстановитьFontRTIsReport() {
    if (!ctx_.UserFont.empty()) c_.RichTextBox_IsReport->SetSelFontName(ctx_.UserFont);
}

void ReportEditor::УстановитьFontListExam() {
    SetFace(c_.ListView_Exam, ctx_.UserFont);
    SetFace(c_.ListView_Add, ctx_.UserFont);
}

void ReportEditor::НапечататьЭкранныеШрифты() {
    const std::string file = ctx_.AppPath + "\\Temp\\scrfonts.txt";
    // Deleted and made anew so that names from an earlier, longer list do not stay behind. Keys
    // count from 0 in both sections: three fonts give Name0, Name1 and Name2.
    core::DeleteFileForce(file);
    core::CreateEmptyFile(file);
    const QStringList fonts = QFontDatabase::families();
    for (int i = 0; i < fonts.size(); ++i)
        platform::WriteProfileString(file, "ScreenFonts", "Name" + std::to_string(i), fonts[i].toStdString(),
                                     ctx_.codePage);
    const std::vector<platform::ui::PrinterEntry> printers = platform::ui::InstalledPrinters(ctx_.AppPath, ctx_.codePage);
    for (std::size_t i = 0; i < printers.size(); ++i)
        platform::WriteProfileString(file, "Printers", "Name" + std::to_string(i), printers[i].name, ctx_.codePage);
}

// The controls follow the selection; a value a list cannot show ends the refresh there.
void ReportEditor::RichTextBox_Report_Click() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    // Setting an index or a check below can fire the signals a user's choice fires. The format
    // handlers return while refreshing_ is set, so showing the selection's format does not write
    // it back into the text.
    refreshing_ = true;
    // The destructor lowers the flag on the early returns too; left raised, it would make the
    // format handlers ignore the user.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{refreshing_};
    const std::optional<double> size = box.SelFontSize();
    if (!size) return;
    // The list is searched for the number as Qt prints it: 12.0 is sought as "12", 10.5 as "10.5".
    // The list's entries must be spelled the same way.
    const int sizeIndex = c_.Combo_FontSize->findText(QString::number(*size));
    if (sizeIndex < 0) return;
    c_.Combo_FontSize->setCurrentIndex(sizeIndex);
    const std::optional<std::string> face = box.SelFontName();
    if (!face) return;
    const int faceIndex = c_.Combo_Font->findText(Q(*face));
    if (faceIndex < 0) return;
    c_.Combo_Font->setCurrentIndex(faceIndex);
    // A style without a value for the selection is shown unchecked.
    const std::optional<bool> styles[3] = {box.SelBold(), box.SelItalic(), box.SelUnderline()};
    for (int i = 0; i < 3; ++i) c_.Ch_Font[std::size_t(i)]->setChecked(styles[i].value_or(false));
    const std::optional<platform::rtf::Alignment> a = box.SelAlignment();
    if (!a) return;
    const int checked = *a == platform::rtf::Alignment::Left ? 0 : *a == platform::rtf::Alignment::Centre ? 1 : 2;
    for (int i = 0; i < 3; ++i) c_.Check_Aligm[std::size_t(i)]->setChecked(i == checked);
}

bool ReportEditor::RichTextBox_Report_KeyPress(int keyAscii) {
    if (keyAscii != 17) return false;
    if (l_.НайтиСледующегоНеОписанного) l_.НайтиСледующегоНеОписанного();
    return true;
}

void ReportEditor::Combo_Font_Click() {
    if (refreshing_ || c_.Combo_Font->currentIndex() < 0) return;
    c_.RichTextBox_Report->SetSelFontName(c_.Combo_Font->currentText().toStdString());
}

// The text is read with a decimal point whatever the system's locale: "10.5" sets a size, "10,5"
// does not convert and leaves the text alone.
void ReportEditor::Combo_FontSize_Click() {
    if (refreshing_ || c_.Combo_FontSize->currentIndex() < 0) return;
    bool ok = false;
    const double size = c_.Combo_FontSize->currentText().toDouble(&ok);
    if (ok) c_.RichTextBox_Report->SetSelFontSize(size);
}

void ReportEditor::Ch_Font_Click(int index) {
    if (refreshing_) return;
    const bool on = c_.Ch_Font[std::size_t(index)]->isChecked();
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    if (index == 0) box.SetSelBold(on);
    if (index == 1) box.SetSelItalic(on);
    if (index == 2) box.SetSelUnderline(on);
}

// The three boxes act as one choice. Checking 1 clears (1+1)%3 = 2 and (1+2)%3 = 0, with their
// signals blocked so that this handler is not entered again. Clearing the checked box applies no
// alignment, so the paragraph keeps its own.
void ReportEditor::Check_Aligm_Click(int index) {
    if (refreshing_) return;
    if (c_.Check_Aligm[std::size_t(index)]->isChecked()) {
        for (int k : {(index + 1) % 3, (index + 2) % 3}) {
            QSignalBlocker quiet(c_.Check_Aligm[std::size_t(k)]);
            c_.Check_Aligm[std::size_t(k)]->setChecked(false);
        }
    }
    const platform::rtf::Alignment by[3] = {platform::rtf::Alignment::Left, platform::rtf::Alignment::Centre,
                                            platform::rtf::Alignment::Right};
    for (int i = 0; i < 3; ++i)
        if (c_.Check_Aligm[std::size_t(i)]->isChecked()) c_.RichTextBox_Report->SetSelAlignment(by[i]);
}

void ReportEditor::Command_UpSymbol_Click() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    platform::ui::RichTextCaret caret = box.Caret();
    // An offset without a value counts as raised, so the selection goes back to the baseline. From
    // the baseline the selection is raised and the caret put behind it: start 10 and length 2 give
    // 12. The zero offset set below then serves the text typed next.
    if (box.SelCharOffset().value_or(1) == 0) {
        box.SetSelCharOffset(60);
        caret.SetSelStart(caret.SelStart() + caret.SelLength());
    }
    box.SetSelCharOffset(0);
    caret.SetFocus();
}

void ReportEditor::Command_Color_Click() {
    if (!l_.chooseColor) return;
    const bool held = l_.holdMainPicture && l_.holdMainPicture();
    const std::optional<int> chosen = l_.chooseColor(lastColor_);
    // Released before the cancel is looked at, so a cancelled dialog does not leave the picture
    // held.
    if (held && l_.releaseMainPicture) l_.releaseMainPicture();
    if (!chosen) return;
    lastColor_ = *chosen;
    c_.RichTextBox_Report->SetSelColor(*chosen);
}

void ReportEditor::Command_IndentTab_Click() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    // Face and size are read first because the tab is written in another face; both are put back
    // for the text that follows. The selected text is written again before the tab, so it is not
    // lost.
    const std::optional<std::string> face = box.SelFontName();
    const std::optional<double> size = box.SelFontSize();
    box.SetSelTabs({tabStep_ * platform::ui::kTwipsPerPixel});
    box.SetSelFontName("Fixedsys");
    platform::ui::RichTextCaret caret = box.Caret();
    caret.SetSelText(caret.SelText() + "\t");
    if (face) box.SetSelFontName(*face);
    if (size) box.SetSelFontSize(*size);
    caret.SetFocus();
}

void ReportEditor::Command_IndentTab_RightDown() {
    const std::string prompt = core::LangText(ctx_, "Form_Main", "Messages", "String1029");
    const std::string title = core::LangText(ctx_, "Form_Main", "Messages", "String1030");
    const std::optional<std::string> answer =
        inputs_.Ask(prompt, title, platform::ui::InputEcho::Plain, std::to_string(tabStep_ / 30));
    bool ok = false;
    double n = 0;
    if (answer) n = QString::fromStdString(*answer).trimmed().toDouble(&ok);
    // The answer counts steps of 30 pixels and is rounded: 3 gives 90, 10.4 gives 10 steps, 10.5
    // becomes 11 and is refused. A cancel ends in the same message, and tabStep_ keeps its value.
    const long steps = ok ? std::lround(n) : -1;
    if (!ok || steps < 0 || steps > 10) {
        examstore::ShowBox(ctx_, core::LangText(ctx_, "Form_Main", "Messages", "String1028"),
                           platform::ui::MsgIcon::Information);
        return;
    }
    tabStep_ = int(steps) * 30;
    Command_IndentTab_Click();
}

void ReportEditor::Ch_AddTextCont_Click() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    // Top and height change by opposite amounts, so the lower edge stays: top 0 and height 550
    // become 32 and 518, the two places Chck_Previous_Click uses. The shift is relative, so this
    // must run once for one change of the box.
    const int shift = c_.Ch_AddTextCont->isChecked() ? 32 : -32;
    box.setGeometry(box.x(), box.y() + shift, box.width(), box.height() - shift);
}

}  // namespace report
