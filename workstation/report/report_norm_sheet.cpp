// The norm print sheet: opened from the book's menu, one block for every examination
// selected while it is open whose examination and result have a standard conclusion.
#include "core/control_text.h"
#include "core/settings_access.h"
#include "workstation/report/form_printnorm.h"
#include "workstation/report/report_additions.h"

namespace report {

namespace {
constexpr const char* kCrLf = "\r\n";
}

// Open means that the sheet object exists; whether it is visible at the moment is not asked.
bool ReportAdditions::NormSheetOpen() const { return !normSheet_.isNull(); }

// The first click builds and shows the sheet, later clicks reuse it. Every click also adds a block
// for the current selection, so clicking twice on the same examination gives two blocks.
void ReportAdditions::Menu_PrintNorm_Click() {
    if (!normSheet_) {
        normSheet_ = new Form_PrintNorm(ctx_, editor_.Controls().Form_Main);
        // Twips turned into pixels by integer division: 15400 / 15 gives 1026 and 1540 / 15 gives
        // 102.
        normSheet_->move(15400 / 15, 1540 / 15);
        normSheet_->show();
    }
    ВставитьДанныеПечатиНормыВЛист();
}

void ReportAdditions::ВставитьДанныеПечатиНормыВЛист() {
    const examstore::ExamRecord* r = Selected();
    // Without a sheet or a selected examination nothing happens, so a call is harmless while the
    // sheet is closed.
    if (!normSheet_ || !r) return;
    using core::TrimAtControl;
    const exambook::BookTexts& t = l_.texts();
    const std::string result =
        r->analysisResult <= 5 ? t.ExamTypeTexts[r->analysisResult] : t.UnknownEntryText;
    const std::string caption = r->organNumber >= 0 && std::size_t(r->organNumber) < t.ExamCaptions.size()
                                    ? t.ExamCaptions[std::size_t(r->organNumber)]
                                    : std::string();
    // Caption and result together name the entry in the "Print" section: a caption "Chest" with a
    // result "Clear" looks up "Chest/Clear". An organ number outside ExamCaptions leaves the part
    // before the slash empty.
    const std::string key = TrimAtControl(caption) + "/" + TrimAtControl(result);
    const std::string conclusion = core::IniGetStr(ctx_, "Print", key, "");
    // No conclusion for this pair, or no image taken, means no block; the box has not been touched
    // yet.
    if (conclusion.empty() || r->imageTaken == 0) return;
    const std::string title1 = core::IniGetStrSave(ctx_, "Print", "Title1", "Praxis");
    const std::string title2 = core::IniGetStrSave(ctx_, "Print", "Title2", "Department");
    const std::string title3 = core::IniGetStrSave(ctx_, "Print", "Title3", "Result");
    const std::string title4 = core::IniGetStrSave(ctx_, "Print", "Title4", "Doctor:");
    const std::string sex = r->sex == 1 ? t.SexText1 : r->sex == 2 ? t.SexText2 : t.UnknownEntryText;
    std::string date = r->xrayDate;
    // Padding a copy to eight characters keeps the substr calls below from throwing on a short or
    // empty date. "05032024" prints as "05.03.24", since the year is taken from position 6.
    date.resize(8, ' ');
    const std::string patient = TrimAtControl(r->surname) + " " + TrimAtControl(r->firstName) + " " +
                                TrimAtControl(r->secondName) + "    " + TrimAtControl(r->historyNumber) + "    " +
                                TrimAtControl(r->birthDay) + "." + TrimAtControl(r->birthMonth) + "." + r->birthYear +
                                "       " + sex + "       " + TrimAtControl(r->occupation);
    const std::string exam = date.substr(0, 2) + "." + date.substr(2, 2) + "." + date.substr(6, 2) + "     " +
                             TrimAtControl(r->ExamId) + "   " + TrimAtControl(caption);

    platform::ui::RichTextBox& box = *normSheet_->RichTextBox1;
    platform::ui::RichTextCaret caret = box.Caret();
    // Each format call stands before the SetSelText it is meant for, so these lines cannot be
    // reordered freely. The left indent is 50 pixels in twips, 750.
    box.SetSelIndents(50 * 15, 0);
    box.SetSelFontSize(12);
    box.SetSelBold(true);
    box.SetSelAlignment(platform::rtf::Alignment::Left);
    caret.SetSelText(TrimAtControl(r->imageNumber) + kCrLf);
    box.SetSelAlignment(platform::rtf::Alignment::Centre);
    caret.SetSelText(title1 + kCrLf);
    box.SetSelFontSize(10);
    caret.SetSelText(title2 + kCrLf);
    box.SetSelItalic(true);
    caret.SetSelText(title3 + kCrLf + kCrLf);
    box.SetSelBold(false);
    box.SetSelAlignment(platform::rtf::Alignment::Left);
    caret.SetSelText(patient + kCrLf + exam + kCrLf + conclusion + kCrLf + kCrLf + title4 + kCrLf +
                     std::string(79, '_') + kCrLf);
}

}  // namespace report
