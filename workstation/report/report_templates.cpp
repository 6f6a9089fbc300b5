// The template list on the report toolbar, adding, deleting and editing templates, and a
// template's application: its insertions, text and signature.
#include <QComboBox>
#include <QListView>
#include <ctime>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/form_newtemplate.h"
#include "workstation/report/form_template.h"
#include "workstation/report/report_additions.h"

namespace report {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

constexpr const char* kCrLf = "\r\n";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// At least one character must precede the extension, and the comparison is case-sensitive: "a.rtf"
// passes, ".rtf" and "a.RTF" do not.
bool EndsWithRtf(const std::string& path) { return path.size() >= 5 && path.ends_with(".rtf"); }

}  // namespace

ReportAdditions::ReportAdditions(core::AppContext& ctx, core::StationSettings& s, examstore::ExamStore& store,
                                 ReportEditor& editor, std::string& currentTemplateName, AdditionLinks links)
    : CurrentTemplateName(currentTemplateName), ctx_(ctx), s_(s), store_(store), editor_(editor), l_(std::move(links)) {}

// A sheet still open is deleted together with this object; the test covers a sheet that was never
// opened.
ReportAdditions::~ReportAdditions() {
    if (normSheet_) delete normSheet_.data();
}

// The gate for applying templates: closed in read-only mode, in either archive mode and while the
// examination is locked elsewhere. An unset lock link counts as not locked.
bool ReportAdditions::ReportWritable() const {
    if (s_.ReadOnlyMode == 1 || store_.ArchiveMode || store_.TempArchiveMode) return false;
    return !(l_.examLockedElsewhere && l_.examLockedElsewhere());
}

// Returns null when nothing valid is selected, so callers must test it. The index is checked
// against both ExamCount and the real size of the list. The pointer refers into ExamList and must
// not be kept across a change of that list.
const examstore::ExamRecord* ReportAdditions::Selected() const {
    const std::int32_t i = store_.CurExamIndex;
    if (i < 0 || i >= store_.ExamCount || std::size_t(i) >= store_.ExamList.size()) return nullptr;
    return &store_.ExamList[std::size_t(i)];
}

bool ReportAdditions::Russian() const { return platform::UpperText(ctx_.LangCode) == "RUS"; }

std::string ReportAdditions::Message(const std::string& key) const {
    return core::LangText(ctx_, "Form_Main", "Messages", key);
}

void ReportAdditions::Warn(const std::string& text, MsgIcon icon) const { examstore::ShowBox(ctx_, text, icon); }

// Runs a modal dialog with the message timer stopped. The timer is started again only when
// ConsoleNum is above 1; both links may be unset.
void ReportAdditions::ModalAround(const std::function<void()>& show) {
    if (l_.stopMessageTimer) l_.stopMessageTimer();
    show();
    if (s_.ConsoleNum > 1 && l_.startMessageTimer) l_.startMessageTimer();
}

void ReportAdditions::ВставитьСписокПользовательскихШаблонов() {
    QComboBox& combo = *editor_.Controls().Combo_Template;
    combo.clear();
    for (const platform::FindEntry& e : platform::FindFiles(TemplateFolder() + "\\*.rtf")) {
        if (e.attributes & platform::kAttrDirectory) continue;
        const std::string name = core::CutAtControl(e.name);
        // The last four characters are the extension: "Norm.rtf" is listed as "Norm". A name with
        // nothing before the extension is skipped.
        if (name.size() > 4) combo.addItem(Q(name.substr(0, name.size() - 4)));
    }
    // A current name that is no longer in the folder makes findText return -1, which leaves the
    // combo without a selection.
    combo.setCurrentIndex(CurrentTemplateName.empty() ? -1 : combo.findText(Q(CurrentTemplateName), Qt::MatchExactly));
}

// The path is built from CurrentTemplateName, so callers set the name first. The call returns once
// the dialog is closed and does not tell whether anything was saved.
void ReportAdditions::OpenTemplateEditor() {
    Form_Template editor(ctx_, store_, TemplateFolder() + "\\" + CurrentTemplateName + ".rtf",
                         editor_.Controls().Form_Main);
    editor.setWindowTitle(Q(CurrentTemplateName));
    ModalAround([&] { editor.exec(); });
}

