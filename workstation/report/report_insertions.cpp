// The examination data block, the title file, the report picture and the previous report.
#include <QCheckBox>
#include <QFile>
#include <QSignalBlocker>
#include <QImageReader>
#include <cstdlib>
#include <stdexcept>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/report_additions.h"

namespace report {

using platform::ui::MsgIcon;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kDataTabTwips = 280 * platform::ui::kTwipsPerPixel;
// In bytes, and itself refused: a title file of 499999 passes, one of 500000 does not.
constexpr std::int64_t kTitleSizeLimit = 500000;

std::string Upper(const std::string& s) { return platform::UpperText(s); }

// Captions come from the catalogue's table; a number outside it is the insertion's fault.
std::string Caption(const std::vector<std::string>& table, std::int32_t index, std::size_t limit,
                    const std::string& unknown) {
    // The limit is separate from the table's length. With a limit of 100, index 100 throws and
    // ends the insertion with warning 1022, while index 40 in a table of 30 gives the unknown
    // text.
    if (index < 0 || std::size_t(index) >= limit) throw std::out_of_range("caption index");
    const std::string text =
        std::size_t(index) < table.size() ? core::TrimAtControl(core::TrimAtControl(table[std::size_t(index)])) : "";
    return text.empty() ? unknown : text;
}

// Padded to eight characters so that the cuts below cannot run past the end: "ddmmyyyy" becomes
// "dd.mm.yyyy", and an empty date leaves blanks between the two points.
std::string Date(const std::string& ddmmyyyy) {
    std::string d = ddmmyyyy;
    d.resize(8, ' ');
    return d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 4);
}

}  // namespace

// True for an optional leading sign, digits and at most one point or comma, with blanks around
// them: " 1,5 " and "+2" pass; "+", ".", "1.5.2" and an empty text do not. A second point falls
// through to the digit test and fails there.
bool DoseIsNumber(const std::string& dose) {
    std::string t = dose;
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    bool digit = false, point = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if ((c == '+' || c == '-') && i == 0) continue;
        if ((c == '.' || c == ',') && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digit = true;
    }
    return digit;
}

// Chck_Previous_Click compares these texts to find examinations of one patient. Examination number
// and X-ray date are left out, since they differ between examinations; a surname or history number
// written differently makes another key.
std::string PatientKey(const examstore::ExamRecord& r) {
    using core::TrimAtControl;
    return TrimAtControl(r.surname) + TrimAtControl(r.firstName) + TrimAtControl(r.secondName) +
           TrimAtControl(r.birthDay) + TrimAtControl(r.birthMonth) + TrimAtControl(r.birthYear) +
           std::to_string(int(r.sex)) + TrimAtControl(r.historyNumber);
}

