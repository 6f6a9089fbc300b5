#pragma once
// The archive writer's main window: the examination list of the run, the seven-step
// progress list, the step button, the burning controls and the status labels, and the
// compact operator panel. Control names are those the language file and the run use.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archivewriter/archiving/archive_writer.h"
#include "archivewriter/common/caption_tables.h"
#include "archivewriter/common/exam_list_model.h"
#include "archivewriter/selection/exam_list_selection_model.h"
#include "archivewriter/selection/selection_state.h"
#include "platform/ui/rich_text_box.h"

namespace archivewriter {

struct FormArhHooks {
    // Opens a folder in the desktop's file manager (the disc check shows the archive disc
    // when no disc viewer is installed here).
    std::function<void(const std::string& folder)> openFolder;
    // Starts a program by its argument vector (the disc check's viewer); platform's by default.
    std::function<void(const std::vector<std::string>& argv, int windowState)> startProgram;
};

class Form_Arh : public QDialog {
  public:
    Form_Arh(ArchiveWriter& w, FormArhHooks hooks = {}, QWidget* parent = nullptr);

    // The load sequence: texts, log trimming, column widths, tables and layout.
    void Form_Load();
    void Command_Exit_Click();
    void Cmd_Test_Click();
    void Комманда1_Click();
    // The hidden "R" button: the database of all archives rebuilt from the index, after a
    // question, for the role that may change the archive.
    void Cmnd_Reparire_Click();

    // The column widths of <AppPath>\KwlFormArh.dat, 12 signed 16-bit pixel widths; a file
    // that cannot be read is made anew with 70 each.
    void УстановитьДлиныЛиста();
    // Stores the widths of columns 1 … 12: a committed run's finish calls it.
    void СохранитьДлиныЛиста();

    bool OperatorLayout() const { return operatorLayout_; }

    // Esc closes nothing; the close box ends the program.
    void reject() override {}

    // The left panel.
    QFrame* Picture1;
    std::array<QLabel*, 7> Label_ContWork;
    QLabel* Label_Count;
    QLabel* Label_Volume;
    QProgressBar* ProgressBar1;
    QFrame* Shape1;
    QPushButton* Command_Burn;
    QPushButton* Cmd_Explor;
    platform::ui::RichTextBox* RichTextBox2;
    platform::ui::RichTextBox* RichTextBox3;
    platform::ui::RichTextBox* RichTextBox4;

    QLabel* Label_IsData;
    QLabel* Label_Work;
    QLabel* Image1;
    QTreeView* ListView_Exam;
    ExamListModel* ExamList;  // the model ListView_Exam shows
    platform::ui::RichTextBox* RichTextBox1;
    QPushButton* Command_Begin;
    QLabel* Label_LabelVol;
    QPushButton* Command_Exit;
    QPushButton* Cmd_Minus;
    QPushButton* Cmd_Plus;
    QPushButton* Cmnd_Reparire;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Комманда1;

    // The operator panel.
    QFrame* Picture_RusOperator;
    QPushButton* Cmd_RusArch;
    QPushButton* Cmd_Test;
    QPushButton* Cmd_Explorer;
    QLabel* Label_Funct;
    QLabel* Label_Result;
    QLabel* Label_Message;
    QLabel* Label_Phase;
    QLabel* Label_State;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Lbl4;

    QTimer* Timer_Auto;
    QTimer* Timer1;
    QTimer* Timer_WriteCD;
    selection::IconList ImageList1;  // examination icons by their three-letter code
    std::vector<QIcon> ImageList2;  // column-header icons "sort" and "none"

    std::array<std::int16_t, 12> ColumnWidths{};
    // Filled at load for the list and the index: captions by number, the sex words (1, 2),
    // the result words (codes 0 … 5) and the marker of a name that cannot be found.
    CaptionTables Captions;
    std::array<std::string, 3> SexTexts;
    std::array<std::string, 6> ResultTexts;
    std::string UnknownEntryText = "!?";

    // List handlers
    ArchiveWriter& Writer() { return w_; }
    // The run's examination table, its pick lists and the choice for one disc.
    selection::SelectionState Selection;
    // The run's restart flag (AutoCountdownReset): the run arms it with Timer_Auto; a click
    // into the list, a row, a header or the warning list clears it and stops the timer.
    bool AutoCountdownReset = false;
    // The list keeps itself sorted by its first column unless [Archive] SortEnable was 0 at load.
    bool ListSorted = true;
    // ExamIconTable: icon codes by organ number 0 … 99 and projection index 0 … 9.
    std::array<std::array<std::string, 10>, 100> ExamIconTable;
    selection::ArcExamListModel& ArcList() const;
    // The load's pictures: ImageList1, the header's ImageList2 and ExamIconTable.
    void LoadListPictures();
    // The rows of the table; "-" and "+" come alive with them.
    void ВставитьСписокВЛист();
    // The header's sort mark on `column` (0-based).
    void ПоказатьСортировку(int column);
    // Stops the automatic continuation and shows the selected row's preview.
    void ListView_Exam_ItemClick();
    void ShowSelectedPreview();
    void ListView_Exam_ColumnClick(int column);
    // The operator's check box (never raised by checks made from code).
    void ListView_Exam_ItemCheck(int row, bool checked);
    void Image1_DblClick();
    void Cmd_Minus_Click();
    void Cmd_Plus_Click();
    // Label_Count and Label_Volume from the choice.
    void ShowCounters();
    void StopAutoContinuation();
    // Column 12 of the selected row, "" when no row is selected.
    std::string SelectedExamId() const;
    void ConnectListHandlers();  // the constructor's

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyOperatorLayout();
    void TrimLogs();
    void LoadTables();

    ArchiveWriter& w_;
    FormArhHooks hooks_;
    bool operatorLayout_ = false;
};

}  // namespace archivewriter