void ReportAdditions::Command_AddTemplate_Click() {
    Form_NewTemplate dialog(ctx_, editor_.Controls().Form_Main);
    std::optional<std::string> name;
    ModalAround([&] { name = dialog.Ask(); });
    if (name) {
        CurrentTemplateName = *name;
        OpenTemplateEditor();
    }
    // The list is read again after a cancelled dialog too. If the new template was not saved, its
    // name is not found and nothing is selected.
    ВставитьСписокПользовательскихШаблонов();
}

void ReportAdditions::Command_RemoveTemplate_Click() {
    QComboBox& combo = *editor_.Controls().Combo_Template;
    // Without a chosen template there is nothing to delete (an empty name would name the folder).
    if (combo.currentIndex() < 0 || combo.currentText().isEmpty()) return;
    const std::string question = core::LangTextSave(ctx_, "Form_Main", "Messages", "String1086", "Delete template?");
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (examstore::ShowBox(ctx_, question, MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second) != MsgResult::Yes)
        return;
    const std::string base = TemplateFolder() + "\\" + combo.currentText().toStdString();
    // A template is a pair of files, the text in .rtf and its settings in .rid, and both go
    // together.
    core::DeleteFileForce(base + ".rtf");
    core::DeleteFileForce(base + ".rid");
    ВставитьСписокПользовательскихШаблонов();
}

void ReportAdditions::РедактироватьСтандартныйШаблон(const std::string& name, const std::string& rtfPath,
                                                    const std::string& message) {
    platform::ui::RichTextCaret caret = Box().Caret();
    caret.SetSelStart(Box().Length());
    caret.SetFocus();
    // A missing file is only reported; the editor opens all the same.
    if (core::FileExists(rtfPath) != 1) Warn(message, MsgIcon::Critical);
    CurrentTemplateName = name;
    OpenTemplateEditor();
}

void ReportAdditions::Menu_EditTemplate_Click() {
    QComboBox& combo = *editor_.Controls().Combo_Template;
    if (combo.currentIndex() < 0) return;
    const std::string name = combo.currentText().toStdString();
    const std::string path = TemplateFolder() + "\\" + name + ".rtf";
    if (core::FileExists(path) != 1) return;
    РедактироватьСтандартныйШаблон(name, path, Message("String1057"));
}

void ReportAdditions::Command_TemplateNorm_Click() {
    ЗагрузитьСтандартныйШаблон("Norm", TemplateFolder() + "\\Norm.rtf", Message("String1054"));
    // The focus goes back to the examination list, even when the report could not be written and
    // nothing was inserted.
    if (editor_.Controls().ListView_Exam) editor_.Controls().ListView_Exam->setFocus();
}

// Applies a standard template at the end of the report. If its text or its settings are missing,
// the message and the template editor come first, then the application goes on with what exists
// afterwards.
void ReportAdditions::ЗагрузитьСтандартныйШаблон(const std::string& name, const std::string& rtfPath,
                                                const std::string& message) {
    if (!ReportWritable()) return;
    platform::ui::RichTextCaret caret = Box().Caret();
    caret.SetSelStart(Box().Length());
    caret.SetFocus();
    if (!EndsWithRtf(rtfPath)) return;
    // Remembered before any editor opens: when the text was missing, the editor has already been
    // shown once, and the settings test below must not open it a second time.
    const bool textExisted = core::FileExists(rtfPath) == 1;
    auto openEditor = [&] {
        Warn(message, MsgIcon::Critical);
        CurrentTemplateName = name;
        OpenTemplateEditor();
    };
    if (!textExisted) openEditor();
    const std::string ridPath = SettingsPathOf(rtfPath);
    if (textExisted && core::FileExists(ridPath) != 1) openEditor();
    // The insertions come before the body, so title, examination data and picture stand above the
    // template's text.
    СделатьВставки(ridPath);
    if (core::FileExists(rtfPath) != 1) return;  // the editor was closed without saving
    InsertTemplateBody(rtfPath);
    caret.SetSelText(kCrLf);
    FinishApplication();
}

