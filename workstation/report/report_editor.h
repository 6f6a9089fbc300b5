#pragma once
// The report editor of the main window: the report file of the shown examination and its
// copies, the editor's fonts and formatting, printing and the word-processor hand-off,
// and the report panel with its toolbar. The window gives its controls; the editor makes
// the hidden format controls it needs that the window has not.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/input_box.h"
#include "platform/ui/rich_text_box.h"
#include "workstation/examstore/exam_store.h"

class QTreeView;

namespace report {

struct ReportControls {
    QWidget* Form_Main = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QWidget* Picture_Report = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QComboBox* Combo_Template = nullptr;
    platform::ui::RichTextBox* RichTextBox_Report = nullptr;
    QMenu* Menu_ReportEdit = nullptr;
    // The hidden buttons the toolbar stands for.
    QPushButton* Command_Title = nullptr;
    QPushButton* Command_InsertDataExam = nullptr;
    QPushButton* Command_InsertTemplateText = nullptr;
    QPushButton* Command_TemplateNorm = nullptr;
    QPushButton* Command_Paste = nullptr;
    QPushButton* Command_Sound = nullptr;
    QPushButton* Command_PrintReport = nullptr;
    QPushButton* Command_MSWord = nullptr;
    // The lists that take the user font.
    QWidget* ListView_Exam = nullptr;
    QWidget* ListView_Add = nullptr;
    // The request panel a physician does not use.
    std::vector<QWidget*> requestPanel;

    // Made by the editor on a hidden holder of the report panel when not given.
    platform::ui::RichTextBox* RichTextBox_IsReport = nullptr;
    QWidget* holder = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QComboBox* Combo_Font = nullptr;
    QComboBox* Combo_FontSize = nullptr;
    std::array<QCheckBox*, 3> Ch_Font{};
    std::array<QCheckBox*, 3> Check_Aligm{};
    QPushButton* Command_Color = nullptr;
    QPushButton* Command_UpSymbol = nullptr;
    QPushButton* Command_IndentTab = nullptr;
    QCheckBox* Ch_AddTextCont = nullptr;
    QPushButton* Commd_DiagonalReport = nullptr;
    QPushButton* Command_AddTemplate = nullptr;
    QPushButton* Command_RemoveTemplate = nullptr;
};

// What the editor asks of the window and the other subsystems.
struct ReportLinks {
    std::function<bool()> ExamBookFiltered;
    // The frame number of the book's selected row, trimmed; nothing when no row is selected.
    std::function<std::optional<std::string>()> SelectedFrameNumber;
    std::function<void()> НайтиСледующегоНеОписанного;
    // The main picture kept on screen while a dialog is open; its release.
    std::function<bool()> holdMainPicture;
    std::function<void()> releaseMainPicture;
    std::function<int(const std::vector<std::string>&, int)> startProgram;
    // The colour dialog: the chosen 0xRRGGBB, nothing for a cancel.
    std::function<std::optional<int>(int preselected)> chooseColor;
    // The toolbar's buttons whose functions other subsystems provide (by key).
    std::function<void(const std::string& key)> otherButton;
};

class ReportEditor {
  public:
    ReportEditor(core::AppContext& ctx, core::StationSettings& s, examstore::ExamStore& store, ReportControls c,
                 ReportLinks links, platform::ui::InputBoxes& inputs);
    // Leaves the window's controls without a handler of this editor.
    ~ReportEditor();
    ReportEditor(const ReportEditor&) = delete;
    ReportEditor& operator=(const ReportEditor&) = delete;

    ReportControls& Controls() { return c_; }

    // The report file and its copies.
    void ПоказатьПротокол(const std::string& reportPath);
    void СоздатьНачальныйПротокол(const std::string& examId);
    void СохранитьОчиститьПротокол(std::string_view examId);
    // Asks first (No preselected), then empties the editor; no file is touched.
    void ClearReport();
    // Empties the editor's text and objects without asking.
    void EmptyEditor();
    void ЗапретитьВставкиИзображенияВПротокол();
    void РазрешитьВставкиИзображенияВПротокол();
    void PlaceReport(int top, int height, bool enabled);
    void CaretToStart();
    // The report's text, paragraphs ended by CR LF, for the DICOM files and the disc.
    std::string ReportText() const;

    // Fonts and formatting.
    void УстановитьFontRTReport();
    void УстановитьFontRTIsReport();
    void УстановитьFontListExam();
    void НапечататьЭкранныеШрифты();
    void RichTextBox_Report_Click();
    bool RichTextBox_Report_KeyPress(int keyAscii);
    void Combo_Font_Click();
    void Combo_FontSize_Click();
    void Ch_Font_Click(int index);
    void Check_Aligm_Click(int index);
    void Command_UpSymbol_Click();
    void Command_Color_Click();
    void Command_IndentTab_Click();
    void Command_IndentTab_RightDown();
    void Ch_AddTextCont_Click();
    int TabStep() const { return tabStep_; }

    // Printing and the hand-off.
    void Command_PrintReport_Click();
    void Command_MSWord_Click();
    std::int32_t НайтиExtFile(const std::string& key, const std::string& refusalKey, const std::string& defaultPath,
                              std::string& pathVariable, const std::string& programName);
    // The word processor the hand-off starts; empty when there is none.
    const std::string& WordProcessorPath() const { return s_.PathWord; }

    // The panel.
    void ПодготовитьРедакторПротоколов();
    void Toolbar1_ButtonClick(const std::string& key);
    void Toolbar1_MouseDown(int button, int xTwips, int yTwips);

  private:
    void MakeHiddenControls();
    void ConnectControls();
    void SaveFailed(std::string_view examId);
    void KeepInErrorFolder(const std::string& file, std::string_view examId, bool move);
    std::string Stamp() const;
    std::string WordProcessorMissingText() const;
    void ShowWarning(const std::string& text) const;
    bool RussianLanguage() const;

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ReportControls c_;
    ReportLinks l_;
    platform::ui::InputBoxes& inputs_;
    int tabStep_ = 30;
    int lastColor_ = 0;
    bool refreshing_ = false;
    // The report shown could not be read: its file is kept unless the text is changed.
    std::string unreadableFile_;
    // The context of every connection to the window's controls: they end with the editor.
    QObject connections_;
};

// An examination identifier that may name files: 19 letters and digits.
bool ReportIdUsable(std::string_view examId);

}  // namespace report
