// The unload of the main window: the orderly end of the workstation.
#include <QApplication>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/housekeeping.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/lpt.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/process.h"
#include "workstation/archivedb/legacy_backup.h"
#include "workstation/exambook/exam_locks.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/physdat_merge.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/backup_copies.h"
#include "workstation/shell/console_markers.h"
#include "workstation/shell/day_schedule.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/form_main.h"

namespace shell {

namespace {

using platform::ui::MsgIcon;

// Cuts spaces only; tabs and line ends stay. For "  a b " the first kept index is 2 and the last
// 4, so the length is 4 - 2 + 1 = 3 and the result "a b". Text made only of spaces gives an empty
// string, which the early return settles before npos can enter the arithmetic.
std::string Trimmed(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

// CurExamIndex must lie within the list; Form_Unload checks this before the call. An exception
// from one step leaves all later ones undone and is logged there, so what matters most to keep
// should not be placed behind a step likely to fail.
void Form_Main::UnloadExamSteps() {
    core::AppContext& ctx = ws_.ctx;
    core::StationSettings& s = ws_.settings;
    examstore::ExamStore& store = ws_.store;
    MainWindowValues& v = ws_.values;
    CopyBookValues(ws_);
    const examstore::ExamRecord& exam = store.ExamList[static_cast<std::size_t>(store.CurExamIndex)];
    const int row = ListView_Exam->CurrentRow();

    Step("СохранитьОчиститьПротокол");
    // A report is written back only by a station that may change the examination.
    bool lockedElsewhere = v.ExamLockedElsewhere;
    // The row test guards the cell read below: CurrentRow is negative when no row is selected.
    // Column 11 is also the key with which Form_Unload releases the examination's lock.
    if (exam.previousReportMark != "1" && s.ReadOnlyMode != 1 && !lockedElsewhere && row >= 0) {
        ws_.report->СохранитьОчиститьПротокол(Trimmed(ListView_Exam->Text(row, 11)));
    }
    // The header and the blinds are written only where this station may change the image.
    bool mayChangeImage = !store.ArchiveMode && !lockedElsewhere && s.ReadOnlyMode != 1 &&
                          s.ReplaceHeaderOff != 1 && !v.CurImagePath.empty() &&
                          core::FileExists(v.CurImagePath) == 1;
    if (mayChangeImage) {
        Step("ImageHeader");
        std::string block = examstore::ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(store, store.CurExamIndex);
        // Three cases. With SaveEditMaxMin other than 0 only the header text is written. With 0
        // and a role other than 2, pure.ixo is opened first, then the header and the four blind
        // positions are written. With 0 and role 2 the image file is left as it is.
        if (s.SaveEditMaxMin != 0) {
            examstore::WriteExamHeaderText(ctx, v.CurImagePath, block);
        } else if (s.UserMode != 2) {
            platform::IxoOpenFile(ctx.AppPath + "\\pure.ixo", 1);
            examstore::WriteExamHeaderText(ctx, v.CurImagePath, block);
            const DisplayServices& d = *ws_.display;
            platform::IxoSetDword(v.CurImagePath, "Blinds", "Blind1", d.BlindLeftX);
            platform::IxoSetDword(v.CurImagePath, "Blinds", "Blind2", d.BlindTopY);
            platform::IxoSetDword(v.CurImagePath, "Blinds", "Blind3", d.BlindRightX);
            platform::IxoSetDword(v.CurImagePath, "Blinds", "Blind4", d.BlindBottomY);
        }
    }
    if (s.UserMode == 1 || s.UserMode == 3) {
        Step("ИзменитьФайлСнимковПоPhysDat");
        // Only a result of 1 lets the physdat files be purged. After another result they stay on
        // disk, the user sees the error code and the list is saved at once.
        if (examstore::ИзменитьФайлСнимковПоPhysDat(ctx, s, store) == 1) {
            core::PurgePhysdatFiles(ctx, s, ws_.Mode());
        } else {
            examstore::ShowBox(ctx, ctx.ErrorText + "1000127" + ctx.AddressText, MsgIcon::None);
            examstore::СохранитьФайлСнимковБыстро(ctx, s, store);
        }
        core::PurgeWorkTempFiles(ctx, ws_.Mode());
        core::PurgeAppTempFiles(ctx);
    }
    Step("СохранитьФайлСнимковБыстро");
    // Runs for every role, also after the merge above. The copy comes second so that it follows
    // the save.
    examstore::СохранитьФайлСнимковБыстро(ctx, s, store);
    examstore::СохранитьКопиюФайлаСнимков(ctx, s, store);
    Step("СохранитьДлиныЛиста");
    ws_.examList->СохранитьДлиныЛиста();
    ws_.examList->СохранитьДлиныЛистаЛаборанта();
    ws_.examList->СохранитьДлиныЛистаЗапросов();
    // Ends the wait cursor set by Form_Unload. If an exception skips this line, the second restore
    // there does it; when both run, Qt ignores the call on an empty cursor stack.
    QApplication::restoreOverrideCursor();
    Step("УдалитьTMPфайлы");
    УдалитьTMPфайлы(ctx, s, ws_.Mode());
    УдалитьCвоиTMPфайлы(ctx, s, ws_.Mode());
}

// Runs once: the flag is set before any work, so a second close event arriving while a message box
// is open returns at once. The order is wait window, camera, examination, locks, copies, release,
// backup question and finally the end of the program.
void Form_Main::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    core::AppContext& ctx = ws_.ctx;
    core::StationSettings& s = ws_.settings;
    examstore::ExamStore& store = ws_.store;
    trace_.emplace_back("Unload");
    // Stops the window's own timers, so their ticks cannot start work in the middle of the unload
    // when a message box runs the event loop. Timers belonging to child objects are not among
    // them.
    for (QTimer* t : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) t->stop();
    // The planner saves its day as it closes.
    if (Calendar) Calendar->close();

    // 1: the wait window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!Form5) Form5 = std::make_unique<core::Form5>();
    // Otherwise the designed text stays.
    if (ctx.LangCode == "Rus") Form5->Label1->setText("Сохранение данных. Подождите...");
    // Changing a window flag hides a widget that is already visible, so show() has to come after
    // it.
    Form5->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Form5->setAttribute(Qt::WA_ShowWithoutActivating, true);
    Form5->show();
    // Paints immediately, because the steps below keep the thread busy and a queued paint would
    // wait for the event loop.
    Form5->repaint();

    // 2: the camera off.
    Step("CameraOff");
    if (s.ConsoleCur == 1 && ws_.WorkingData()) {
        // The two switches are independent: a station may use the port, the grabber's power call,
        // both or neither.
        if (s.CameraErrorOnOff == 1) platform::LptWrite(0);
        if (s.CameraErrorOnOffWold == 1) ws_.acquisition->GrabSetPower(0);
    }
    // Needs only console 1, not WorkingData, so the marker is also removed when the power step
    // above was passed over.
    if (s.ConsoleCur == 1) core::DeleteCaptureMarker(ctx);

    // 3 … 8: the current examination and the list; a failure skips the rest of them.
    if (store.CurExamIndex >= 0 && store.CurExamIndex < store.ExamCount) {
        try {
            UnloadExamSteps();
        } catch (const std::exception& e) {
            // The exception ends here so that the marker, the lock and the copies are still dealt
            // with.
            core::LogError(ctx, "Form_Unload", e.what());
        }
    }
    QApplication::restoreOverrideCursor();

    // 9: this console's marker and lock.
    Step("ОтпуститьПользователя");
    ОтпуститьПользователя(ctx, s, ws_.Mode());
    if (const int row = ListView_Exam->CurrentRow(); row >= 0) {
        exambook::УдалитьФиксациюИсследования(ctx, s, ws_.Mode(), Trimmed(ListView_Exam->Text(row, 11)));
    }

    // 10 … 12: copies into the backup folder and the work folder.
    CopyFailures failures;
    auto add = [&failures](CopyFailures more) { failures.insert(failures.end(), more.begin(), more.end()); };
    if (s.UseBackup == 1 && ws_.WorkingData()) {
        Step("BackupCopies");
        const std::string& b = s.BackupPath;
        add(ПереносКаталогаDat(ctx.WorkPath + "\\Dat", b + "\\Dat"));
        add(ПереносКаталогаDat(ctx.WorkPath + "\\Exams", b + "\\Exams"));
        add(ПереносКаталогаDat(ctx.WorkPath + "\\SaveExams", b + "\\SaveExams"));
        add(ПереносКаталогаDat(ctx.BigExamsPath + "\\BibExams", b + "\\BibExams"));
        add(ПереносКаталогаDat(ctx.BigExamsPath + "\\SaveBibExams", b + "\\SaveBibExams"));
        add(ПереносЗонаПроекцияИконка(ctx.WorkPath + "\\Exams", b + "\\Exams"));
        if (core::IniGetInt(ctx, "BACKUP", "UxfBackup", 0) > 0) add(ws_.legacyStore->BackupLegacyStore(b));
    }
    // The two folders must differ, otherwise each file would be copied onto itself. The comparison
    // ignores outer spaces but not letter case.
    if (s.ConsoleCur == 1 && ws_.WorkingData() && core::FolderWritable(ctx.WorkPath) == 1 &&
        core::FolderWritable(ctx.BigExamsPath) == 1 && Trimmed(ctx.WorkPath) != Trimmed(ctx.BigExamsPath) &&
        core::IniGetInt(ctx, "MAIN", "SaveBigExams", 0) == 1) {
        Step("ArchiveIndexCopy");
        core::CreateFolder(ctx, ctx.WorkPath + "\\BibExams", false);
        for (const char* name : {"bigexams.mdb", "bigexams.dat"}) {
            std::string from = ctx.BigExamsPath + "\\BibExams\\" + name;
            std::string to = ctx.WorkPath + "\\BibExams\\" + name;
            // A source that does not exist is no failure; only an existing file that could not be
            // copied is reported.
            if (core::FileExists(from) == 1 && !platform::CopyFileTo(from, to, false)) {
                failures.push_back(from + " -> " + to);
            }
        }
    }
    if (ws_.WorkingData()) {
        Step("TemplateCopies");
        // Each console has its own folder, so stations sharing a work folder do not overwrite each
        // other's templates: console 2 writes to Template02.
        std::string target =
            ctx.WorkPath + "\\Template" + core::ZeroPad(static_cast<std::int16_t>(s.ConsoleCur), 2);
        for (const char* kind : {"rtf", "rid"})
            add(archivedb::CopyFilesByExtension(ctx.AppPath + "\\Template", target, kind).failures);
    }
    if (!failures.empty()) {
        std::string list;
        for (const std::string& f : failures) {
            // The log gets one entry for each failure, the box one line for each.
            core::LogError(ctx, "Copy at exit failed", f);
            list += "\n" + f;
        }
        examstore::ShowBox(ctx, "These copies could not be made:" + list, MsgIcon::Warning);
    }

    // 13 … 16: release what the load made.
    Step("Release");
    ws_.instance.Release();
    // The collimator is closed only under the full set of conditions, the last being that it
    // reports itself ready.
    if (core::IniGetInt(ctx, "Device", "AutoFon", 0) == 1 && s.CollimatorType == 1 && s.CollimatorLinkOn &&
        s.XRayStation == 1 && ws_.WorkingData() && s.ConsoleCur == 1 && ws_.acquisition->CollimatorReady()) {
        ws_.acquisition->CloseCollimator();
    }
    if (objWklstCSU) {
        // The control is deactivated while the object still exists; the reset then releases it.
        objWklstCSU->Active = false;
        objWklstCSU.reset();
    }
    if (objStorageCSU) {
        objStorageCSU->Active = false;
        objStorageCSU.reset();
    }
    objPrintOBJ.reset();
    // The wait window stays on top of others, so it goes before the backup question is shown.
    Form5.reset();

    // 17 … 20: the backup tool when a backup is due.
    if (s.UseBackup == 1) {
        Step("BackupQuestion");
        core::CreateEmptyFile(ctx.WorkPath + "\\RTF\\backup_t.rtf");
        std::string question = MessageText("String1071", "Run BACKUP?");
        // On a day when no backup is due the question is not asked, and any answer but Yes starts
        // nothing.
        if (BackupDueToday(ctx) &&
            examstore::ShowBox(ctx, question, MsgIcon::Information, platform::ui::MsgButtons::YesNo) ==
                platform::ui::MsgResult::Yes) {
            std::string program = ctx.AppPath + "\\backup.exe";
            // Starting at -1 lets one test below report both failures: a program that was not
            // found and one that did not start.
            int pid = -1;
            if (!platform::ResolveProgram(program).empty()) {
                std::vector<std::string> argv{program};
                // The workstation's own starter is used when one is set, the platform call
                // otherwise.
                pid = ws_.startProgram ? ws_.startProgram(argv, 1) : platform::StartProgramArgs(argv, 1);
            }
            if (pid <= 0) {
                core::LogError(ctx, "The backup tool could not be started", program);
                examstore::ShowBox(ctx, "The backup tool could not be started: " + program,
                                   MsgIcon::Critical);
            }
        }
    }
    // Stays last, since the steps above still use the services held in ws_.
    ws_.EndProgram();
}

}  // namespace shell