// After a template's text: the dictionaries read again, the signature, and the conclusion
// for an examination whose row shows an exposure.
void ReportAdditions::FinishApplication() {
    // The signature looks up the physician by index in PhysList, so the lists are renewed before
    // ВставитьПодпись reads them.
    examstore::ЗагрузитьСпискиЗаново(ctx_, store_);
    ВставитьПодпись();
    // The selectedRowText link is called without a test and must be set, unlike most links here.
    // Blank text in column 1 leads to the warning and leaves the analysis results alone.
    if (!core::TrimAtControl(l_.selectedRowText(1)).empty())
        ИзменитьРезультатыАнализаПоШаблону();
    else
        Warn(core::LangText(ctx_, "Form_Main", "Captions", "Caption1005") + "!");
}

// A line break and the template's plain text at the caret, in the report font: the
// template's own formatting is not carried over.
void ReportAdditions::InsertTemplateBody(const std::string& rtfPath) {
    // The hidden editor serves as converter: it loads the RTF file and gives back its plain text.
    // Its earlier content is lost, and when loading fails the report gets nothing.
    platform::ui::RichTextBox& hidden = *editor_.Controls().RichTextBox_IsReport;
    hidden.ClearAll();
    if (!hidden.LoadFile(rtfPath)) return;
    editor_.УстановитьFontRTReport();
    Box().Caret().SetSelText(kCrLf + hidden.Text());
}

// Applies the template chosen in the combo at the caret, not at the end of the report. Unlike the
// standard templates, a missing text or settings file ends the action with a warning and no editor
// is offered.
void ReportAdditions::Command_InsertTemplateText_Click() {
    QComboBox& combo = *editor_.Controls().Combo_Template;
    const std::string path = TemplateFolder() + "\\" + combo.currentText().toStdString() + ".rtf";
    Box().setFocus();
    if (combo.currentIndex() < 0) return;
    if (!ReportWritable()) return;
    if (core::FileExists(path) != 1) return Warn(Message("String1015"), MsgIcon::Critical);
    const std::string ridPath = SettingsPathOf(path);
    if (core::FileExists(ridPath) != 1) return Warn(Message("String1015"), MsgIcon::Critical);
    СделатьВставки(ridPath);
    InsertTemplateBody(path);
    FinishApplication();
}

// Reads the settings and carries out their insertions at the caret. The record stays in
// AppliedTemplateSettings, where ВставитьПодпись later finds the signature, so this has to run
// before FinishApplication.
void ReportAdditions::СделатьВставки(const std::string& ridPath) {
    if (!ReadTemplateSettings(ridPath, ctx_.codePage, AppliedTemplateSettings)) return;
    const TemplateSettingsRecord& t = AppliedTemplateSettings;
    if (t.InsertTitle == 1) Command_Title_Click();
    if (t.InsertData == 1) ВставитьДанныеСнимкаВПротокол();
    if (t.InsertImage == 1 && l_.imageViewShown && l_.imageViewShown()) {
        const std::string picture = ctx_.AppPath + "\\Temp\\temp.bmp";
        const bool preview = l_.previewMode && l_.previewMode();
        const auto& make = preview ? l_.documentPictureFromPreview : l_.documentPicture;
        // Each step depends on the one before: the picture must be written to the temporary file
        // and embedded before the line break follows.
        if (make && make(picture) && EmbedFileAtCaret(picture)) Box().Caret().SetSelText(kCrLf);
    }
}

void ReportAdditions::ВставитьПодпись() {
    const TemplateSettingsRecord& t = AppliedTemplateSettings;
    if (t.AutoPhysic != 1) return;
    platform::ui::RichTextCaret caret = Box().Caret();
    caret.SetSelText(kCrLf);
    std::string text = t.PhysicText;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Trailing blanks were cut first, so the gap before the name is 24 spaces whatever the stored
    // text ended with.
    caret.SetSelText(text + std::string(24, ' '));
    // An index outside the physician list leaves the signature without name and closing line
    // break.
    if (t.PhysDiag >= 0 && t.PhysDiag < store_.PhysCount)
        caret.SetSelText(core::TrimAtControl(examstore::ListEntryText(t.PhysDiag, store_.PhysList, store_.PhysCount)) +
                         kCrLf);
}

// Gives the zero-based position of the first character not allowed in a template name, or -1 if
// there is none: "a/b" gives 1. Names become part of a file path, where a slash or colon would
// change the meaning. An empty name also gives -1.
int ForbiddenNameCharacter(const std::string& name) {
    const std::string forbidden = ".,/|><\\;:";
    const auto at = name.find_first_of(forbidden);
    return at == std::string::npos ? -1 : int(at);
}

}  // namespace report
