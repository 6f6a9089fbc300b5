#pragma once
// What goes into a report besides typing: the examination data block, the title file, the
// report picture, the previous report of the same patient, the voice note, the report
// templates with their list, editor and conclusion, and the norm print sheet. The
// operations work on the report editor's controls and on the selected examination.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exambook/book_services.h"
#include "workstation/exambook/book_texts.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/report/form_printnorm.h"
#include "workstation/report/report_editor.h"
#include "workstation/report/template_record.h"

namespace report {

// What the additions ask of the window and the other subsystems.
struct AdditionLinks {
    // The book's captions and sex and result texts as the main window's load set them.
    std::function<const exambook::BookTexts&()> texts;
    // Text of a column of the book's selected row; "" without a selected row.
    std::function<std::string(int column)> selectedRowText;
    // The main window shows the image view (the book is not expanded).
    std::function<bool()> imageViewShown;
    // The 512 × 512 preview stands in place of the image.
    std::function<bool()> previewMode;
    // The report picture of the current image into a bitmap file (the view, or the preview).
    std::function<bool(const std::string& path)> documentPicture;
    std::function<bool(const std::string& path)> documentPictureFromPreview;
    // The book's row after a template conclusion (ИзменитьДанныеПослеРедактированияПоШаблону).
    std::function<void(const exambook::TemplateResult&)> afterTemplateConclusion;
    // Saves the examination list (СохранитьФайлСнимковБыстро).
    std::function<void()> saveExamList;
    // Timer_Message around modal windows; start is called only when ConsoleNum > 1.
    std::function<void()> stopMessageTimer;
    std::function<void()> startMessageTimer;
    std::function<void()> focusExamList;
    // Another station holds the examination shown.
    std::function<bool()> examLockedElsewhere;
    // The previous-report view of the book: its window flag is set while it changes the box.
    std::function<bool()> bookSettingPreviousBox;
};

// The state of the recording window, for the window that shows it and for tests.
struct RecordingLimits {
    int seconds = 20;  // SoundRecordingTime held within 1 … 600
    int Ticks() const { return 10 * seconds; }
};

class ReportAdditions {
  public:
    // currentTemplateName is the main window's, which the additions keep up to date.
    ReportAdditions(core::AppContext& ctx, core::StationSettings& s, examstore::ExamStore& store, ReportEditor& editor,
                    std::string& currentTemplateName, AdditionLinks links);
    ~ReportAdditions();
    ReportAdditions(const ReportAdditions&) = delete;
    ReportAdditions& operator=(const ReportAdditions&) = delete;

    // Insertions at the report's caret.
    void ВставитьДанныеСнимкаВПротокол();
    void Command_Title_Click();
    void Command_Paste_Click();
    void Chck_Previous_Click();
    // The file embedded at the caret (a picture, or a sound for a .wav); false when it holds none.
    bool EmbedFileAtCaret(const std::string& path);

    // The voice note.
    void Command_Sound_Click();
    void СоздатьExamWav();
    RecordingLimits Limits() const;
    bool VoiceNoteRecorded = false;
    // The recording window, shown modally; tests replace it. It records into the file given
    // and answers whether recording was started.
    std::function<bool(const std::string& recordingFile, const std::string& voiceNote)> runRecordingWindow;

    // Templates.
    void ВставитьСписокПользовательскихШаблонов();
    void Command_AddTemplate_Click();
    void Command_RemoveTemplate_Click();
    void РедактироватьСтандартныйШаблон(const std::string& name, const std::string& rtfPath, const std::string& message);
    void Menu_EditTemplate_Click();
    void Command_TemplateNorm_Click();
    void Command_InsertTemplateText_Click();
    void ЗагрузитьСтандартныйШаблон(const std::string& name, const std::string& rtfPath, const std::string& message);
    void СделатьВставки(const std::string& ridPath);
    void ВставитьПодпись();
    void ИзменитьРезультатыАнализаПоШаблону();
    void ИзменитьСнимкиПоШаблону();
    void ИзменитьРезультатыАнализаДляКонсолиВрача();
    // Opens the template editor on CurrentTemplateName, modally.
    void OpenTemplateEditor();

    std::string& CurrentTemplateName;
    TemplateSettingsRecord AppliedTemplateSettings;
    bool TemplateConclusionTaken = false;
    exambook::TemplateResult LastTemplateResult() const;

    // The norm print sheet.
    void Menu_PrintNorm_Click();
    void ВставитьДанныеПечатиНормыВЛист();
    bool NormSheetOpen() const;
    Form_PrintNorm* NormSheet() const { return normSheet_; }

    std::string TemplateFolder() const { return ctx_.AppPath + "\\Template"; }
    // The context of connections that must end with the additions.
    QObject* Context() { return &connections_; }

  private:
    platform::ui::RichTextBox& Box() const { return *editor_.Controls().RichTextBox_Report; }
    // Nothing goes into the report or the examination on a read-only station, while
    // archive data are shown, or for an examination another station holds.
    bool ReportWritable() const;
    const examstore::ExamRecord* Selected() const;
    bool Russian() const;
    std::string Message(const std::string& key) const;
    void Warn(const std::string& text, platform::ui::MsgIcon icon = platform::ui::MsgIcon::Warning) const;
    void InsertTemplateBody(const std::string& rtfPath);
    void FinishApplication();
    std::string ConclusionQuestion(const char* fallback) const;
    std::string FullMarkFor(int conclusionType) const;
    void ModalAround(const std::function<void()>& show);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ReportEditor& editor_;
    AdditionLinks l_;
    QPointer<Form_PrintNorm> normSheet_;
    QObject connections_;
};

// The key of a patient, for the previous-report search.
std::string PatientKey(const examstore::ExamRecord& r);
// The stored dose text reads as a number (blanks around it allowed).
bool DoseIsNumber(const std::string& dose);
// The forbidden characters of a template name: the index of the first, or −1.
int ForbiddenNameCharacter(const std::string& name);

}  // namespace report
