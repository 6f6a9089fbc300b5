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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archivewriter/archiving/archive_writer.h"
#include "archivewriter/archiving/burn_exchange.h"
#include "archivewriter/common/caption_tables.h"
#include "archivewriter/common/exam_list_model.h"
#include "archivewriter/archiving/commit_journal.h"
#include "archivewriter/selection/disc_build_env.h"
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
    // The examinations the first choice passed over, and why, in the window's text box.
    void ShowPassedOver();
    void StopAutoContinuation();
    // Column 12 of the selected row, "" when no row is selected.
    std::string SelectedExamId() const;
    void ConnectListHandlers();  // the constructor's

    // The run
    // Which phase the next press runs: a state of the window; the step button's caption
    // only shows it.
    enum class RunPhase { Ready, Loaded, Selected, Copied, Committed };
    void Command_Begin_Click();
    void Timer_Auto_Timer();
    void Timer1_Timer();
    // The unload decision: finish a committed run or roll back an unfinished one; then the
    // program ends.
    void Form_Unload();
    RunPhase Phase() const { return phase_; }
    // The window put at a phase whose choice (Selection) the caller filled: a benchmark
    // starts the commit from a prepared choice.
    void ResumeAtPhase(RunPhase phase) { phase_ = phase; }
    // The window's controls for the disc image build: FormArhBuildWindow unless a caller
    // gives its own.
    std::function<std::unique_ptr<selection::DiscBuildWindow>(Form_Arh&)> MakeBuildWindow;
    // Called with each step-log name as the run passes it (a test holds the run there).
    std::function<void(const std::string& step)> RunStepHook;
    // The journal of this run's commit, from phase 4 until its disc is safe.
    std::optional<CommitJournal> Journal;
    bool ProblemsFound = false;
    bool CommitStarted = false;
    bool BurnPending = false;
    std::int32_t AutoTickCount = 0;
    std::int32_t WaitTickCount = 0;
    std::int32_t CopyStartDay = 0;
    std::int32_t CopyStartSeconds = 0;
    std::int32_t TimeLimit = 0;

  private:
    void ConnectRun();
    void Phase1();
    void Phase2();
    void Phase3();
    void Phase4();
    void FinishCopy(bool afterWait);
    void ArmAuto();
    void StopAuto();
    void Step(const char* name);
    void History(const std::string& text);
    void SetStepState(int step, int state, const char* doneKey = nullptr);
    void ShowStatus(const char* english, const char* russian);
    void SetBeginCaption(const std::string& caption);
    std::string Caption(const char* section, const char* key) const;
    std::string DiscLabel() const;
    bool RollBackRun();
    void CommitFailed(const char* code, const char* what);
    selection::ArcDictionaries RunDictionaries() const;
    RunPhase phase_ = RunPhase::Ready;
    bool inAutoTick_ = false;
    bool runMadeOldList_ = false;
    // A commit that ended in a fatal error: the window runs no further step, whatever the
    // end of the program does, so no journal is ever written over the list it left.
    bool commitFatal_ = false;
    void StopAfterFatalCommit();
    // The step button's caption while the automatic burn waits: its seconds to come.
    void ShowBurnCountdown(int ticks);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyOperatorLayout();
    void TrimLogs();
    void LoadTables();

    ArchiveWriter& w_;
    FormArhHooks hooks_;
    bool operatorLayout_ = false;

    // Burning: the exchange with the burning tool and the burn progress timer
    // (form_arh_burn.cpp, burn_progress_timer.cpp).
  public:
    // The answer readers, each on a working copy of its file (AppPath\<name>1.xml). The
    // arguments are written only as far as the answer gives them. GetMediaState: 1 read,
    // 0 Result missing or not a number, -1 MediaInfo.xml missing or empty, -2 no copy.
    std::int32_t GetMediaState(std::int32_t& lResult, std::string& sWriteable, std::string& sTrackNumber,
                               std::string& sSessionNumber);
    // 1 read, -1 WriteMedia.xml missing or empty, -5 no copy, -2 Result missing, -3 Result
    // not a number, -4 Message missing.
    std::int32_t GetBurnState(std::int32_t& lResult, std::string& sMessage, std::string& sPhase, std::string& sState);
    // 1 read, 0 no copy or Result missing or not a number or Message missing, -1 Verify.xml
    // missing or empty.
    std::int32_t GetVerifyState(std::int32_t& lResult, std::string& sMessage);
    // The 11 characters of <TempDrive>\Exams\label.dat as they stand; "" without the file.
    std::string ReadDiscLabel();
    // Starts the burning tool minimized: AppPath\Pyrel.exe /<switch><burner letter>.
    void StartBurningTool(char command);
    // Deletes the given exchange files and asks the tool for the medium until a blank
    // writable disc is in the burner (true). On Cancel the window closes and the program
    // ends (false): the caller stops at once. A burn start also begins the burning log's
    // section of this burn.
    bool CheckBlankDisc(const std::vector<std::string>& files, bool burnStart = false);
    // Writes the request and starts the burn timer; the outcome goes to BurnLinks::ended.
    void BurnArchiveDisk();
    // The disc label shown, the image drive and the burner opened in the file manager.
    void OpenDriveWindows();
    void Command_Burn_Click();
    void Timer_WriteCD_Timer();

    BurnCounters Burn;
    BurnLinks BurnLink;
    bool BurnOnlySession = false;  // the burn button was pressed in operator mode
    BurnWait BurnPollWait;         // the medium check's wait; the program's when empty

  private:
    void ConnectBurning();
    void BurnVerification();
    // The log entry is made once the counters are reset.
    void BurnFinish(const char* message, const std::function<std::string()>& logEntry, BurnEnd end);
    void BurnStop(std::int32_t status, std::int32_t lResult);
    void BurnNotPossible();
    void BurnEnded(BurnEnd end);
    void OpenInFileManager(const std::string& driveText);
    std::string burnLabel_;
    bool burnTickRunning_ = false;
};

}  // namespace archivewriter
