// The archiving run of the archive writer's main window: the step press and its four
// phases, the auto-advance and the copy-phase wait, the Exit press and the unload decision.
// Phase 4 keeps a journal of its commit so that a killed run is settled at the next start,
// and the archived examinations' work files go only once their disc is safe.
#include <algorithm>

#include <QCloseEvent>
#include <QHeaderView>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/burn_answers.h"
#include "archivewriter/archiving/burn_texts.h"
#include "archivewriter/archiving/form_arh_build_window.h"
#include "archivewriter/archiving/run_commit.h"
#include "archivewriter/archiving/run_window_progress.h"
#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/common/writer_messages.h"
#include "archivewriter/selection/archive_index_append.h"
#include "archivewriter/selection/data_volume.h"
#include "archivewriter/selection/disc_image_build.h"
#include "archivewriter/selection/disc_index_file.h"
#include "archivewriter/selection/disc_label.h"
#include "archivewriter/selection/disc_selection.h"
#include "archivewriter/selection/exam_list_intake.h"
#include "archivewriter/selection/exam_table_file.h"
#include "archivewriter/selection/warning_list_box.h"
#include "archivewriter/selection/working_data_after_archiving.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini_batch.h"
#include "platform/sys/paths.h"

namespace archivewriter {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Strips plain spaces from both ends and nothing else, so a tab or a NUL stays. A text of spaces
// alone comes back empty, which is how a blank caption is told from a real one further down.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// The first 11 bytes of a label file; nothing when it cannot be opened.
std::optional<std::string> ReadLabelFile(const std::string& path) {
    // Empty optional means the file could not be opened. A file that opens but gives no bytes
    // yields an empty string instead, so callers can tell the two apart. A shorter file gives a
    // shorter label, because the string is built from the count that read returned.
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return std::nullopt;
    char bytes[11];
    const auto got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    return std::string(bytes, got > 0 ? std::size_t(got) : 0);
}

// The key of the exit button's caption at the end of a burn. Command_Exit_Click and Form_Unload
// compare the button's present text with BurnText of this key, so the caption is part of the state
// they decide on and not just decoration.
constexpr const char* kFinishCaption = "Закончить";

// The window's progress, also reported to the step hook as "<stage>:<value>" (a test holds
// the run inside the index append or the deletions).
class StepProgress final : public selection::ArchiveProgress {
  public:
    // Both arguments are kept as references and must outlive this object. Phase4 declares its
    // WindowProgress first for that reason, and the hook it passes is a member of the window.
    StepProgress(selection::ArchiveProgress& to, const std::function<void(const std::string&)>& hook)
        : to_(to), hook_(hook) {}
    void SetMaximum(int max) override { to_.SetMaximum(max); }
    // The window gets the value before the hook does, so a hook that holds the run finds the bar
    // already moved. With stage "Comm4AddToBigArc" and value 3 the hook receives
    // "Comm4AddToBigArc:3"; with an empty stage it hears nothing.
    void SetValue(int value) override {
        to_.SetValue(value);
        if (hook_ && !stage.empty()) hook_(stage + ":" + std::to_string(value));
    }
    void SetBusy(bool busy) override { to_.SetBusy(busy); }
    std::string stage;

  private:
    selection::ArchiveProgress& to_;
    const std::function<void(const std::string&)>& hook_;
};

}  // namespace