void ReportAdditions::ВставитьДанныеСнимкаВПротокол() {
    const examstore::ExamRecord* r = Selected();
    if (!r || !ReportWritable()) return;
    platform::ui::RichTextBox& box = Box();
    platform::ui::RichTextCaret caret = box.Caret();
    const exambook::BookTexts& t = l_.texts();
    try {
        // The block goes to the end of the report wherever the caret was. The line end comes
        // before the alignment, so the new paragraph is aligned and not the last one already
        // there.
        caret.SetSelStart(box.Length());
        caret.SetFocus();
        caret.SetSelText(kCrLf);
        box.SetSelAlignment(platform::rtf::Alignment::Left);
        editor_.УстановитьFontRTReport();
        const bool russianUpper = Upper(ctx_.LangCode) == "RUS";
        const std::string surname = core::TrimAtControl(r->surname);
        const std::string firstName = core::TrimAtControl(r->firstName);
        const std::string secondName = core::TrimAtControl(r->secondName);
        const std::string birth = r->birthDay + "." + r->birthMonth + "." + r->birthYear;
        // The short form writes one bold line and returns. It looks up no captions, so an organ or
        // projection number outside its limit does not stop it.
        if (core::IniGetIntSave(ctx_, "Report", "UseTrimData", 0) != 0) {
            box.SetSelBold(true);
            std::string line = surname + " " + firstName + " ";
            if (ctx_.LangCode == "Rus") line += secondName + " ";
            line += birth + "    X-Ray: " + Date(r->xrayDate) + " ID: " + core::TrimAtControl(r->ExamId) + kCrLf;
            caret.SetSelText(line);
            return;
        }
        box.SetSelTabs({kDataTabTwips});
        box.SetSelBold(true);
        const std::string exam = Caption(t.ExamCaptions, r->organNumber, 100, t.UnknownEntryText);
        const std::string projection = Caption(t.ProjectionCaptions, r->projectionNumber, 10, t.UnknownEntryText);
        const std::string sex = r->sex == 1 ? t.SexText1 : r->sex == 2 ? t.SexText2 : t.UnknownEntryText;
        // With masTenths set, mas counts tenths: 125 is written as "12.5". Otherwise 125 stays
        // "125".
        const std::string mas = r->masTenths == 0
                                    ? std::to_string(r->mas)
                                    : std::to_string(r->mas / 10) + "." + std::to_string(std::abs(r->mas % 10));
        const std::string dose =
            DoseIsNumber(r->doseText) ? r->doseText + (russianUpper ? " мкЗв" : " cGy") : std::string("Dose");
        const std::string history = (russianUpper ? "№ иб: " : "PatID: ") + r->historyNumber;
        // Patient on the left, examination on the right, split by the tab stop set above. The rows
        // are complete before the first is inserted, so a caption that throws leaves no half table
        // behind.
        const std::string lines[7][2] = {
            {core::LangText(ctx_, "Form_Main", "Global", "ReportPatientTitle"),
             core::LangText(ctx_, "Form_Main", "Global", "ReportExaminationTitle")},
            {surname, exam},
            {firstName, projection},
            {secondName, std::to_string(r->kv) + " kV"},
            {sex, mas + " mAs"},
            {birth, dose},
            {history, Date(r->xrayDate)},
        };
        for (const auto& line : lines) caret.SetSelText(line[0] + "\t" + line[1] + kCrLf);
        // 1 adds the address, 2 the occupation; another value adds neither.
        const std::int32_t addData = core::IniGetInt(ctx_, "VIEW", "ReportAddData", 0);
        if (addData == 1) caret.SetSelText(core::TrimAtControl(r->address) + kCrLf);
        if (addData == 2) caret.SetSelText(core::TrimAtControl(r->occupation) + kCrLf);
        caret.SetSelText(std::string(kCrLf) + kCrLf);
        box.SetSelAlignment(platform::rtf::Alignment::Centre);
        caret.SetSelText(core::LangText(ctx_, "Form_Main", "Global", "ReportTitle") + kCrLf + kCrLf);
        // Undoes the block's formatting, so that the findings typed below the title are
        // left-aligned, not bold and without the table's tab stop.
        box.SetSelAlignment(platform::rtf::Alignment::Left);
        box.SetSelBold(false);
        box.SetSelTabs({});
    } catch (const std::exception&) {
        // What was inserted before the failure stays in the report.
        Warn(examstore::WarningCodeText(ctx_, "1022"));
    }
}

bool ReportAdditions::EmbedFileAtCaret(const std::string& path) {
    platform::ui::RichTextBox& box = Box();
    platform::ui::RichTextCaret caret = box.Caret();
    // Selected text is never replaced: the object goes one character after its start.
    if (caret.SelLength() > 0) caret.SetSelStart(caret.SelStart() + 1);
    // A sound is read whole and embedded as bytes; a file that cannot be opened or is empty gives
    // false. Other names go to the picture insertion. The ending is compared without regard to
    // case.
    if (path.size() > 4 && Upper(path.substr(path.size() - 4)) == ".WAV") {
        QFile f(QString::fromStdString(platform::ResolvePath(path).string()));
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = f.readAll();
        if (bytes.isEmpty()) return false;
        box.InsertSound(bytes.toStdString());
        return true;
    }
    return caret.InsertPictureFile(path);
}

