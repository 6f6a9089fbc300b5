// The report file of an examination: the initial report, showing, saving with the plain
// copy and the backup copies, emptying, and the insertion switches.
#include <algorithm>
#include <memory>
#include <cstdio>
#include <cctype>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/report_editor.h"

namespace report {

namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using platform::ui::TextFileKind;

std::string ReportFile(const std::string& root, std::string_view id) {
    return root + "\\RTF\\" + std::string(id) + ".rtf";
}

// The folder is named by six characters of the identifier from the fourth on:
// "ABC123456789DEFGHIJ" goes to "123456". The identifier must have passed ReportIdUsable, since a
// text shorter than three characters makes substr throw.
std::string TextCopyFile(const std::string& root, std::string_view id) {
    return root + "\\TXT\\" + std::string(id.substr(3, 6)) + "\\" + std::string(id) + ".txt";
}

// The editor's file of that kind written whole into a temporary beside `path`, not yet synced.
std::unique_ptr<platform::StagedFile> Staged(const platform::ui::RichTextBox& box, const std::string& path,
                                             TextFileKind kind) {
    // Null when the text cannot be produced or written. The file at `path` is not replaced until
    // Install, and the write is left unsynced for SyncTogether.
    const std::optional<std::string> bytes = box.FileBytes(kind);
    if (!bytes) return nullptr;
    auto file = std::make_unique<platform::StagedFile>(path);
    if (!file->Write(*bytes, platform::Durability::Cached)) return nullptr;
    return file;
}

// Case is ignored because Windows takes both spellings for one file. The texts are compared as
// they stand; no path is resolved.
bool SamePath(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Without separators and dots the identifier stays a single name inside the folder it is joined
// to. The fixed length also covers the cut TextCopyFile makes.
bool ReportIdUsable(std::string_view id) {
    return id.size() == 19 && std::all_of(id.begin(), id.end(), [](char ch) {
               return std::isalnum(static_cast<unsigned char>(ch)) != 0;
           });
}

bool ReportEditor::RussianLanguage() const {
    std::string lang = ctx_.LangCode;
    for (char& ch : lang) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return lang == "RUS";
}

// Fourteen digits, year first, so that kept files of one examination sort by time. The context's
// clock is used when there is one.
std::string ReportEditor::Stamp() const {
    const platform::LocalTime t = ctx_.clock ? ctx_.clock->Now() : platform::SystemClock().Now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

void ReportEditor::ShowWarning(const std::string& text) const {
    examstore::ShowBox(ctx_, text, MsgIcon::Warning);
}

// A report that is about to be replaced, or a text that could not be saved, is kept in
// the program's Error folder under its examination and the time.
void ReportEditor::KeepInErrorFolder(const std::string& file, std::string_view examId, bool move) {
    // With `move` the file on disk is copied and the original stays in place; without it the
    // editor's present text is written and `file` is not used. A failure is logged and the caller
    // goes on.
    const std::string kept = ctx_.AppPath + "\\Error\\" + std::string(examId) + "_" + Stamp() + ".rtf";
    if (move) {
        if (!platform::CopyFileTo(file, kept, false)) core::LogError(ctx_, "report kept", "cannot copy " + file);
        return;
    }
    if (!c_.RichTextBox_Report->SaveFile(kept)) core::LogError(ctx_, "report kept", "cannot write " + kept);
}

void ReportEditor::ПоказатьПротокол(const std::string& path) {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    box.setEnabled(s_.UserMode != 3);
    box.ClearAll();
    box.repaint();
    unreadableFile_.clear();
    std::string why;
    // The name follows the last backslash; without one, npos + 1 is 0 and the whole path is the
    // name. Dropping four characters removes ".rtf", and a bare ".rtf" gives an empty identifier,
    // which is not loaded.
    const std::string name = path.substr(std::min(path.size(), path.find_last_of('\\') + 1));
    const std::string id = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    if (ReportIdUsable(id) && box.LoadFile(path, TextFileKind::Rtf, &why)) {
        // The flag must start clear: saving uses it to tell a text the user changed from one
        // merely shown.
        box.document()->setModified(false);
        return;
    }
    // A file that exists but was not loaded is remembered, so that the next save does not write
    // the notice over it. A missing file is not remembered.
    if (platform::PathExists(path)) {
        unreadableFile_ = path;
        core::LogError(ctx_, "report unreadable", path + ": " + why);
    }
    box.setEnabled(s_.UserMode != 3);
    // Emptied again so that nothing a failed load may have put in stands beside the notice.
    box.ClearAll();
    box.insertPlainText(QString::fromUtf8(RussianLanguage() ? "Протокол не найден" : "Report not found"));
    // The notice itself must not count as a change, or saving would replace the unreadable report
    // with it.
    box.document()->setModified(false);
}

// Written through the hidden RichTextBox_IsReport, so the report on screen is not disturbed. The
// file holds the identifier as one bold line. Nothing is made in archive mode, and an unusable
// identifier is refused before a path is built from it.
void ReportEditor::СоздатьНачальныйПротокол(const std::string& examId) {
    if (store_.ArchiveMode) return;
    if (!ReportIdUsable(examId)) {
        core::LogError(ctx_, "initial report", "no usable examination identifier: " + examId);
        ShowWarning(ctx_.ErrorText + "1013" + ctx_.AddressText);
        return;
    }
    platform::ui::RichTextBox& box = *c_.RichTextBox_IsReport;
    box.ClearAll();
    box.Caret().SetSelStart(0);
    box.SetSelAlignment(platform::rtf::Alignment::Left);
    box.SetSelBold(true);
    box.Caret().SetSelText(examId + "\r\n");
    box.SetSelBold(false);
    if (!box.SaveFile(ReportFile(ctx_.WorkPath, examId))) ShowWarning(ctx_.ErrorText + "1013" + ctx_.AddressText);
}

// The text is put into the Error folder before a message is shown. Callers return right after this
// without emptying the editor, so the text also stays on screen. Modes other than 1 and 2 get no
// message.
void ReportEditor::SaveFailed(std::string_view examId) {
    KeepInErrorFolder({}, examId, false);
    if (s_.UserMode == 1) ShowWarning(ctx_.ErrorText + "1019" + ctx_.AddressText);
    if (s_.UserMode == 2) ShowWarning("Network error!!!");
}

void ReportEditor::СохранитьОчиститьПротокол(std::string_view examIdIn) {
    if (store_.ArchiveMode) return;
    const bool backups = s_.UseBackup == 1 && !store_.TempArchiveMode;
    const std::string id = core::TrimAtControl(examIdIn);
    const bool usable = ReportIdUsable(id);
    // Without backups this mode leaves here and the editor is not emptied. With them the stored
    // report and its plain copy go to the backup folder before the common steps below run.
    if (s_.UserMode == 3) {
        if (!backups) return;
        if (usable) {
            platform::CopyFileTo(ReportFile(ctx_.WorkPath, id), ReportFile(s_.BackupPath, id), false);
            platform::CopyFileTo(TextCopyFile(ctx_.BigExamsPath, id), TextCopyFile(s_.BackupPath, id), false);
        }
    }
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    box.setEnabled(s_.UserMode != 3);
    // Without an examination there is nothing to save under; the text stays and no message is
    // shown.
    if (id.empty()) return;
    if (!usable) {
        // Such an identifier never names a file: the text stays in the editor.
        core::LogError(ctx_, "report save", "no usable examination identifier: " + id);
        // The word "report" stands in for the identifier in the kept file's name, as the real one
        // cannot name a file.
        SaveFailed("report");
        return;
    }
    const std::string file = ReportFile(ctx_.WorkPath, id);
    // An unreadable report stays as it is unless the text shown in its place was changed.
    const bool keepUnreadable = !unreadableFile_.empty() && SamePath(unreadableFile_, file);
    // A report that was read is written even when unchanged. An unreadable one with the notice
    // untouched skips the writing and goes on to the emptying; with changed text, its old file is
    // first copied to the Error folder and then replaced.
    if (!keepUnreadable || box.document()->isModified()) {
        if (keepUnreadable) KeepInErrorFolder(file, id, true);
        // Both files are written whole to temporaries and synced side by side, then each is
        // renamed into place in its turn, as if saved one after the other.
        platform::SetAttributes(file, platform::kAttrArchive);
        std::unique_ptr<platform::StagedFile> rtf = Staged(box, file, TextFileKind::Rtf);
        // Nothing has been installed yet, so the previous report is still whole.
        if (!rtf) return SaveFailed(id);
        const bool plainCopy = s_.ExtendedArc == 1;
        const std::string text = plainCopy ? TextCopyFile(ctx_.BigExamsPath, id) : std::string();
        std::unique_ptr<platform::StagedFile> txt;
        if (plainCopy) {
            platform::SetAttributes(text, platform::kAttrArchive);
            // A null here does not stop the report: it is still installed and backed up, and the
            // failed plain copy is reported afterwards.
            txt = Staged(box, text, TextFileKind::Plain);
        }
        // The second entry is null when there is no plain copy, so SyncTogether has to accept
        // that.
        platform::StagedFile* both[] = {rtf.get(), txt.get()};
        platform::SyncTogether(both);
        if (!rtf->Install()) return SaveFailed(id);  // the plain copy's temporary goes with it
        // Copied after the rename so that the backup gets the new text. The result is not looked
        // at: a failed backup does not fail the save.
        if (backups) platform::CopyFileTo(file, ReportFile(s_.BackupPath, id), false);
        if (plainCopy) {
            if (!txt || !txt->Install()) return SaveFailed(id);
            if (backups) platform::CopyFileTo(text, TextCopyFile(s_.BackupPath, id), false);
        }
    }
    // Reached when the files are in place or the unreadable report was left as it is. The mark
    // goes with the text it belonged to.
    unreadableFile_.clear();
    box.RemoveObjects();
    box.ClearAll();
}

void ReportEditor::ClearReport() {
    const char* question = RussianLanguage() ? "Вы действительно хотите очистить протокол?"
                                             : "Do you really want to clear the report?";
    // No message service counts as a No, so the text is not emptied without an answer.
    if (!ctx_.messages || ctx_.messages->ShowWithDefault(question, "", MsgIcon::Question, platform::ui::MsgButtons::YesNo,
                                                         platform::ui::MsgDefault::Second) != MsgResult::Yes)
        return;
    EmptyEditor();
}

void ReportEditor::EmptyEditor() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    box.RemoveObjects();
    box.ClearAll();
    // Emptying counts as a change: without this mark, a save over an unreadable report could take
    // the empty editor for the untouched notice and skip the writing.
    box.document()->setModified(true);
}

void ReportEditor::ЗапретитьВставкиИзображенияВПротокол() {
    // The template list and its insert button stay usable in a filtered book when the setting is
    // 1; without the ExamBookFiltered link the book counts as unfiltered. The other insertion
    // controls are switched off in both cases.
    const bool templates =
        l_.ExamBookFiltered && l_.ExamBookFiltered() && core::IniGetIntSave(ctx_, "VIEW", "ShowComboPat_forFiltered", 0) == 1;
    c_.Combo_Template->setEnabled(templates);
    c_.Command_InsertTemplateText->setEnabled(templates);
    for (QWidget* w : std::initializer_list<QWidget*>{c_.Command_RemoveTemplate, c_.Command_AddTemplate, c_.Command_Title,
                                                      c_.Command_InsertDataExam, c_.Ch_AddTextCont, c_.Command_Paste,
                                                      c_.Command_Sound})
        w->setEnabled(false);
}

void ReportEditor::РазрешитьВставкиИзображенияВПротокол() {
    const std::initializer_list<QWidget*> all = {c_.Combo_Template,   c_.Command_RemoveTemplate, c_.Command_AddTemplate,
                                                 c_.Command_InsertTemplateText, c_.Command_Title,
                                                 c_.Command_InsertDataExam, c_.Ch_AddTextCont, c_.Command_Paste,
                                                 c_.Command_Sound};
    // Enabled in each user mode, while the controls below stay off in mode 3.
    c_.Command_TemplateNorm->setEnabled(true);
    for (QWidget* w : all) w->setEnabled(s_.UserMode != 3);
}

// Enabling also empties the box, so a report must be loaded after such a call; with `enabled`
// false the contents stay, so the call can follow the loading. In mode 3 the box is emptied but
// remains disabled.
void ReportEditor::PlaceReport(int top, int height, bool enabled) {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    box.setGeometry(box.x(), top, box.width(), height);
    box.setEnabled(enabled && s_.UserMode != 3);
    if (enabled) {
        box.RemoveObjects();
        box.ClearAll();
    }
}

void ReportEditor::CaretToStart() {
    c_.RichTextBox_Report->Caret().SetSelStart(0);
    // Called by hand because moving the caret from code is not a click; the format controls then
    // show the format at the start.
    RichTextBox_Report_Click();
}

std::string ReportEditor::ReportText() const { return c_.RichTextBox_Report->Text(); }

}  // namespace report