// Wires the run to the buttons, the two timers and the burn. The two step buttons are enabled
// last, when their clicks already have a handler.
void Form_Arh::ConnectRun() {
    // A working copy of the setting: Phase3 takes the time the copy needed off this member, and
    // the setting keeps its value.
    TimeLimit = w_.settings.TimeLimit;
    MakeBuildWindow = [](Form_Arh& f) { return std::make_unique<FormArhBuildWindow>(f); };
    BurnLink.commitStarted = [this] { return CommitStarted; };
    // Only a verified burn of this run's image makes its disc safe.
    BurnLink.ended.push_back([this](const BurnOutcome& outcome) {
        // The journal is read from disk and not taken from the member, so the handler also works
        // in a session that made no commit of its own. The comparison with Ended relies on the
        // order of the CommitStep values: a step before it means that the commit was not
        // completed.
        auto journal = ReadCommitJournal(w_.ctx);
        // A disc on its way back into the list is no disc to delete for.
        if (outcome.end != BurnEnd::Verified || !journal || journal->step < CommitStep::Ended ||
            journal->step == CommitStep::Returning)
            return;
        // Labels are compared without their padding spaces. A verified burn of some other disc
        // must not let this journal's work files go.
        if (Trim(journal->label) != Trim(outcome.label)) return;
        WindowProgress bar(this, ProgressBar1);
        TellFilesNotDeleted(w_.ctx, DeleteArchivedWorkFiles(w_.ctx, w_.settings, *journal, &bar));
        // Form_Unload chooses its branch by Journal->step, so the copy in memory is read again
        // after the deletion. It is refreshed only if this session holds one.
        if (Journal) Journal = ReadCommitJournal(w_.ctx);
        LogArchiveStep(w_.ctx, "Comm4DeleteOldDataEnd");
    });
    // The normal step button and the one of the operator panel lead to the same handler, so both
    // walk through the same phases.
    connect(Command_Begin, &QPushButton::clicked, this, [this] { Command_Begin_Click(); });
    connect(Cmd_RusArch, &QPushButton::clicked, this, [this] { Command_Begin_Click(); });
    connect(Timer_Auto, &QTimer::timeout, this, [this] { Timer_Auto_Timer(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Command_Begin->setEnabled(true);
    Cmd_RusArch->setEnabled(true);
}

// ---- small pieces ------------------------------------------------------------------------

std::string Form_Arh::Caption(const char* section, const char* key) const {
    return core::LangTextNoFallback(w_.ctx, "Form_Arh", section, key);
}

std::string Form_Arh::DiscLabel() const { return Label_LabelVol->text().toStdString(); }

// The log line is written before the hook runs, so a hook that holds or stops the run at this
// point finds the step already logged.
void Form_Arh::Step(const char* name) {
    LogArchiveStep(w_.ctx, name);
    if (RunStepHook) RunStepHook(name);
}

void Form_Arh::History(const std::string& text) { LogArcHistory(w_.ctx, w_.settings, text); }

// The tick counter is not touched here. The flag makes the next tick start again from zero, so a
// countdown that was cut short does not shorten the new one.
void Form_Arh::ArmAuto() {
    AutoCountdownReset = true;
    Timer_Auto->start();
}

// Clears the pending reset together with the timer. Phases 2, 3 and 4 call this first, so a press
// by hand during the countdown does not leave a tick behind that would press the next step.
void Form_Arh::StopAuto() {
    AutoCountdownReset = false;
    Timer_Auto->stop();
}

// 0 to come (grey), 1 at work (navy), 2 done (light blue) with its finished caption.
void Form_Arh::SetStepState(int step, int state, const char* doneKey) {
    // The state is the index into this table and is not checked, so only 0, 1 and 2 may be passed.
    // Without a doneKey the label keeps the text it has, which markStepDone in Phase4 relies on.
    static const char* const kColours[] = {"color: rgb(128, 128, 128)", "color: rgb(0, 0, 128)",
                                           "color: rgb(128, 128, 255)"};
    QLabel* l = Label_ContWork[std::size_t(step)];
    l->setStyleSheet(kColours[state]);
    if (doneKey) l->setText(Q(Caption("Captions", doneKey)));
    l->repaint();
}

void Form_Arh::ShowStatus(const char* english, const char* russian) {
    // Any value other than 0 selects the Russian text here, while the choice of buttons elsewhere
    // in the run tests for exactly 1.
    Label_Count->setText(Q(core::IniGetInt(w_.ctx, "Archive", "RusOperator", 0) != 0 ? russian : english));
    Label_Count->repaint();
}

// The pick lists of the examination table as the disc image build and its end take them.
selection::ArcDictionaries Form_Arh::RunDictionaries() const {
    const selection::SelectionState& t = Selection;
    // The values are matched by position: the five lists first, then their five counts in the same
    // order. Swapping two entries would still compile and would pair a list with the count of
    // another.
    return {t.ArcDiagList.list,   t.ArcDepInList.list,  t.ArcDepOutList.list, t.ArcPhysList.list,
            t.ArcLabList.list,    t.ArcDiagList.count,  t.ArcDepInList.count, t.ArcDepOutList.count,
            t.ArcPhysList.count,  t.ArcLabList.count};
}

void Form_Arh::SetBeginCaption(const std::string& caption) { Command_Begin->setText(Q(caption)); }

// ---- the step press ----------------------------------------------------------------------

void Form_Arh::ShowBurnCountdown(int ticks) {
    // The auto-advance acts on the 61st tick, hence 61 minus the ticks already seen. At the
    // operator layout's interval of 50 ms, tick 0 gives 61 * 50 / 1000 = 3 seconds and tick 60
    // gives 0. The division drops the fraction, and max() below keeps a later tick from showing a
    // negative time.
    const int seconds = (61 - ticks) * Timer_Auto->interval() / 1000;
    const QString text = Q(LangTextSaveArchival(w_.ctx, "Captions", "BurnCountdown", "Burning in %1 s",
                                                "Form_Arh"))
                             .arg(std::max(seconds, 0));
    // In the operator layout the countdown goes onto the button of its panel, otherwise onto the
    // normal step button.
    QPushButton* step = core::IniGetInt(w_.ctx, "Archive", "RusOperator", 0) == 1 ? Cmd_RusArch : Command_Begin;
    step->setText(text);
    step->repaint();
}

// One press runs one phase, chosen by phase_. A phase moves phase_ on only when it has completed,
// so a phase that stopped early and enabled the button again is repeated by the next press.
// Timer_Auto_Timer calls this too, so whatever is added here also happens without an operator.
void Form_Arh::Command_Begin_Click() {
    // After a failed commit phase_ is still Copied, and a press or a late tick would start Phase4
    // a second time.
    if (commitFatal_) return;
    Cmd_Test->setEnabled(false);
    Command_Burn->setEnabled(false);
    // The operator layout gets its Exit button back from FinishCopy, and after a commit without
    // burning from the end of Phase4.
    if (core::IniGetInt(w_.ctx, "Archive", "RusOperator", 0) == 1) Command_Exit->setEnabled(false);
    switch (phase_) {
        case RunPhase::Ready: Phase1(); break;
        case RunPhase::Loaded: Phase2(); break;
        case RunPhase::Selected: Phase3(); break;
        case RunPhase::Copied: Phase4(); break;
        case RunPhase::Committed: break;
    }
}

// Settles what an earlier run left behind, then loads the examination list, adds up its data
// volume and checks it for problems. The early returns come after the program has been ended, so
// they do not enable the step button again. Success leaves phase_ at Loaded with the auto-advance
// armed.
void Form_Arh::Phase1() {
    core::AppContext& ctx = w_.ctx;
    const WriterSettings& s = w_.settings;
    Step("Comm1Beg");
    Command_Begin->setEnabled(false);
    History("Create Achiv begin");

    // A disc whose work files still wait for their verified burn is named before anything
    // of its image can be cleaned. Going on without it puts its examinations back into the
    // list (their files never left): nothing stays in the index that no disc holds.
    if (auto pending = ReadCommitJournal(ctx);
        pending && (pending->step == CommitStep::DeletionPending || pending->step == CommitStep::Returning)) {
        const std::string text = LangTextSaveArchival(ctx, "Messages", "PendingDiscReturns",
                                                      "The examinations of this disc wait in the work folder until "
                                                      "the disc is burned and verified. Burn it first (Cancel), or go "
                                                      "on without it: its examinations go back into the examination "
                                                      "list for the next disc (OK). Disc:",
                                                      "Form_Arh") +
                                 " " + pending->label;
        // Any answer but OK ends the program before ReturnPendingDisc is called, so the disc can
        // still be burned in a later session.
        if (ShowWriterMessage(ctx, text, MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) {
            History("Create Achiv exit in Command_Begin procedure. Canceled by user");
            w_.EndProgram();
            return;
        }
        // If the examinations cannot be put back, the run must not go on: its later steps would
        // work over the image of a disc that the index still lists.
        if (!ReturnPendingDisc(ctx, s, *pending)) {
            TellDiscNotReturned(ctx, pending->label);
            History("Create Achiv " + pending->label + " could not be returned to the list");
            w_.EndProgram();
            return;
        }
    }

    // Becomes true only when the operator has put in the disc with the expected label. The
    // question about the second temporary drive is then left out.
    bool sameDisc = false;
    const std::string labelFile = s.TempDrive + "\\Exams\\label.dat";
    // Returns true when Phase1 has to stop, which is the answer Yes; the program has been ended by
    // then. A drive without a date file, or any other answer, gives false and the run goes on.
    const auto dateQuestion = [&](const std::string& drive) {
        const std::string dateFile = drive + "\\Exams\\date.dat";
        if (FileExistsFlag(dateFile) != 1) return false;
        std::string date;
        ReadDateFile(ctx, dateFile, date);
        const std::string q = drive + " " + date + " " + Caption("Messages", "String1007") + " " +
                              Caption("Messages", "String1008");
        if (ShowWriterMessage(ctx, q, MsgIcon::Warning, MsgButtons::YesNo) != MsgResult::Yes) return false;
        History("Create Achiv exit in Command_Begin procedure. Canceling by user");
        w_.EndProgram();
        return true;
    };
    if (FileExistsFlag(labelFile) == 1) {
        // With ArcDiskCheck at 1 or more the label of the temporary image is what the inserted
        // disc must carry. With ArcDiskCheck at 0 this stays empty and control goes to the branch
        // that asks about an image not yet burned.
        const auto expected = s.ArcDiskCheck >= 1 ? ReadLabelFile(labelFile) : std::nullopt;
        if (expected) {
            const std::string q =
                LangTextSaveArchival(ctx, "Messages", "String1048", "Insert the disk with label ", "Form_Arh") + " " +
                *expected + " " +
                LangTextSaveArchival(ctx, "Messages", "String1049",
                                     " and click 'ОК', or cancel archiving - click on button 'Cancel'", "Form_Arh");
            if (ShowWriterMessage(ctx, q, MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) {
                History("Create Achiv exit in Command_Begin procedure. Canceled by user");
                w_.EndProgram();
                return;
            }
            const std::string wrong = LangTextSaveArchival(
                ctx, "Messages", "String1050",
                "Disk is not correct. Discover the disk with indicated label and begin at first, or cancel "
                "archiving - click on button 'Cancel'",
                "Form_Arh");
            // The label is read from the drive again on every turn, so the operator can change
            // discs while the message is open. A drive whose label file cannot be opened gives an
            // empty optional, which never equals the expected label, so it counts as a wrong disc.
            // The loop ends with a match or with the program.
            while (ReadLabelFile(s.ArcDrive + "\\Exams\\label.dat") != expected) {
                if (ShowWriterMessage(ctx, wrong, MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) {
                    History("Create Achiv exit in Command_Begin procedure. Disk is not correct. Canceled by user");
                    w_.EndProgram();
                    return;
                }
            }
            sameDisc = true;
        } else if (s.ArcDiskCheck == 0 && !VerifiedBurnOf(ctx.AppPath, ctx.codePage, ReadLabelFile(labelFile).value_or("")) &&
                   dateQuestion(s.TempDrive)) {
            // An image the burning tool burned and verified is no image "that has not been
            // burned": the question is for the others.
            return;
        }
    }
    if (!sameDisc) {
        // Asked only where a second temporary drive is in use, the disc check is off and messages
        // are not limited to critical errors.
        if (s.MessageOnlyCriticalError == 0 && s.UseDualTempDrive == 1 && s.ArcDiskCheck == 0 &&
            dateQuestion(s.SecondaryTempDrive))
            return;
        Step("Comm1LoadListBeg");
    }

    if (core::IniGetInt(ctx, "Archive", "RusOperator", 0) == 1) {
        StartBurningTool('o');
        ShowWriterMessage(ctx, "Вставьте пустой диск  и нажмите ОК", MsgIcon::None);
        // Cancel has closed the window (its unload rolled back) and ended the program.
        if (!CheckBlankDisc(MediaExchangeFiles())) return;
    }

    SetStepState(0, 1);
    ShowStatus("Loading...", "Загрузка...");
    // The earlier copy is deleted first, so that a copy which fails does not leave the list of a
    // former run under this name.
    core::DeleteFileForce(ctx.AppPath + "\\SaveConfig\\exams_arc.dat");
    platform::CopyFileTo(ctx.WorkPath + "\\Exams\\exams.dat", ctx.AppPath + "\\SaveConfig\\exams_arc.dat", false);

    // The passes below fill and read this one object, so it starts empty and carries nothing over
    // from an earlier load.
    Selection = selection::SelectionState{};
    const auto progress = [this](int value) {
        if (value <= ProgressBar1->maximum()) ProgressBar1->setValue(value);
    };
    if (selection::ЗагрузитьСписокСнимков(ctx, Selection) == selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    ShowStatus("Calculating...", "Рассчет объема...");
    Step("Comm1LoadListEnd");

    SetStepState(0, 2, "Label_Work_C13");
    SetStepState(1, 1);
    // The maximum is kept at 1 or more because a QProgressBar with both ends at 0 turns into an
    // endless busy indicator. An empty examination list therefore gives the range 0 to 1.
    ProgressBar1->setRange(0, std::max<int>(1, Selection.ArcExamCount));
    if (selection::ПодсчитатьОтобразитьОбъемДанныхВесь(ctx, s, Selection, progress) ==
        selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    SetStepState(1, 2, "Label_Work_C8");
    Step("Comm1CalculatingEnd");
    ShowStatus("Analysis...", "Анализ...");

    if (selection::АнализСписковИндексов(ctx, Selection) == selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    SetStepState(2, 1);
    selection::WarningListBox box(*RichTextBox1);
    const selection::WarningSink sink = [&box](const std::string& line, std::uint32_t colour) {
        // The box puts the lines apart itself, so line ends that come with the text are cut off.
        // For example "text\r\n" arrives as "text".
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // A black line that meets an empty box starts its text anew; the others are appended. A
        // colour other than kRed is shown as black.
        if (colour == selection::kBlack && box.PlainText().empty()) box.Restart(text);
        else box.AppendLine(text, colour == selection::kRed ? selection::LineColour::Red : selection::LineColour::Black);
    };
    RichTextBox1->ClearAll();
    selection::АнализСпискаСнимков(ctx, s, Selection, sink, progress);
    // This is the result of the list check. Phase3 overwrites it with the result of the copy, and
    // that later value decides whether the commit may start by itself.
    ProblemsFound = Selection.ArcWarningFlag;
    // The message says the problems are listed in the window: the list of them comes to the
    // front until the next step brings the examinations back.
    if (ProblemsFound) {
        RichTextBox1->setEnabled(true);
        RichTextBox1->raise();
    }
    SetBeginCaption(Caption("Captions", "Command_Begin_C1"));
    SetStepState(2, 2, "Label_Work_C2");
    ProgressBar1->setValue(0);

    Step("Comm1End");
    // Set before the button is enabled and the timer armed, so that whichever comes first leads to
    // Phase2 and not to a second load.
    phase_ = RunPhase::Loaded;
    Command_Begin->setEnabled(true);
    Label_Count->clear();
    ArmAuto();
}

// Shows the loaded examinations, chooses those for the disc and saves the list if the choice
// changed it. An EndProgram from one of the passes ends the program at once. Success leaves phase_
// at Selected with the auto-advance armed.
void Form_Arh::Phase2() {
    core::AppContext& ctx = w_.ctx;
    const WriterSettings& s = w_.settings;
    StopAuto();
    SetBeginCaption(Caption("Captions", "Command_Begin_C1") + "!");
    Command_Begin->setEnabled(false);
    SetStepState(2, 2, "Label_Work_C2");
    SetStepState(3, 1);
    Step("Comm2Beg");
    // Phase1 may have left the list of problems in front; this brings the examinations back over
    // it.
    ListView_Exam->raise();
    ShowStatus("List loading...", "Загрузка списка...");

    ВставитьСписокВЛист();
    Step("Comm2InsertEnd");
    ListView_Exam->viewport()->update();
    ShowStatus("Analysis...", "Анализ...");

    const auto progress = [this](int value) {
        if (value <= ProgressBar1->maximum()) ProgressBar1->setValue(value);
    };
    if (selection::АнализОбъемаОписанныхСнимков(ctx, s, Selection, progress) == selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    SetStepState(3, 2, "Label_Work_C10");
    Step("Comm2AnaluseEnd");

    SetStepState(4, 1);
    selection::DiscSelection choice(ctx, s, Selection, ArcList());
    // The choice is made on Selection itself, so the counters and the passed-over examinations can
    // be shown only after this call.
    if (choice.ПодготовкаСпискаАрхивирования() == selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    ShowCounters();
    ShowPassedOver();
    SetStepState(4, 2, "Label_Work_C12");
    Step("Comm2PrepareArcListEnd");
    ListView_Exam->viewport()->update();

    if (IniGetIntSaveIfMissing(ctx, "Archive", "SortEnable", 0) != 0) ПоказатьСортировку(0);
    // The file is written only when the selection marked its list as changed; an unchanged list
    // costs no write.
    if (Selection.ArcExamListChanged) {
        if (selection::СохранитьФайлСнимковБыстро(ctx, s, Selection) == selection::StepEnd::EndProgram) {
            w_.EndProgram();
            return;
        }
        Step("Comm2SaveListEnd");
    }
    // The selected row's preview, as its click shows it (the click's stop of the
    // auto-advance is not wanted here: the phase arms it next).
    ShowSelectedPreview();
    // The result is not used here. Phase3 calls the same check again and acts on its sign, because
    // the operator can change the choice between the two phases.
    choice.АнализСпискаАрхивирования();
    Step("Comm2Analuse2End");

    phase_ = RunPhase::Selected;
    Command_Begin->setEnabled(true);
    ProgressBar1->setValue(0);
    ArmAuto();
}

// Checks the choice, makes the new lists, copies the data into the disc image and, if the settings
// ask for it, waits until TimeLimit has passed. The way on to the commit is FinishCopy, called
// either directly from here or from Timer1_Timer after the wait.
void Form_Arh::Phase3() {
    core::AppContext& ctx = w_.ctx;
    const WriterSettings& s = w_.settings;
    StopAuto();
    Command_Begin->setEnabled(false);
    Step("Comm3Beg");
    SetStepState(4, 2, "Label_Work_C12");
    SetStepState(5, 1);

    selection::DiscSelection choice(ctx, s, Selection, ArcList());
    // A negative result and, further down, a positive one refuse the choice with different
    // messages. In both cases phase_ stays Selected and the auto-advance stays off, so the
    // operator can correct the choice and press again.
    if (choice.АнализСпискаАрхивирования() < 0) {
        ShowWriterMessage(ctx, Caption("Messages", "String1031"), MsgIcon::Warning);
        Command_Begin->setEnabled(true);
        return;
    }
    if (choice.АнализСпискаАрхивирования() > 0) {
        ShowWriterMessage(ctx, Caption("Messages", "String1032"), MsgIcon::Warning);
        Command_Begin->setEnabled(true);
        return;
    }
    Step("Comm3AnaluseEnd");
    if (choice.СозданиеНовыхСписков1() == selection::StepEnd::EndProgram) {
        w_.EndProgram();
        return;
    }
    SetStepState(4, 2, "Label_Work_C12");
    Step("Comm3CreateNewListEnd");

    const platform::LocalTime start = ctx.clock->Now();
    CopyStartDay = start.day;
    // Seconds counted from the day of the month, good for differences only. Day 15 at 10:00:00
    // gives 15 * 86400 + 36000 = 1332000.
    CopyStartSeconds = start.day * 86400 + start.hour * 3600 + start.minute * 60 + start.second;
    Command_Begin->setEnabled(false);
    {
        const selection::ArcDictionaries dictionaries = RunDictionaries();
        selection::ArcCaptionTables captions{Captions, ResultTexts};
        selection::DiscBuildState state;
        auto window = MakeBuildWindow(*this);
        selection::DiscBuildEnv env{ctx, s, *window, dictionaries, captions, state, Selection.DiscExamList};
        selection::DiscImageBuild build(env);
        const selection::BuildEnd end = build.КопированиеДанныхСПроверкой();
        // The build state lives only in this block, so its warning flag is taken out before the
        // block is left. FinishCopy and Timer_Auto_Timer read it from ProblemsFound.
        ProblemsFound = state.ArcWarningFlag;
        if (end == selection::BuildEnd::EndProgram) {
            w_.EndProgram();
            return;
        }
    }
    SetStepState(5, 2, "Label_Work_C4");
    ShowCounters();
    Step("Comm3CopyEnd");

    const platform::LocalTime now = ctx.clock->Now();
    // A smaller day number means that the month changed during the copy, and it is counted as the
    // day after the start. From day 31 at 23:59:50 to day 1 at 00:00:20, day becomes 32 and
    // elapsed comes out as 86420 - 86390 = 30 seconds. Without this the difference would be
    // negative.
    const int day = now.day < CopyStartDay ? CopyStartDay + 1 : now.day;
    const std::int32_t elapsed = day * 86400 + now.hour * 3600 + now.minute * 60 + now.second - CopyStartSeconds;
    // There is no wait if the copy already took long enough, if UseTimer is off or if no limit is
    // set.
    if (elapsed >= TimeLimit || s.UseTimer < 1 || TimeLimit < 1) {
        FinishCopy(false);
        return;
    }
    // The copy must last at least TimeLimit seconds: the rest is waited out.
    TimeLimit -= elapsed;
    setCursor(Qt::WaitCursor);
    Shape1->show();
    Timer1->start();
    // Exit stays off during the wait; FinishCopy enables it again.
    Command_Exit->setEnabled(false);
    Step("Comm3End");
    Command_Begin->setEnabled(true);
    ProgressBar1->setValue(0);
    ArmAuto();
}

// Ends the copy phase, with or without a wait before it: the report comes to the front and phase_
// becomes Copied, so that the next press commits. afterWait tells that Timer1_Timer is the caller.
void Form_Arh::FinishCopy(bool afterWait) {
    const WriterSettings& s = w_.settings;
    Timer1->stop();
    Shape1->hide();
    unsetCursor();
    ProgressBar1->setValue(ProgressBar1->maximum());
    RichTextBox1->setEnabled(true);
    RichTextBox1->raise();
    SetBeginCaption(Caption("Captions", "Command_Begin_C2") + "!");
    phase_ = RunPhase::Copied;
    Command_Begin->setEnabled(true);
    Command_Exit->setEnabled(true);
    if (s.MessageOnlyCriticalError == 0)
        ShowWriterMessage(w_.ctx,
                          Caption("Messages", ProblemsFound ? "String1033" : "String1035") + " " +
                              Caption("Messages", "String1034"),
                          MsgIcon::Warning);
    // After the wait the auto-advance armed with it starts the commit.
    if (afterWait) return;
    // When only critical errors are reported and the copy had no problems, the commit follows at
    // once without a countdown. Otherwise the timer is armed, and Timer_Auto_Timer still holds
    // back the commit if ProblemsFound is set.
    if (s.MessageOnlyCriticalError == 1 && !ProblemsFound) {
        Phase4();
        return;
    }
    ArmAuto();
}

void Form_Arh::Timer1_Timer() {
    // With TimeLimit at 75, ticks 1 to 74 make Shape1 blink, green on even ticks and cyan on odd
    // ones, and tick 75 ends the wait.
    ++WaitTickCount;
    if (WaitTickCount < TimeLimit) {
        Shape1->setStyleSheet(WaitTickCount % 2 == 0 ? "background-color: rgb(0, 255, 0);"
                                                     : "background-color: rgb(0, 255, 255);");
        return;
    }
    FinishCopy(true);
}

// Closes the ways back into the run: the flag stops Command_Begin_Click, the timer is off and both
// step buttons are disabled. CommitFailed does this before its message box, because timers go on
// ticking while a box is open.
void Form_Arh::StopAfterFatalCommit() {
    commitFatal_ = true;
    StopAuto();
    Command_Begin->setEnabled(false);
    Cmd_RusArch->setEnabled(false);
}

void Form_Arh::CommitFailed(const char* code, const char* what) {
    StopAfterFatalCommit();
    // While this flag is set, Command_Exit_Click goes to Form_Unload without a question, as for a
    // commit in progress. It is cleared before the message opens.
    CommitStarted = false;
    unsetCursor();
    ShowWriterMessage(w_.ctx, std::string("Critical error ") + code + ". Connect with developers", MsgIcon::Critical);
    // The roll back comes before the history line and before the end of the program. Callers must
    // return right after this method, since the commit cannot go on from here.
    RollBackRun();
    History("Create Achiv " + DiscLabel() + " isn't success. " + what);
    w_.EndProgram();
}

// The commit. Its order carries the recovery: label, journal, disc index, working list, index of
// all archives, sync of in.dat, end of the image, and only then the journal step Ended. Work files
// go last, either from here or from the burn's ended handler. A new step that changes files
// belongs after the journal has been written.
void Form_Arh::Phase4() {
    core::AppContext& ctx = w_.ctx;
    const WriterSettings& s = w_.settings;
    StopAuto();
    Command_Begin->setEnabled(false);
    SetStepState(5, 2, "Label_Work_C4");
    SetStepState(6, 1);
    Step("Comm4Beg");
    WindowProgress bar(this, ProgressBar1);
    StepProgress progress(bar, RunStepHook);
    progress.SetBusy(true);
    // From here on closing the window counts as leaving a started commit: Form_Unload finishes it
    // if phase_ has reached Committed and rolls it back otherwise.
    CommitStarted = true;

    // The label comes first: the journal names it before anything changes.
    const std::string label = selection::MakeDiscLabel(ctx.clock->Now());
    Label_LabelVol->setText(Q(label));
    bool taken = false;
    selection::IndexLabelScan scanned;
    const std::optional<std::int32_t> oldCount = IndexCountHoldingLabel(ctx, label, taken, &scanned);
    // No file of the commit has been written yet, so stepping back needs no roll back. phase_
    // stays Copied, and the next press makes a new label from the clock.
    if (taken) {
        CommitStarted = false;
        progress.SetBusy(false);
        ShowWriterMessage(ctx,
                          LangTextSaveArchival(ctx, "Messages", "LabelInIndex",
                                               "The index of all archives already holds a disc with this label. "
                                               "Press the button again in a few minutes, when the label has "
                                               "changed:",
                                               "Form_Arh") +
                              " " + label,
                          MsgIcon::Warning);
        Label_LabelVol->clear();
        Command_Begin->setEnabled(true);
        return;
    }
    // The old list must be hashed before СозданиеНовыхExams is called. The bytes of the new list
    // are made once, hashed here and handed to that call later, so the journal's hash describes
    // exactly the bytes passed on for writing.
    const std::string oldListHash = FileContentHash(ctx.WorkPath + "\\Exams\\exams.dat");
    std::string newListBytes =
        selection::NewWorkingListBytes(Selection.StayExamList, s.ExamNumberSize, s.NumberArcSave, ctx.codePage);
    const std::string newListHash = ContentHash(newListBytes);
    // A disc whose files could not all be deleted keeps its journal beside the new one.
    if (!ParkFilesLeftJournal(ctx)) {
        CommitFailed("1001", "The journal of files not deleted could not be kept");
        return;
    }
    CommitJournal journal;
    journal.label = label;
    for (const auto& e : Selection.DiscExamList) {
        // Padding at the end of the ID, spaces as well as NULs, is cut off, so "A12", two spaces
        // and a NUL enter the journal as "A12".
        std::string id = e.ExamId;
        while (!id.empty() && (id.back() == ' ' || id.back() == '\0')) id.pop_back();
        journal.examIds.push_back(id);
    }
    // -1 records that no count was obtained, which keeps it apart from an index that holds 0
    // entries.
    journal.oldIndexCount = oldCount.value_or(-1);
    journal.oldListHash = oldListHash;
    journal.newListHash = newListHash;
    if (!WriteCommitJournal(ctx, journal)) {
        CommitFailed("1001", "Create new exams is false");
        return;
    }
    // Set only after the journal is on disk. RollBackRun takes an empty Journal to mean that the
    // index needs no setting back.
    Journal = journal;
    // Keeps the copy in memory and the one on disk at the same step; changing Journal->step alone
    // would be lost if the run were killed.
    const auto advance = [&](CommitStep step) {
        Journal->step = step;
        WriteCommitJournal(ctx, *Journal);
    };

    const selection::ArcDictionaries dictionaries = RunDictionaries();
    selection::ArcCaptionTables captions{Captions, ResultTexts};
    selection::DiscBuildState state;
    auto window = MakeBuildWindow(*this);
    selection::DiscBuildEnv env{ctx, s, *window, dictionaries, captions, state, Selection.DiscExamList};

    // An old list left by an earlier run goes away first, so an examsold.dat found after this
    // point belongs to this run.
    core::DeleteFileForce(ctx.WorkPath + "\\Exams\\examsold.dat");
    selection::NewMedDisk(env);

    selection::NewExamListCall listCall;
    listCall.workPath = ctx.WorkPath;
    listCall.codePage = ctx.codePage;
    listCall.listBytes = std::move(newListBytes);
    listCall.numberSize = s.ExamNumberSize;
    listCall.numberArcSave = s.NumberArcSave;
    listCall.progress = &progress;
    // Set before the call and not after it, so that a call which fails half way is still rolled
    // back as one that may have made the old list.
    runMadeOldList_ = true;
    progress.stage = "Comm4CreateNewExams";
    const std::int32_t listResult = selection::СозданиеНовыхExams(listCall);
    progress.stage.clear();
    Step("Comm4CreateNewExamsEnd");
    if (listResult < 1) {
        CommitFailed("1001", "Create new exams is false");
        return;
    }

    // The call below takes pointers to these vectors and to the lists in Selection, so they must
    // stay alive and unchanged until the append has returned.
    const std::vector<std::string> examCaptions(Captions.ExamCaptions.begin(), Captions.ExamCaptions.end());
    const std::vector<std::string> projectionCaptions(Captions.ProjectionCaptions.begin(),
                                                      Captions.ProjectionCaptions.end());
    std::vector<std::string> icons;
    // The table is laid out flat, row after row: the first icon of the second row follows the last
    // icon of the first.
    for (const auto& organ : ExamIconTable) icons.insert(icons.end(), organ.begin(), organ.end());
    selection::ArchiveAppendCall call;
    call.ctx = &ctx;
    call.writer = &s;
    call.settings.noUseDatFile = core::IniGetInt(ctx, "Archive", "NoUseDatFile", 0);
    call.settings.rusOperator = core::IniGetInt(ctx, "Archive", "RusOperator", 0);
    call.texts.string1011 = Caption("Messages", "String1011");
    call.texts.string1012 = Caption("Messages", "String1012");
    call.texts.string1013 = Caption("Messages", "String1013");
    call.texts.string1014 = Caption("Messages", "String1014");
    call.texts.string1047 = LangTextSaveArchival(ctx, "Messages", "String1047", "New database is created", "Form_Arh");
    // The field's own preset text serves as the default, so it is read before it is assigned.
    call.texts.safetyCopyNotMade =
        LangTextSaveArchival(ctx, "Messages", "SafetyCopyNotMade", call.texts.safetyCopyNotMade, "Form_Arh");
    call.texts.labelWorkC6 = Caption("Captions", "Label_Work_C6");
    call.sources.examCaptions = &examCaptions;
    call.sources.projectionCaptions = &projectionCaptions;
    call.sources.examIconTable = &icons;
    call.sources.diag = {&Selection.ArcDiagList.list, Selection.ArcDiagList.count};
    call.sources.depIn = {&Selection.ArcDepInList.list, Selection.ArcDepInList.count};
    call.sources.depOut = {&Selection.ArcDepOutList.list, Selection.ArcDepOutList.count};
    call.sources.phys = {&Selection.ArcPhysList.list, Selection.ArcPhysList.count};
    call.sources.lab = {&Selection.ArcLabList.list, Selection.ArcLabList.count};
    call.sources.caseHistoryAsSecondName = s.ViewerSecNameOrID == 1;
    call.discExams = &Selection.DiscExamList;
    call.discLabel = label;
    // What the label check found in the index is handed on to the append.
    call.indexScanned = scanned;
    call.progress = &progress;
    const std::string inDat = s.TempDrive + "\\in.dat";
    // The disc index written again key by key: NewMedDisk wrote these sections from the same
    // records, so only a key whose value differs is written (a rewrite of in.dat per
    // examination made the commit quadratic in the disc's examinations).
    call.writeDiscIndexKeys = [&](int i, const examstore::ExamRecord& exam) {
        // i counts from 0 while the sections count from 1, so i = 0 writes the section named for
        // 1. An index past the section limit or past the disc's list is left alone.
        if (i >= selection::kDiscIndexMaxSections || std::size_t(i) >= Selection.DiscExamList.size()) return;
        const auto written = selection::DiscIndexSectionKeys(Selection.DiscExamList[std::size_t(i)], captions);
        const auto keys = selection::DiscIndexSectionKeys(exam, captions);
        std::vector<platform::ProfileKeyValue> changed;
        // Pairs are compared by position, name and value together. A key beyond the end of the
        // written set counts as changed. If one value of a section differs, one key is written; if
        // none does, the file is not touched.
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (k >= written.size() || written[k] != keys[k]) changed.push_back({keys[k].first, keys[k].second});
        if (!changed.empty())
            platform::WriteProfileStrings(inDat, selection::DiscIndexSectionName(i + 1), changed, ctx.codePage);
    };
    call.markStepDone = [this](const std::string& caption) {
        Label_ContWork[6]->setText(Q(caption));
        SetStepState(6, 2);
    };
    progress.stage = "Comm4AddToBigArc";
    const selection::ArchiveAppendResult appended = selection::ПереносДанныхВБольшойАрхив(call);
    progress.stage.clear();
    Step("Comm4AddToBigArcEnd");
    // This path does not go through CommitFailed: no roll back is made here, and the journal is
    // left at the step it has reached.
    if (appended.endProgram) {
        StopAfterFatalCommit();
        w_.EndProgram();
        return;
    }
    // Here the new working list is already in place, so the roll back has to undo it as well as
    // the index, which Journal's old count makes possible.
    if (appended.result < 1) {
        CommitFailed("1002", "Add to bigexams is false");
        return;
    }
    // in.dat was left unsynced by NewMedDisk (until Ended a roll back cleans the image
    // anyway); it is synced before the label's write, both before the journal says Ended. A
    // failed sync goes into the error log and the history, where the other write failures
    // of the run go.
    if (!selection::SyncDiscIndexFile(inDat)) {
        core::LogError(ctx, "disc index not synced", inDat);
        History("Disc index not synced: " + inDat);
    }
    selection::DiscImageBuild(env).Конец();
    Step("Comm4End");
    // From this step on the burn's ended handler accepts the journal, so a verified burn with this
    // label may delete the work files. Setting it before the image is finished would allow that
    // too early.
    advance(CommitStep::Ended);
    phase_ = RunPhase::Committed;

    progress.SetBusy(false);
    ProgressBar1->setValue(ProgressBar1->maximum());
    ShowCounters();
    // Trimmed only for the test; the button gets the caption as it is stored. Timer_Auto_Timer
    // later compares the button's text with these same two captions.
    const std::string exit1 = Trim(Caption("Command", "Command_Exit_C1"));
    Command_Exit->setText(Q(exit1.empty() ? Caption("Command", "Command_Exit_C") : Caption("Command", "Command_Exit_C1")));
    SetStepState(6, 2);
    History("Create Achiv " + label + " is success. Begin of burning");

    // With burning in use no work file is deleted here; that waits for the ended handler. The step
    // button stays disabled, which Timer_Auto_Timer requires before it starts the burn.
    if (IniGetIntSaveIfMissing(ctx, "Archive", "UseBurn", 0) == 1) {
        Lbl4->show();
        BurnPending = true;
        AutoCountdownReset = true;
        Timer_Auto->start();
        Cmd_Test->setEnabled(true);
        // The wait before the burn counts down where the step button showed what came next;
        // the burn button burns now.
        Command_Burn->setEnabled(true);
        // Shows the full time at once instead of leaving the old caption until the first tick.
        ShowBurnCountdown(0);
        return;
    }
    progress.stage = "Comm4DeleteOldData";
    std::vector<std::string> stayed;
    // DeleteIfDiscSafe decides whether the files may go, and the step is logged only if they did.
    // The names of files that stayed are collected and reported after the success message.
    if (DeleteIfDiscSafe(ctx, s, *Journal, &progress, &stayed) == DiscSafety::Deleted) Step("Comm4DeleteOldDataEnd");
    Timer_Auto->stop();
    // Without burning nothing else would enable Exit again in the operator layout, whose
    // press disabled it: the finished run could then only be closed by the close box.
    Command_Exit->setEnabled(true);
    ShowWriterMessage(ctx, LangTextSaveArchival(ctx, "Messages", "String1051", "Archiving success!", "Form_Arh"),
                      MsgIcon::Warning);
    TellFilesNotDeleted(ctx, stayed);
}

// ---- the auto-advance ----------------------------------------------------------------------

void Form_Arh::Timer_Auto_Timer() {
    // A message box of a phase lets the timer tick again: that tick has nothing to do.
    if (inAutoTick_) return;
    inAutoTick_ = true;
    // The destructor clears the flag on every way out, including the early returns below. A flag
    // left set would silence the auto-advance for good.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inAutoTick_};
    if (AutoCountdownReset) {
        AutoTickCount = 0;
        AutoCountdownReset = false;
    }
    // Ticks 1 to 60 only count and, with a burn pending, refresh the countdown. The 61st acts,
    // which at 50 ms is after about 3 seconds.
    if (++AutoTickCount <= 60) {
        if (phase_ == RunPhase::Committed && BurnPending) ShowBurnCountdown(AutoTickCount);
        return;
    }
    AutoTickCount = 0;
    // One countdown gives one action: the timer stops here, and the phase that is started arms it
    // again if another step is to follow.
    Timer_Auto->stop();
    const std::string exitCaption = Command_Exit->text().toStdString();
    // The burn starts by itself only while the exit button still carries one of the two captions
    // Phase4 can give it and the step button is off. Changing those captions elsewhere would stop
    // the automatic burn.
    if (phase_ == RunPhase::Committed &&
        (exitCaption == Caption("Command", "Command_Exit_C") || exitCaption == Caption("Command", "Command_Exit_C1")) &&
        !Command_Begin->isEnabled() && BurnPending) {
        // The setting is read again at the moment of the burn, so switching it off during the
        // countdown still takes effect.
        if (core::IniGetInt(w_.ctx, "Archive", "UseBurn", 0) == 1) {
            BurnArchiveDisk();
        } else {
            Timer_Auto->stop();
            ShowWriterMessage(w_.ctx, LangTextSaveArchival(w_.ctx, "Messages", "String1051", "Archiving success!",
                                                           "Form_Arh"),
                              MsgIcon::Warning);
        }
        return;
    }
    // After a copy with problems the commit waits for the operator's press.
    if (phase_ == RunPhase::Copied && ProblemsFound) return;
    Command_Begin_Click();
}

// ---- ending the run --------------------------------------------------------------------------

bool Form_Arh::RollBackRun() {
    const core::AppContext& ctx = w_.ctx;
    selection::RollBackCall call;
    call.workPath = ctx.WorkPath;
    call.runMadeOldList = runMadeOldList_;
    call.messages = ctx.messages;
    call.workDataChanging = &CommitStarted;
    call.clearTempFolders = [this] {
        // The index goes back to its old count before the temporary folders are cleaned, so it
        // does not list a disc whose image is already gone. Without a journal the commit had not
        // reached the index, and only the folders are cleaned.
        if (Journal) IndexBackToOldCount(w_.ctx, *Journal);
        selection::ОчисткаКаталогов(w_.settings);
    };
    const selection::RollBackEnd end = selection::ВосстановитьВсе(call);
    if (end == selection::RollBackEnd::Done) {
        RemoveCommitJournal(ctx);
        Journal.reset();
    }
    return end == selection::RollBackEnd::Done;
}

// Leaves by one of three ways: straight to Form_Unload when a commit or a burn decides the
// outcome, out at once when nothing was started, or through a roll back when a run is under way.
void Form_Arh::Command_Exit_Click() {
    const core::AppContext& ctx = w_.ctx;
    const auto text = [&](const char* key, const char* def) {
        std::string t = Caption("Messages", key);
        // A text that is missing or holds only spaces is replaced by the built-in one, so the
        // question is never blank.
        if (Trim(t).empty()) {
            t = def;
            LangTextSaveArchival(ctx, "Messages", key, def, "Form_Arh");
        }
        return t;
    };
    const std::string q1 = text("String1037", "The archiving is not completed!");
    const std::string q2 = text("String1038", "To exit?");
    const bool finishCaption = Command_Exit->text().toStdString() == BurnText(w_.ctx, kFinishCaption);
    // These cases ask nothing: a finished burn with the step button off, a session that only
    // burned, and a commit that has started. Form_Unload sorts them out by the same conditions.
    if ((finishCaption && !Command_Begin->isEnabled() && !CommitStarted) ||
        (finishCaption && BurnOnlySession && Command_Begin->isEnabled() && !CommitStarted) || CommitStarted) {
        Form_Unload();
        return;
    }
    // No is the default button, so a stray Enter does not throw the run away. Without a message
    // service the answer is taken as Yes, and the exit goes ahead.
    const MsgResult answer = ctx.messages ? ctx.messages->ShowWithDefault(q1 + " " + q2, kWriterCaption,
                                                                          MsgIcon::Warning, MsgButtons::YesNo,
                                                                          platform::ui::MsgDefault::Second)
                                          : MsgResult::Yes;
    if (answer != MsgResult::Yes) return;
    // No phase has run, so there is nothing to roll back.
    if (phase_ == RunPhase::Ready && Command_Begin->isEnabled() && !CommitStarted) {
        History("Create Achiv exit in Command_Exit procedure");
        w_.EndProgram();
        return;
    }
    // The program ends either way; the history line about the unsuccessful disc is written only
    // after a complete roll back.
    if (!RollBackRun()) {
        w_.EndProgram();
        return;
    }
    History("Create Achiv " + DiscLabel() + " isn't success in Command_Exit procedure");
    w_.EndProgram();
}

void Form_Arh::closeEvent(QCloseEvent* event) {
    // The close is not refused; Form_Unload settles the run instead of asking whether to stay.
    event->accept();
    Form_Unload();
}

void Form_Arh::Form_Unload() {
    // An exit that already ended the program can still bring a close of the window; the run must
    // not be settled or rolled back twice.
    if (w_.ended) return;
    core::AppContext& ctx = w_.ctx;
    const WriterSettings& s = w_.settings;
    // Both timers stop before any message is shown, because a tick behind an open box could start
    // the next phase or end the copy wait.
    StopAuto();
    Timer1->stop();
    const bool finishCaption = Command_Exit->text().toStdString() == BurnText(w_.ctx, kFinishCaption);
    const bool beginOn = Command_Begin->isEnabled();
    if (phase_ == RunPhase::Ready && beginOn && !CommitStarted) {
        History("Create Achiv exit in Form_Unload procedure");
    } else if (finishCaption && !beginOn && !CommitStarted) {
        History("Create Achiv exit in Form_Unload procedure (Rus)");
    } else if (finishCaption && BurnOnlySession && beginOn && !CommitStarted) {
        // A completed commit needs all three signs. If CommitStarted is set while phase_ is still
        // Copied, the commit broke off half way and belongs to the last branch.
        History("Create Achiv exit in Form_Unload procedure (Rus, only Burning)");
    } else if (phase_ == RunPhase::Committed && !beginOn && CommitStarted) {
        FinishCommittedRunFiles(ctx, s);
        Step("Comm5FinishEnd");
        СохранитьДлиныЛиста();
        // The journal's step decides what the next start finds. With the files deleted nothing is
        // left to remember, so the journal goes.
        if (Journal && Journal->step == CommitStep::FilesDeleted) {
            RemoveCommitJournal(ctx);
            Journal.reset();
        } else if (Journal && Journal->step == CommitStep::FilesLeft) {
            // The files that stayed wait in the journal for the next start.
        } else if (Journal) {
            // The disc is not yet known to be safe. Phase1 of the next run looks for this step and
            // names the disc before its image can be cleaned.
            Journal->step = CommitStep::DeletionPending;
            WriteCommitJournal(ctx, *Journal);
            // Burned by hand: the operator's word (after the image check) lets the files go.
            if (BurningOn(ctx) && BurnByHand(ctx) &&
                DeleteIfDiscSafe(ctx, s, *Journal, nullptr) == DiscSafety::Deleted)
                Journal.reset();
        }
        History("Create Achiv " + DiscLabel() + " is success");
        Step("Comm5End");
    } else {
        // Everything else is an unfinished run, from a loaded list to a half-made commit. The
        // operator is told but not asked, and the run is rolled back.
        ShowWriterMessage(ctx, LangTextSaveArchival(ctx, "Messages", "String1037", "The archiving is not completed!",
                                                    "Form_Arh"),
                          MsgIcon::Warning);
        if (RollBackRun()) History("Create Achiv " + DiscLabel() + " isn't success in Form_Unload procedure");
    }
    // Each branch above comes here, so leaving the window ends the program, whether or not the
    // roll back was completed.
    w_.EndProgram();
}

}  // namespace archivewriter