void ReportAdditions::Command_Title_Click() {
    if (!ReportWritable()) return;
    std::string name = core::IniGetStrSave(ctx_, "Report", "FileTitle", "");
    // The External section is asked when the Report section gives no name. The name is taken
    // relative to the program folder.
    if (name.empty()) name = core::IniGetStrSave(ctx_, "External", "FileTitle", "");
    const std::string missing = Message("String1058");
    if (name.empty()) return Warn(missing);
    const std::string path = ctx_.AppPath + "\\" + name;
    if (core::FileExists(path) != 1) return Warn(missing);
    const auto size = platform::FileSize(path);
    if (!size || (*size & 0xFFFFFFFF) >= kTitleSizeLimit) return Warn(Message("String1056"));
    // A letterhead is a picture; anything else would be embedded as an opaque object.
    QImageReader reader(QString::fromStdString(platform::ResolvePath(path).string()));
    // Empty when Qt does not recognise the file, which then gives the same warning as a missing
    // one.
    const QByteArray format = reader.format().toLower();
    if (!(format == "bmp" || format == "png" || format == "jpeg" || format == "jpg" || format == "gif"))
        return Warn(missing);
    // The line end follows a successful insertion, so a picture that could not be embedded does
    // not add an empty paragraph.
    if (EmbedFileAtCaret(path)) Box().Caret().SetSelText(kCrLf);
}

void ReportAdditions::Command_Paste_Click() {
    if (!ReportWritable()) return;
    // Without this file the button does nothing and shows no message.
    const std::string picture = ctx_.AppPath + "\\Temp\\tmpf2.bmp";
    if (core::FileExists(picture) != 1) return;
    EmbedFileAtCaret(picture);
}

void ReportAdditions::Chck_Previous_Click() {
    // While the link answers true the change of the box is not taken as the user's: nothing is
    // saved, loaded or moved.
    if (l_.bookSettingPreviousBox && l_.bookSettingPreviousBox()) return;
    QCheckBox* box = editor_.Controls().Picture_Report->findChild<QCheckBox*>("Chck_Previous");
    const std::int32_t cur = store_.CurExamIndex;
    if (!box || cur < 0 || cur >= store_.ExamCount) return;
    examstore::ExamRecord& current = store_.ExamList[std::size_t(cur)];
    const std::string reports = ctx_.WorkPath + "\\RTF\\";
    auto clear = [&] {
        // Enabled for everyone but the assistant, its text and objects emptied.
        editor_.PlaceReport(32, 518, true);
        current.previousReportMark = " ";
        editor_.ПоказатьПротокол(reports + core::TrimAtControl(current.ExamId) + ".rtf");
    };
    auto clearBox = [&] {
        // Clearing the box from code ends as a cleared box's click does.
        const QSignalBlocker quiet(box);
        // Blocked signals keep this change from entering the handler a second time; clear() then
        // does the work once.
        box->setChecked(false);
        clear();
    };
    if (!box->isChecked()) return clear();
    const std::string key = PatientKey(current);
    // The record just before must already belong to the same patient; otherwise the search is not
    // begun, even if an older examination would match.
    if (cur == 0 || PatientKey(store_.ExamList[std::size_t(cur - 1)]) != key) return clearBox();
    // Looks back over at most 32 records and stops at the list's start: from 40 it tries 39 down
    // to 8, from 5 it tries 4 down to 0. Records marked "1" are passed over.
    for (std::int32_t i = cur - 1; i >= cur - 32 && i >= 0; --i) {
        const examstore::ExamRecord& earlier = store_.ExamList[std::size_t(i)];
        if (earlier.previousReportMark == "1" || PatientKey(earlier) != key) continue;
        // Saving comes first because showing another report empties the editor, and the current
        // text would be lost.
        editor_.СохранитьОчиститьПротокол(current.ExamId);
        editor_.ПоказатьПротокол(reports + core::TrimAtControl(earlier.ExamId) + ".rtf");
        current.previousReportMark = "1";
        // Must follow the loading, which enables the editor again. With false, PlaceReport locks
        // the box and leaves its text; with true it would empty the report just loaded.
        editor_.PlaceReport(0, 550, false);
        return;
    }
    clearBox();
}

}  // namespace report
